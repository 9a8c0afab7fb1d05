// "Quotes.GER" in the German layout, matched by WKN and exchange, read from memory.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteHoldings q;
  ReadQuoteText(q.cfg, q.pf(), "Quotes.GER", fuzz::AsText(data, size), {}, q.quiet, fuzz::kReadingTime);
  fuzz::CheckHoldings(q.pf());
  return 0;
}
