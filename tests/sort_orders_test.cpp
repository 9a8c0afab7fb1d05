/*
 * Pins the order in which the portfolio sorts leave their holdings, the gain in percent that one
 * of them ranks by, and the menu that applies an order to the main screen. The sort tests build
 * holdings by hand, copy them into the table from position 1, sort an inclusive range of positions
 * and read the order back as names. Where keys tie, a test either leaves the tied positions
 * unchecked or compares two sorts that must treat ties alike. The menu tests queue their keys
 * first, then run the menu and look at the configuration, the table, the view and the screen.
 */
#include "portfolio/sort_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "portfolio/model.h"
#include "support/main_screen_env.h"
#include "ui/main_screen.h"
#include "ui/sort_menu.h"

namespace zintra {
namespace {

TAktie Holding(std::string name) {
  TAktie a;
  a.Name = std::move(name);
  a.Faktor = 1;
  return a;
}

// Positions count from 1, hence the increment before the store. Clearing first lets a test refill
// the same portfolio; the caller keeps the list within kMaxAktien.
void Fill(Portfolio& pf, const std::vector<TAktie>& holdings) {
  pf.ClearAktien();
  for (const TAktie& a : holdings) pf.Aktien[++pf.AktienAnzahl] = a;
}

std::vector<std::string> Names(const Portfolio& pf) {
  std::vector<std::string> names;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) names.push_back(pf.Aktien[i].Name);
  return names;
}

TEST(CalcGewinnProzent, GainOfCostAfterFees) {
  TAktie a = Holding("x");
  a.KaufKurs = 10;
  a.Stueck = 100;
  a.Gebuehr1 = 5;
  a.Gebuehr2 = 1;
  a.Gebuehr3 = 2;
  a.AktKurs = 12;
  // Cost is 10 * 100 = 1000 plus 1 % (10) plus the fixed 5 and 2, so 1017; proceeds are 1200 less
  // 1 % (12) less 5 and 2, so 1181.
  EXPECT_DOUBLE_EQ(CalcGewinnProzent(a), 1181.0 * 100 / 1017 - 100);
  EXPECT_NEAR(CalcGewinnProzent(a), 16.1258604, 1e-7);  // 1181 against 1017
}

// Both cases would otherwise divide by or rest on a missing purchase value; zero keeps such
// holdings sortable among the others.
TEST(CalcGewinnProzent, NoPriceOrNoCostGivesZero) {
  TAktie noPrice = Holding("no price");
  noPrice.Stueck = 10;
  noPrice.AktKurs = 50;
  EXPECT_EQ(CalcGewinnProzent(noPrice), 0);

  TAktie noCost = Holding("no cost");  // a price, but no quantity and no fixed fees
  noCost.KaufKurs = 10;
  noCost.AktKurs = 12;
  EXPECT_EQ(CalcGewinnProzent(noCost), 0);
}

struct TextCase {
  const char* name;
  const char* wkn;
  const char* boerse;
  const char* symbol;
  const char* waehrung;
};

std::vector<TAktie> TextHoldings() {
  // The first literal is split because a hex escape swallows every hex digit after it: \x8400
  // would be one character. "aBE" and "aF" differ in the case of their WKN, so only folding lets
  // the exchange decide between them.
  const TextCase cases[] = {
      {"uml", "\x84" "00", "F", "\x84x", "eur"},  // ä: after Z once upper-cased (Ä = 0x8E)
      {"zF", "Z00", "F", "zz", "USD"},
      {"aBE", "a00", "BE", "AB", "EUR"},
      {"aF", "A00", "F", "ab", "EUR"},
      {"empty", "", "", "", ""},
  };
  std::vector<TAktie> out;
  for (const TextCase& c : cases) {
    TAktie a = Holding(c.name);
    a.WKN = c.wkn;
    a.Boerse = c.boerse;
    a.Symbol = c.symbol;
    a.Waehrung = c.waehrung;
    out.push_back(a);
  }
  return out;
}

TEST(SortFamily, TextKeys) {
  Portfolio pf;
  Fill(pf, TextHoldings());
  SortWknBoerse(pf, 1, pf.AktienAnzahl);
  // Same WKN in either case: the exchange decides; an empty key sorts first.
  EXPECT_EQ(Names(pf), (std::vector<std::string>{"empty", "aBE", "aF", "zF", "uml"}));

  Fill(pf, TextHoldings());
  SortSymbol(pf, 1, pf.AktienAnzahl);
  // "AB" and "ab" fold to the same key, so positions 2 and 3 may hold either holding and are not
  // checked.
  EXPECT_EQ(pf.Aktien[1].Name, "empty");
  EXPECT_EQ(pf.Aktien[4].Name, "zF");
  EXPECT_EQ(pf.Aktien[5].Name, "uml");

  Fill(pf, TextHoldings());
  SortWaehrung(pf, 1, pf.AktienAnzahl);  // exact bytes: upper case before lower case
  // The two "EUR" tie at positions 2 and 3. "eur" comes after "USD" only because nothing is
  // folded: 'e' is 0x65, 'U' is 0x55.
  EXPECT_EQ(pf.Aktien[1].Name, "empty");
  EXPECT_EQ(pf.Aktien[4].Name, "zF");
  EXPECT_EQ(pf.Aktien[5].Name, "uml");
}

// A view is ordered exactly as the table would be, ties included, and the
// table stays as it was.
TEST(SortFamily, ViewsFollowTheInPlaceOrder) {
  // Sixty holdings share 25 pairs of WKN and exchange, and "a" and "A" fold together, so ties are
  // certain and a view sorted by other swaps would show.
  std::mt19937 rng(11);
  const char* const keys[] = {"", "a", "A", "b", "\x84"};
  std::vector<TAktie> holdings;
  for (int i = 0; i < 60; ++i) {
    TAktie a = Holding("h" + std::to_string(i));
    a.WKN = keys[rng() % 5];
    a.Boerse = keys[rng() % 5];
    a.Symbol = keys[rng() % 5];
    a.Waehrung = keys[rng() % 5];
    holdings.push_back(a);
  }
  using InPlace = void (*)(Portfolio&, int, int);
  using View = void (*)(const Portfolio&, Positions&);
  // Each sort name is overloaded; the type of the member it initialises picks the in-place or the
  // view version.
  const struct {
    const char* order;
    InPlace inPlace;
    View view;
  } orders[] = {{"WKN", SortWknBoerse, SortWknBoerse},
                {"symbol", SortSymbol, SortSymbol},
                {"currency", SortWaehrung, SortWaehrung}};
  for (const auto& o : orders) {
    Portfolio table, sorted;
    Fill(table, holdings);
    Fill(sorted, holdings);
    o.inPlace(sorted, 1, sorted.AktienAnzahl);
    // The view starts in table order, and its entries are positions in the table, which is why
    // they index table.Aktien below.
    Positions view = TablePositions(table);
    o.view(table, view);
    std::vector<std::string> viewed;
    for (int i : view) viewed.push_back(table.Aktien[i].Name);
    EXPECT_EQ(viewed, Names(sorted)) << o.order;
    EXPECT_EQ(Names(table)[0], "h0") << o.order;
  }
}

TEST(SortFamily, ChangeToPreviousDayDescendingWithoutPreviousPriceInTheMiddle) {
  Portfolio pf;
  std::vector<TAktie> hs;
  // Changes are -10 %, +10 %, none known and +0.5 %. The holding without a previous price counts
  // as 0 and lands between 1005 and 900. Names are the price times ten.
  const std::pair<double, double> quotes[] = {{100, 90}, {100, 110}, {0, 55}, {100, 100.5}};
  for (auto [vortag, kurs] : quotes) {
    TAktie a = Holding(std::to_string(static_cast<int>(kurs * 10)));
    a.Vortag = vortag;
    a.AktKurs = kurs;
    hs.push_back(a);
  }
  Fill(pf, hs);
  SortVortag(pf, 1, pf.AktienAnzahl);
  EXPECT_EQ(Names(pf), (std::vector<std::string>{"1100", "1005", "550", "900"}));
}

TEST(SortFamily, GainDescendingWithoutPriceAmongTheZeros) {
  Portfolio pf;
  std::vector<TAktie> hs;
  // Gains are -20 %, 0 for want of a purchase price, +50 % and 0 %. The two zeros tie in the
  // middle, so only the ends are checked.
  const std::pair<double, double> prices[] = {{10, 8}, {0, 500}, {10, 15}, {10, 10}};
  for (auto [kauf, kurs] : prices) {
    TAktie a = Holding(std::to_string(static_cast<int>(kauf)) + "/" + std::to_string(static_cast<int>(kurs)));
    a.KaufKurs = kauf;
    a.AktKurs = kurs;
    a.Stueck = 1;
    hs.push_back(a);
  }
  Fill(pf, hs);
  SortGewinn(pf, 1, pf.AktienAnzahl);
  EXPECT_EQ(pf.Aktien[1].Name, "10/15");
  EXPECT_EQ(pf.Aktien[4].Name, "10/8");
}

TEST(SortFamily, ManyRandomKeysEndInOrderAndKeepEveryRecord) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> day(37000, 37100);  // many equal keys
  Portfolio pf;
  std::vector<TAktie> hs;
  // Fills the table to its capacity, so the last position is sorted too.
  for (int i = 0; i < kMaxAktien; ++i) {
    TAktie a = Holding("h" + std::to_string(i));
    a.KaufDatum = day(rng);
    hs.push_back(a);
  }
  Fill(pf, hs);
  SortKaufDatum(pf, 1, pf.AktienAnzahl);
  std::vector<std::string> before, after = Names(pf);
  for (const TAktie& a : hs) before.push_back(a.Name);
  for (int i = 2; i <= pf.AktienAnzahl; ++i)
    ASSERT_LE(pf.Aktien[i - 1].KaufDatum, pf.Aktien[i].KaufDatum) << i;
  // Names are unique, so equal sorted lists prove that no record was lost or doubled by the swaps.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

TEST(SortFamily, OnlyTheGivenRangeMoves) {
  Portfolio pf;
  std::vector<TAktie> hs;
  for (int d : {5, 4, 3, 2, 1}) {
    TAktie a = Holding(std::to_string(d));
    a.KaufDatum = d;
    hs.push_back(a);
  }
  Fill(pf, hs);
  // Both bounds are inclusive: 4, 3, 2 at positions 2 to 4 turn round while 5 and 1 stay.
  SortKaufDatum(pf, 2, 4);
  EXPECT_EQ(Names(pf), (std::vector<std::string>{"5", "2", "3", "4", "1"}));
  SortKaufDatum(pf, 3, 3);
  // The bounds 1 and 0 are what a caller passes for an empty table; neither this nor a single
  // position may move anything.
  SortKaufDatum(pf, 1, 0);
  EXPECT_EQ(Names(pf), (std::vector<std::string>{"5", "2", "3", "4", "1"}));
}

class SortMenuTest : public ::testing::Test {
 protected:
  test::ScreenEnv env{"sort_menu"};
  App& app = env.app;
  MainView view;

