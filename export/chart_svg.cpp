/*
 * Builds a whole SVG picture of a chart as one UTF-8 string. ChartSvg takes the value scale and
 * the summary figures from the view, then appends heading, axes, labels, purchase marks, price
 * line and footer in that order; later elements are painted over earlier ones. SvgX and SvgY turn
 * times and values into picture coordinates for every part that follows the data. Nothing is kept
 * between calls.
 */
#include "export/chart_svg.h"

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"

namespace zintra {

namespace {

// A CP850 text as the content of an SVG element or attribute.
std::string XmlText(const std::string& cp850) {
  std::string out;
  // Converted first, then escaped byte by byte: the bytes of a multi-byte UTF-8 character are all
  // 0x80 or above, so none can be mistaken for one of these signs.
  for (char c : Cp850ToUtf8(cp850)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Num(double v) { return RealStr(v, 0, 2); }

// y is the text's baseline. Only cp850 is escaped; anchor goes into the markup as it is and must
// be a valid text-anchor value.
std::string Text(double x, double y, const std::string& anchor, const std::string& cp850) {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\">" +
         XmlText(cp850) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
         "\" " + style + "/>\n";
}

std::string Extreme(const char* label, const ChartExtreme& e) {
  return std::string(label) + RealStr(e.value, 0, 2) + " am " + DateDe(e.zeit);
}

}  // namespace

// With the default frame, a time halfway through the range gives 90 + 0.5 * 680 = 430. An empty
// range would divide by zero and gives the right edge instead.
double SvgX(const SvgFrame& f, const ChartView& v, double zeit) {
  if (v.to <= v.from) return f.left + f.width;
  return f.left + (zeit - v.from) / (v.to - v.from) * f.width;
}

// SVG's y grows downwards, so s.hi lies at the top. In the default frame with a scale of 10 to 20,
// 12.5 gives 50 + 0.75 * 300 = 275. s.hi and s.lo must differ.
double SvgY(const SvgFrame& f, const ChartScale& s, double value) {
  return f.top + (s.hi - value) / (s.hi - s.lo) * f.height;
}

std::string SvgPoints(const SvgFrame& f, const ChartView& v, const ChartScale& s,
                      const std::vector<ChartPoint>& points) {
  std::string out;
  for (const ChartPoint& p : points)
    out += (out.empty() ? "" : " ") + Num(SvgX(f, v, p.zeit)) + "," + Num(SvgY(f, s, p.kurs));
  return out;
}

std::string ChartSvg(const ChartView& v) {
  const SvgFrame f;
  const ChartScale s = ChartScaleOf(v);
  const ChartFigures fig = ChartFiguresOf(v);
  const double bottom = f.top + f.height, right = f.left + f.width;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kSvgWidth) + "\" height=\"" +
      Num(kSvgHeight) + "\" viewBox=\"0 0 " + Num(kSvgWidth) + " " + Num(kSvgHeight) +
      "\" font-family=\"sans-serif\" font-size=\"13\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  std::string head = v.title + "  " + v.unit;
  // \x8E is the CP850 capital A umlaut; Text converts it with the rest of the heading.
  if (!fig.empty) head += "  \x8E" "nderung " + SignedStrTrim(fig.changePercent, 0, 2) + "%";
  svg += Text(f.left, 25, "start", head);
  svg += Line(f.left, f.top, f.left, bottom, "stroke=\"black\"");
  svg += Line(f.left, bottom, right, bottom, "stroke=\"black\"");
  // Top, middle and bottom of the scale. The 4 units lower the baseline, so that the figure stands
  // roughly level with its value.
  for (double value : {s.hi, (s.hi + s.lo) / 2, s.lo})
    svg += Text(f.left - 6, SvgY(f, s, value) + 4, "end", RealStr(value, 0, 2));
  svg += Text(f.left, bottom + 18, "start", DateDe(v.from));
  // v.to is the first moment after the range, so the last day shown is one earlier.
  svg += Text(right, bottom + 18, "end", DateDe(v.to - 1));
  if (!v.reference.empty())
    svg += "<polyline id=\"kauf\" fill=\"none\" stroke=\"gray\" stroke-dasharray=\"6 4\" points=\"" +
           SvgPoints(f, v, s, v.reference) + "\"/>\n";
  // A purchase outside the range gets no mark, as its x would lie outside the plot area.
  if (v.kaufDatum >= v.from && v.kaufDatum < v.to) {
    const double x = SvgX(f, v, v.kaufDatum);
    svg += Line(x, f.top, x, bottom, "stroke=\"gray\" stroke-dasharray=\"2 4\"");
    svg += Text(x, f.top - 6, "middle", "Kauf");
  }
  svg += "<polyline id=\"kurs\" fill=\"none\" stroke=\"#1f4fbf\" stroke-width=\"2\" points=\"" +
         SvgPoints(f, v, s, v.line) + "\"/>\n";
  std::string figures = fig.empty ? std::string("Keine Kurse in diesem Zeitraum")
                                  : Extreme("Hoch ", fig.high) + "   " + Extreme("Tief ", fig.low);
  if (!v.purchase.empty()) figures += "   " + v.purchase;
  svg += Text(f.left, bottom + 48, "start", figures);
  return svg + "</svg>\n";
}

}  // namespace zintra
