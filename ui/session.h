// What the screens of a run work on: the settings, the portfolio, the
// database session, the console and the field editor's state.
#pragma once
#include "console/editor_state.h"
#include "console/screen.h"
#include "portfolio/chart_model.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "storage/database.h"

namespace zintra {

struct Session {
  explicit Session(Console& console) : con(console) {}
  TConfig cfg;
  Portfolio pf;
  Database db;
  Console& con;
  EditorState ed;
  // The last 30 days of the listed holdings, while the setting SPARKLINE is on.
  ChartPointsById sparklines;
};

}  // namespace zintra