  void SetUp() override {
    std::vector<TAktie> hs;
    // Gains of -10, 50 and 20 % in this order, so sorting by gain must change the list.
    for (double kurs : {9.0, 15.0, 12.0}) {
      TAktie a = Holding("Kurs " + std::to_string(static_cast<int>(kurs)));
      a.KaufKurs = 10;
      a.AktKurs = kurs;
      a.Stueck = 1;
      hs.push_back(a);
    }
    Fill(app.pf, hs);
    SetupMainScreen(app, view);
    // Starts on the last row, so both a reset to the first and an untouched selection can be told
    // apart.
    view.selected = 3;
    view.barRow = 3;
  }
};

TEST_F(SortMenuTest, ChoosingAnOrderSortsAndRedrawsTheList) {
  // 'x' selects nothing and the menu reads on; 'g' picks the order by gain, number 4.
  env.Keys({CharKey('x'), CharKey('g')});
  SortMenu(app, view);
  EXPECT_EQ(app.cfg.SORTIEREN, 4);
  EXPECT_EQ(Names(app.pf), (std::vector<std::string>{"Kurs 15", "Kurs 12", "Kurs 9"}));
  EXPECT_EQ(env.Row(3, 2, 7), "Kurs 15");
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.barRow, 1);
  EXPECT_EQ(env.Row(15, 15, 7), "Kurs 15");  // the panel of the first holding
  // Window 30x6 centred: frame from (25, 9), inside from (26, 10).
  EXPECT_EQ(env.SnapshotRow(0, 9, 31, 18), "[Aktien sortieren]");
  EXPECT_EQ(env.SnapshotRow(0, 12, 27, 16), "Vortages\x84nderung");
  // The literal is split because 'c' is a hex digit and would join the escape.
  EXPECT_EQ(env.SnapshotRow(0, 14, 27, 12), "Esc - zur\x81" "ck");
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

TEST_F(SortMenuTest, EscLeavesOrderListAndSelection) {
  // The list is not in any sorted order here, so a sort run despite Esc would be noticed.
  app.cfg.SORTIEREN = 2;
  const std::string row = env.Row(3);
  env.Keys({CharKey(keys::kEsc)});
  SortMenu(app, view);
  EXPECT_EQ(app.cfg.SORTIEREN, 2);
  EXPECT_EQ(Names(app.pf), (std::vector<std::string>{"Kurs 9", "Kurs 15", "Kurs 12"}));
  EXPECT_EQ(view.selected, 3);
  EXPECT_EQ(env.Row(3), row);
}

}  // namespace
}  // namespace zintra
