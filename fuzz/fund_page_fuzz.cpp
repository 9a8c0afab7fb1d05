// A fund page of a fund with and of one without a name, read from memory.
#include <string>

#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteHoldings q;
  Portfolio& pf = q.pf();
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (pf.Aktien[i].Boerse == "DFK")
      ReadFundPage(pf.Aktien[i], std::string(fuzz::AsText(data, size)), fuzz::kReadingTime);
  fuzz::CheckHoldings(pf);
  return 0;
}
