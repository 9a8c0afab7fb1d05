// A chart as an SVG file that any browser shows: the line, the dashed
// purchase line and mark, the y axis with its figures, the range's dates,
// high, low and change. Text in UTF-8; the texts of the view are CP850.
#pragma once
#include <string>

#include "portfolio/chart_model.h"

namespace zintra {

// The plot area of the picture, in SVG user units.
struct SvgFrame {
  double left = 90, top = 50, width = 680, height = 300;
};
inline constexpr double kSvgWidth = 800, kSvgHeight = 420;

// The picture's x of a time and y of a value.
double SvgX(const SvgFrame& f, const ChartView& v, double zeit);
double SvgY(const SvgFrame& f, const ChartScale& s, double value);
// The points attribute of the line: "x,y x,y ..." with two decimals.
std::string SvgPoints(const SvgFrame& f, const ChartView& v, const ChartScale& s,
                      const std::vector<ChartPoint>& points);

std::string ChartSvg(const ChartView& v);

}  // namespace zintra
