// The chart as an SVG file: its line is the fixture's points in the
// picture's frame, its texts are escaped, and chromium shows the line.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <vector>

#include "base/child_process.h"
#include "base/dates.h"
#include "export/chart_svg.h"
#include "export/export_files.h"
#include "portfolio/model.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Ten days: a rise from 100 to 120 and a fall to 110, bought at 105 on day 3.
ChartView Fixture() {
  ChartView v;
  v.title = "[Chart B\x84r & S\x94hne <AG>]";
  v.unit = "Kurs in EUR";
  v.purchase = "Kauf 105.00 am 03.03.2026";
  v.from = EncodeDate(2026, 3, 1);
  v.to = v.from + 10;
  v.kaufDatum = v.from + 2;
  const double prices[] = {100, 104, 108, 112, 116, 120, 118, 116, 112, 110};
  for (int d = 0; d < 10; ++d)
    v.line.push_back({v.from + d + 0.75, prices[d], prices[d], v.from + d, prices[d], v.from + d});
  v.reference = {{v.from, 105}, {v.to, 105}};
  return v;
}

TEST(ChartSvg, TheLineIsThePointsInTheFrame) {
  const ChartView v = Fixture();
  const SvgFrame f;
  const ChartScale s = ChartScaleOf(v);
  EXPECT_DOUBLE_EQ(s.lo, 99);
  EXPECT_DOUBLE_EQ(s.hi, 121);
  // x: 68 units per day from 90 (the points at 18:00); y: 300 units over 22.
  EXPECT_EQ(SvgPoints(f, v, s, {v.line[0], v.line[5], v.line[9]}),
            "141.00,336.36 481.00,63.64 753.00,200.00");
  const std::string svg = ChartSvg(v);
  EXPECT_NE(svg.find("<polyline id=\"kurs\" fill=\"none\" stroke=\"#1f4fbf\" stroke-width=\"2\" points=\"" +
                     SvgPoints(f, v, s, v.line) + "\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("points=\"90.00,268.18 770.00,268.18\""), std::string::npos);  // the purchase line
  EXPECT_NE(svg.find("[Chart B\xC3\xA4r &amp; S\xC3\xB6hne &lt;AG&gt;]"), std::string::npos);
  EXPECT_NE(svg.find("\xC3\x84nderung +10%"), std::string::npos);
  EXPECT_NE(svg.find("Hoch 120.00 am 06.03.2026   Tief 100.00 am 01.03.2026   Kauf 105.00"),
            std::string::npos);
}

// The RGB pixels of a PNG file; empty when it cannot be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool IsLine(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[2] > 140 && p[0] < 110 && p[1] < 140;  // the line's blue, antialiased
  }
};

Picture ReadPng(const std::string& path) {
  Picture pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
  image.format = PNG_FORMAT_RGB;
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) return Picture{};
  pic.width = static_cast<int>(image.width);
  pic.height = static_cast<int>(image.height);
  return pic;
}

// Chromium opens the file written beside the exports and paints the line:
// blue pixels along it, from its first point to its last, and none far
// from it.
TEST(ChartSvg, ChromiumShowsTheLine) {
  test::TempProgramDir dir;
  Portfolio pf;
  pf.CurrentDepot = 1;
  pf.Depots[1].Name = "Standard";
  std::string path;
  FileError error;
  const ChartView v = Fixture();
  ASSERT_TRUE(ExportChartSvg(dir.path(), pf, "B\x84r/AG", ChartSvg(v), &path, &error)) << error.err;
  EXPECT_EQ(path, dir.path() + "d.Standard.B\xC3\xA4r_AG.svg");

  const std::string png = dir.path() + "shot.png";
  std::vector<std::string> argv = {"chromium", "--headless", "--disable-gpu", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update",
                                   "--disable-sync", "--user-data-dir=" + dir.path() + "profile",
                                   "--hide-scrollbars", "--window-size=800,420",
                                   "--screenshot=" + png, "file://" + path};
  if (geteuid() == 0) argv.insert(argv.begin() + 1, "--no-sandbox");
  const ChildResult run = RunTool(argv, "", false, std::chrono::seconds(60));
  ASSERT_TRUE(run.started);
  const Picture pic = ReadPng(png);
  ASSERT_EQ(pic.width, 800);
  ASSERT_GE(pic.height, 420);

  const SvgFrame f;
  const ChartScale s = ChartScaleOf(v);
  int onLine = 0, offLine = 0;
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 800; ++x) {
      if (!pic.IsLine(x, y)) continue;
      // Distance in y from the line at this x, between the points around it.
      bool near = false;
      for (size_t k = 1; k < v.line.size() && !near; ++k) {
        const double x0 = SvgX(f, v, v.line[k - 1].zeit), x1 = SvgX(f, v, v.line[k].zeit);
        if (x < x0 - 3 || x > x1 + 3) continue;
        const double y0 = SvgY(f, s, v.line[k - 1].kurs), y1 = SvgY(f, s, v.line[k].kurs);
        near = y >= std::min(y0, y1) - 4 && y <= std::max(y0, y1) + 4;
      }
      ++(near ? onLine : offLine);
    }
  // 612 units of line, two wide: a thousand blue pixels or more.
  EXPECT_GT(onLine, 1000);
  EXPECT_EQ(offLine, 0);
  for (size_t k : {size_t{0}, v.line.size() - 1}) {
    const int x = static_cast<int>(SvgX(f, v, v.line[k].zeit)), y = static_cast<int>(SvgY(f, s, v.line[k].kurs));
    bool found = false;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) found = found || pic.IsLine(x + dx, y + dy);
    EXPECT_TRUE(found) << "point " << k;
  }
}

}  // namespace
}  // namespace zintra
