/*
 * Checks the portfolio calculations on holdings filled in by hand, without database or screen. The
 * first test covers which positions are picked when several share a symbol and currency, the
 * second the value of a single holding, and the third the sums over a portfolio. Positions count
 * from 1, and AktienAnzahl has to be set for the functions that go over the whole table.
 */
#include "portfolio/model.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

TEST(Model, FirstPerSymbolTakesEachPairOnceInViewOrder) {
  Portfolio p;
  p.AktienAnzahl = 8;
  for (int i = 1; i <= 8; ++i) {
    p.Aktien[i].Symbol = "S" + std::to_string(i);
    p.Aktien[i].Waehrung = "EUR";
  }
  p.Aktien[3].Symbol = p.Aktien[7].Symbol = "DTE";
  p.Aktien[5].Symbol = "DTE";
  p.Aktien[5].Waehrung = "USD";                  // other currency: its own pair
  p.Aktien[8].Symbol = p.Aktien[2].Symbol = "";  // empty symbols never match
  p.Aktien[3].Beobachten = 1;
  const auto all = [](const TAktie&) { return true; };
  const auto owned = [](const TAktie& a) { return a.Beobachten == 0; };
  // 7 repeats the DTE and EUR of 3 and is dropped; 5 differs in currency, and 2 and 8 both stay
  // despite their equal empty symbols.
  EXPECT_EQ(FirstPerSymbol(p, {3, 7, 5, 2, 8, 1}, all), (Positions{3, 5, 2, 8, 1}));
  EXPECT_EQ(FirstPerSymbol(p, {7, 3}, all), (Positions{7}));
  // A holding not taken does not take its pair from the next one.
  EXPECT_EQ(FirstPerSymbol(p, TablePositions(p), owned), (Positions{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(TablePositions(p), (Positions{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Model, Figures) {
  // A base of zero gives 0 instead of a division by zero.
  EXPECT_EQ(CalcAenderung(0, 5), 0);
  EXPECT_DOUBLE_EQ(CalcAenderung(50, 55), 10);
  EXPECT_DOUBLE_EQ(CalcAenderung(50, 45), -10);
  TAktie a;
  a.KaufKurs = 10;
  a.Stueck = 100;
  a.Faktor = 1;
  a.Gebuehr1 = 5;
  a.Gebuehr2 = 1;
  a.Gebuehr3 = 2;
  a.AktKurs = 12;
  a.Vortag = 11;
  // 1000 plus the fixed fees 5 and 2 plus 1 percent of 1000, which is 10. A sale subtracts them:
  // 1200 - 7 - 12 = 1181.
  EXPECT_DOUBLE_EQ(CalcKaufwert(a), 1017);
  EXPECT_DOUBLE_EQ(CalcIstwert(a), 1181);
  EXPECT_DOUBLE_EQ(CalcVortagwert(a), 1100 - 7 - 11);
  a.Dividende = 0.5;
  a.Faktor = 2;  // dividends are added unconverted, the fee sees them converted
  // 2400 - 7 + 50 - 25 = 2418: the dividend counts as 50, but as 100 in the base of the percentage
  // fee.
  EXPECT_DOUBLE_EQ(CalcIstwert(a), 2400 - 7 + 50 - (2400 + 100) / 100.0);
}

TEST(Model, SumsLeaveWatchedHoldingsOut) {
  Portfolio p;
  p.AktienAnzahl = 2;
  for (int i = 1; i <= 2; ++i) {
    auto& a = p.Aktien[i];
    a.KaufKurs = 10;
    a.Stueck = 10;
    a.Faktor = 1;
    a.AktKurs = 11;
    a.Vortag = 10;
  }
  // The high price makes a watched holding that slips into a sum impossible to miss.
  p.Aktien[2].Beobachten = 1;
  p.Aktien[2].AktKurs = 1000;
  EXPECT_DOUBLE_EQ(SumKaufwert(p), 100);
  EXPECT_DOUBLE_EQ(SumIstwert(p), 110);
  EXPECT_DOUBLE_EQ(SumVortagwert(p), 100);
  EXPECT_DOUBLE_EQ(SumAenderungVortag(p), 10);
}

}  // namespace
}  // namespace zintra
