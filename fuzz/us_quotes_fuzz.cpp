// "Quotes.USA" in the US layout, matched by symbol, read from memory; the
// holdings in a foreign currency then take their rate, given as data.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteHoldings q;
  const RateTexts rates{{"USD", "\"USDEUR=X\";1,0234;\"12/20/2002\"\r\n"}};
  ReadQuoteText(q.cfg, q.pf(), "Quotes.USA", fuzz::AsText(data, size), rates, q.quiet, fuzz::kReadingTime);
  fuzz::CheckHoldings(q.pf());
  return 0;
}
