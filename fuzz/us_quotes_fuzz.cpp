// "Quotes.USA" in the US layout, matched by symbol; the holdings in a
// foreign currency then take their rate file.
#include "fuzz/fuzz_env.h"
#include "fuzz/quote_holdings.h"
#include "quotes/quote_readers.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuoteApp q;
  fuzz::WriteProgramFile("Quotes.USA", fuzz::AsText(data, size));
  fuzz::WriteProgramFile("USD.EUR", "\"USDEUR=X\";1,0234;\"12/20/2002\"\r\n");
  q.con.OpenCenteredWindow(74, 4, 0, q.app->cfg.COLORWARN, "[Kurse einlesen]");
  ReadKursYahoo(*q.app, fuzz::ProgramDirForFuzzing() + "Quotes.USA", fuzz::kReadingTime);
  q.con.CloseWindow();
  fuzz::CheckHoldings(q.app->pf);
  return 0;
}
