// A rate file (currency + ".EUR") into the Faktor of a foreign holding, read from memory.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;
using zintra::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteHoldings q;
  Portfolio& pf = q.pf();
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    if (pf.Aktien[i].Waehrung != "CHF") continue;
    for (double before : {0.0, 0.6}) {
      pf.Aktien[i].Faktor = before;
      const bool taken = ReadRateText(pf.Aktien[i], fuzz::AsText(data, size));
      const double after = pf.Aktien[i].Faktor;
      Check(taken || after == (before == 0 ? 1 : before), "Faktor changed without a rate");
    }
  }
  fuzz::CheckHoldings(pf);
  return 0;
}
