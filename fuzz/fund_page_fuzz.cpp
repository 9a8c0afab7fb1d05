// A fund page (WKN + ".DFK") of a fund with and of one without a name.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteApp q;
  Portfolio& pf = q.app->pf;
  q.app->cfg.KURSELOESCHEN = size % 2 == 1;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    if (pf.Aktien[i].Boerse != "DFK") continue;
    fuzz::WriteProgramFile(pf.Aktien[i].WKN + ".DFK", fuzz::AsText(data, size));
    ReadKurs2(*q.app, i, fuzz::kReadingTime);
  }
  fuzz::CheckHoldings(pf);
  return 0;
}
