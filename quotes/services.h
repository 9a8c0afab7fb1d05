// Host names of the quote, chart and fund services. They are fixed values of
// the program, not settings; every address the program writes starts with
// "http://" and one of these.
#pragma once

namespace zintra::services {

// CSV quotes of euro holdings and exchange rates; one-year chart pages of euro holdings.
inline constexpr const char* kGermanQuoteHost = "de.finance.yahoo.com";
// CSV quotes of all other holdings; quote and chart pages of foreign holdings.
inline constexpr const char* kUsQuoteHost = "finance.yahoo.com";
// Overview page of all euro holdings.
inline constexpr const char* kGermanQuotePageHost = "www.onvista.de";
// The exchange's quote page of all euro holdings.
inline constexpr const char* kExchangeQuotePageHost = "www.boerse-frankfurt.de";
// Fund pages (fund holdings, exchange "DFK").
inline constexpr const char* kFundListHost = "www.fondsweb.de";
// Fund charts; this server listens on port 9030.
inline constexpr const char* kFundChartHost = "charts.fondsweb.de:9030";
// Chart images of euro and of other holdings.
inline constexpr const char* kEuroChartHost = "de.ichart.yahoo.com";
inline constexpr const char* kIntlChartHost = "ichart.yahoo.com";

}  // namespace zintra::services
