#include "bench/chart_actions.h"

#include "console/headless.h"
#include "ui/chart_window.h"
#include "ui/main_screen.h"

namespace zintra::bench {

namespace {

// The keys after the chart's first drawing, then Esc; the chart is drawn
// once for each of them.
std::function<void(App&)> OpenChart(std::vector<Key> keys) {
  return [keys](App& app) {
    auto& headless = static_cast<HeadlessBackend&>(app.con.backend());
    for (Key k : keys) headless.PushKey(k);
    headless.PushKey(CharKey(keys::kEsc));
    MainView view;
    ShowChart(app, view);
  };
}

}  // namespace

std::vector<DirectAction> ChartActions() {
  auto nothing = [](App&) {};
  return {
      {"chart of a holding: opens", nothing, OpenChart({})},
      {"chart of a holding: opens, max", nothing, OpenChart({CharKey('7')})},
      {"chart of the depot: opens, D, 5J", nothing, OpenChart({CharKey('D'), CharKey('6')})},
  };
}

}  // namespace zintra::bench
