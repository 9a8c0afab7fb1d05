// One bar of a source's daily history, as its extractor read it.
#pragma once

namespace zintra {

// day: the trading date (a date value, no time) in the exchange's zone;
// high, low and volume are 0 where the source gave none.
struct HistoryBar {
  double day = 0;
  double close = 0, high = 0, low = 0, volume = 0;
};

}  // namespace zintra
