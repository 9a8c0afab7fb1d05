// Quote files the fuzzer found: a US date with blanks around it was read from
// a destroyed text, and figures at the end of the number range gave an
// infinite previous close, which the screen shows and the database cannot take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/dates.h"
#include "quotes/quote_fields.h"
#include "quotes/quote_readers.h"
#include "support/quote_env.h"

namespace zintra {
namespace {

using test::AppendHolding;
using test::QuoteApp;

TEST(QuoteFieldsFuzzRegression, UsDateWithBlanksAround) {
  double date = 0;
  ASSERT_TRUE(ReadUsDate("   12/20/2002   ", date));
  EXPECT_EQ(date, EncodeDate(2002, 12, 20));
  EXPECT_FALSE(ReadUsDate("  12/20/2002/1 ", date));
}

TEST(QuoteReadersFuzzRegression, UsChangeBeyondTheNumberRangeFailsTheLine) {
  QuoteApp q;
  TAktie& a = AppendHolding(q.app.pf, "870747", "MSFT", "", "EUR");
  a.Vortag = 51.5;
  q.dir.Write("Quotes.USA", "\"MSFT\",1e308,\"12/20/2002\",\"4:00pm\",-1e308,0,0,0,0\r\n");
  ReadKursYahoo(q.app.cfg, q.app.pf, q.dir.path() + "Quotes.USA", ReadRateFiles(q.dir.path(), q.app.pf),
                q.quiet);
  EXPECT_EQ(a.Vortag, 51.5);
  EXPECT_NE(q.Log().find("ReadKursYahoo Auswertungsfehler: " + q.dir.path() + "Quotes.USA: Zeile 1"),
            std::string::npos)
      << q.Log();
}

TEST(QuoteReadersFuzzRegression, FundPreviousCloseBeyondTheNumberRangeIsThePrice) {
  QuoteApp q;
  TAktie& a = AppendHolding(q.app.pf, "975000", "", "DFK", "EUR");
  std::string page;
  for (int line = 1; line <= 15; ++line) page += "<p>\n";
  page += "<td><b>Fonds</b></td>\n\n\n<tr><td>Kurs</td><td><b>1e308</b></td></tr>\n\n";
  page += "<tr><td>Ver</td><td>in %</td><td><i><b>-1e308%</b></i></td></tr>\n</html>\n";
  q.dir.Write("975000.DFK", page);
  TakenFiles taken;
  ASSERT_TRUE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, EncodeDate(2002, 12, 19)));
  EXPECT_EQ(a.AktKurs, 1e308);
  EXPECT_EQ(a.Vortag, 1e308);
}

}  // namespace
}  // namespace zintra
