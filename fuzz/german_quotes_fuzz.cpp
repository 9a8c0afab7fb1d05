// "Quotes.GER" in the German layout, matched by WKN and exchange.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteApp q;
  fuzz::WriteProgramFile("Quotes.GER", fuzz::AsText(data, size));
  ReadKursYahoo(*q.app, fuzz::ProgramDirForFuzzing() + "Quotes.GER", fuzz::kReadingTime);
  fuzz::CheckHoldings(q.app->pf);
  return 0;
}
