// The quote sources window as the user sees it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "quotes/source_state.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

// The main loop runs on scripted keys, with the source states put on disk beforehand. Two sources
// have a state and two have none, and the window must list the latter too, as not yet queried.
TEST(SourcesWindow, EachSourceWithItsLastRunAndFirstFailureKeyMasked) {
  test::FakeClock clock("2027-01-05 12:00:00");
  test::ScreenEnv env("sources_window");
  env.dir.Write("Kursquellen.Schluessel", "eodhd GEHEIM4711\n");
  chmod((env.dir.path() + "Kursquellen.Schluessel").c_str(), 0600);
  SourceStates states;
  // The strings are CP850, where \x84 is ä, while the expected screen is UTF-8. The second text is
  // longer than the window and is cut at its border, in the middle of the path.
  states["yahoo"] = {test::DateTimeOf("2027-01-05 00:00:00"), 12, 0, test::DateTimeOf("2027-01-05 11:58:00"), 41, 2,
                     "BAS.F: HTTP 404 - No data found, symbol may be delisted",
                     "Format ge\x84ndert? (Feld KURS fehlt (/chart/result/0/meta/regularMarketPrice))"};
  // The 0 in fourth place is the missing success time, shown as "nie ok"; 11:59 in third place
  // falls on the clock's day and shows as a rest until tomorrow. The failure text repeats the key
  // written above, which must come out as ***.
  states["eodhd"] = {test::DateTimeOf("2027-01-05 00:00:00"), 3, test::DateTimeOf("2027-01-05 11:59:00"), 0, 0, 1,
                     "SAP.XETRA: HTTP 429 - limit for GEHEIM4711 reached", ""};
  std::string err;
  ASSERT_TRUE(SaveSourceStates(env.dir.path(), states, &err)) << err;
  // Q is key 0, read on the main screen; the window is open when key 1 is read, hence
  // ShownText(1). Alt-X ends the loop.
  env.Keys({CharKey('Q'), CharKey('x'), ExtKey(keys::kAltX)});
  MainLoop(env.app);
  EXPECT_EQ(env.ShownText(1), R"(┌[Die, 05.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│╔═══════════════════════════════[Kursquellen]═══════════════════════════════╗ │
│║ yahoo: zuletzt ok 05.01.2027 11:58, letzter Lauf 41 ok, 2 fehlgeschlagen  ║ │
│║   »BAS.F: HTTP 404 - No data found, symbol may be delisted«               ║ │
│║   Format geändert? (Feld KURS fehlt (/chart/result/0/meta/regularMarketP  ║ │
│║ ecb: noch nicht abgefragt                                                 ║ │
└║ eodhd: nie ok, letzter Lauf 0 ok, 1 fehlgeschlagen                        ║─┘
┌║   »SAP.XETRA: HTTP 429 - limit for *** reached«                           ║─┐
│║   ruht bis morgen (HTTP 429)                                              ║ │
│║ alphavantage: noch nicht abgefragt                                        ║ │
│╚═══════════════════════════════════════════════════════════════════════════╝ │
│                                                                              │
│                                                                              │
│                                                                              │
│      Depot: Standard                                                         │
│                                                                              │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                        │
│Depotwert Kauf:      0.00 Ist:      0.00 GewinnE:     ±0.00 Gewinn%:     ±0.00│
└──────────────────────────────────────────────────────────────────────────────┘)");
}

// Only SAP gets a row in kursquelle, so the same window is checked with and without a source line.
TEST(InfoWindowSource, ADownloadedQuoteNamesItsSourceATypedOneNothing) {
  test::FakeClock clock("2027-01-05 12:00:00");
  test::ScreenEnv env("info_source");
  const int sap = env.StoreHolding({.wkn = "716460", .symbol = "SAP", .boerse = "DE", .name = "SAP"});
  const int own = env.StoreHolding({.wkn = "840400", .symbol = "ALV", .boerse = "DE", .name = "Allianz"});
  env.AddQuote(sap, {.zeit = test::DateTimeOf("2027-01-05 11:30:00"), .kurs = 231.5});
  env.AddQuote(own, {.zeit = test::DateTimeOf("2027-01-05 11:00:00"), .kurs = 250});
  // The select finds the KursID of SAP's one quote. The retrieval time 11:31 differs from the
  // quote's own 11:30, so the expected line tells the two apart.
  env.tdb.Exec("insert into kursquelle select KursID, 'yahoo', '2027-01-05 11:31:00' from kurs where AktieID = " +
               std::to_string(sap));
  ReloadDepot(env.app);
  // Counted from 0, key 1 is the Esc read while Allianz is shown and key 4 the one read for SAP,
  // after Down; these are the snapshots checked below.
  env.Keys({CharKey('I'), CharKey(keys::kEsc), ExtKey(keys::kDown), CharKey('I'), CharKey(keys::kEsc),
            ExtKey(keys::kAltX)});
  MainLoop(env.app);
  auto shown = [&](size_t k) {
    std::string text;
    for (int y = 1; y <= 25; ++y) text += env.SnapshotRow(k, y) + "\n";
    return text;
  };
  // Allianz first, in the order of the list.
  EXPECT_EQ(shown(1).find("Kursquelle"), std::string::npos) << shown(1);
  EXPECT_NE(shown(4).find("Kursquelle:                 yahoo, abgerufen 05.01.2027 11:31"), std::string::npos)
      << shown(4);
}

}  // namespace
}  // namespace zintra
