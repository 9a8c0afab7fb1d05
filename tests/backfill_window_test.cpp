// Key N on the main screen: the question, the run through the real wget
// and a local stand-in of the sources, Esc between two holdings, the totals.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/dates.h"
#include "base/scoped_env.h"
#include "support/fake_clock.h"
#include "support/history_sources.h"
#include "support/main_screen_env.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

// kAltX closes each key script below; it is what lets MainLoop return, after which the recorded
// screens are examined.
const Key kEsc = CharKey(keys::kEsc), kEnter = CharKey(keys::kEnter), kAltX = ExtKey(keys::kAltX);

// Drives the main screen with a prepared list of keys. ShownText(n) and ShownRoles(n) give the
// screen after n keys of that list, so a key added to a script shifts the numbers in its
// expectations. env is declared last and thus built after the time zone, clock and server, and
// destroyed before them.
struct BackfillWindowTest : ::testing::Test {
  // The portal gives Unix times and no zone: the program's local one decides
  // the trading day, here Frankfurt's.
  test::ScopedTimeZone frankfurt{"CET-1CEST,M3.5.0,M10.5.0/3"};
  // The clock must stand still because whole screens are compared: the date is in the frame, and
  // the column Tage counts up to it. From 22 December to 4 January it shows 13, from 1 December
  // 34.
  test::FakeClock clock{"2027-01-04 10:00:00", ClockRuns::kFixed};  // a Monday
  test::StandInSources server{test::RecordedHistory};
  ScopedEnv noProxy{"no_proxy", nullptr};
  ScopedEnv noProxyUpper{"NO_PROXY", nullptr};
  test::ScreenEnv env{"backfill_window"};

  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a machine without wget reports this reason
    // and not a wrong screen.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
    env.dir.Write("Kursquellen.Cfg", test::StandInQuoteSources());
    env.app.cfg.WGETPATHOS2 = "/usr/bin/wget";
    env.app.cfg.WGETOPTIONS = server.WgetOptions();
    // Stored first but listed second, since the list goes by name. Its purchase value is 10 * 90 =
    // 900, and with the 5 of the next holding it makes the 905.00 in the bottom line of the
    // screens.
    env.StoreHolding({.wkn = "716460", .symbol = "SAP", .boerse = "DE", .name = "SAP SE", .kaufKurs = 90,
                      .stueck = 10, .kaufDatum = test::DateTimeOf("2026-12-22")});
    // First in the list and therefore selected at the start as well as fetched first. The source
    // has no data for it, so the first fetch of a run adds no rows; the Esc test relies on that.
    env.StoreHolding({.wkn = "999999", .symbol = "GONE", .boerse = "DE", .name = "Delisted", .kaufKurs = 5,
                      .stueck = 1, .kaufDatum = test::DateTimeOf("2026-12-01")});
    env.UseRoleColours();
    // The holdings were written to the database directly; the loaded depot learns of them only
    // through this.
    ReloadDepot(env.app);
  }
  // Storing a holding adds no quote, so the table starts empty and the count is what the run
  // stored.
  std::string Count() { return env.tdb.Scalar("select count(*) as v from kurs"); }
};

// The whole way through the dialog: N opens the question, D takes the whole depot, Enter on the
// empty date field means each holding's own purchase date, the blank closes the totals.
TEST_F(BackfillWindowTest, WholeDepotAskedThenTotalsWithTheFirstFailure) {
  // x: a key typed while the first holding is fetched, taken and passed over.
  env.Keys({CharKey('N'), CharKey('D'), kEnter, CharKey('x'), CharKey(' '), kAltX});
  MainLoop(env.app);
  // After N: the question offers the selected holding by name and the depot with its number of
  // holdings. Without quotes the value of each holding is 0, so the loss is the whole purchase,
  // 5.00 and 900.00.
  EXPECT_EQ(env.ShownText(1), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│999999 Delisted      5.00    1.00      0.00!  ±0.00%   34       -5.00 -100.00%│
│716460 SAP SE       90.00   10.00      0.00!  ±0.00%   13     -900.00 -100.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│        ╔══════════════════[Kursverlauf nachladen]══════════════════╗         │
│        ║ Aktie Delisted                                            ║         │
│        ║ Depot: alle 2 Aktien                                      ║         │
└────────║ Esc - zurück                                              ║─────────┘
┌────────╚═══════════════════════════════════════════════════════════╝─────────┐
│       Name: Delisted                                                         │
│  Kaufdatum: 01.12.2026 Börse: DE  Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:       0.00 bis       0.00 │
│  Kursdatum: Sam, 30.12.1899 00:00Uhr   Höchstkurs:       0.00 am: 30.12.1899 │
│ Handelsvol: 0                          Tiefstkurs:       0.00 am: 30.12.1899 │
│Kurs in EUR:       0.00                 Vortagkurs:       0.00 oder     ±0.00 │
│      Depot: Standard                   Aktienwert:       0.00 oder     ±0.00 │
│                                                                              │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                        │
│Depotwert Kauf:    905.00 Ist:      0.00 GewinnE:   -905.00 Gewinn%:  -100.00 │
└──────────────────────────────────────────────────────────────────────────────┘)");
  // After Enter: the window names the holding being fetched and the days stored so far. It starts
  // one line higher and ends one line lower than the question, so its bottom edge covers the name
  // line of the details except for the N.
  EXPECT_EQ(env.ShownText(3), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│999999 Delisted      5.00    1.00      0.00!  ±0.00%   34       -5.00 -100.00%│
│716460 SAP SE       90.00   10.00      0.00!  ±0.00%   13     -900.00 -100.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│        ╔══════════════════[Kursverlauf nachladen]══════════════════╗         │
│        ║                                                           ║         │
│        ║ Aktie 1 von 2: Delisted                                   ║         │
│        ║ Tage gespeichert: 0                                       ║         │
└────────║                                                           ║─────────┘
┌────────║ Esc - abbrechen                                           ║─────────┐
│       N╚═══════════════════════════════════════════════════════════╝         │
│  Kaufdatum: 01.12.2026 Börse: DE  Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:       0.00 bis       0.00 │
│  Kursdatum: Sam, 30.12.1899 00:00Uhr   Höchstkurs:       0.00 am: 30.12.1899 │
│ Handelsvol: 0                          Tiefstkurs:       0.00 am: 30.12.1899 │
│Kurs in EUR:       0.00                 Vortagkurs:       0.00 oder     ±0.00 │
│      Depot: Standard                   Aktienwert:       0.00 oder     ±0.00 │
│                                                                              │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                        │
│Depotwert Kauf:    905.00 Ist:      0.00 GewinnE:   -905.00 Gewinn%:  -100.00 │
└──────────────────────────────────────────────────────────────────────────────┘)");
  // After the x: SAP SE has four days here, one more than in the command line test, because 22
  // December is not stored beforehand. "2 von 2" counts the failed holding as well. Its message is
  // cut at the width of the window, in the middle of "symbol". The list behind the window still
  // shows the quotes from before the run.
  EXPECT_EQ(env.ShownText(4), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│999999 Delisted      5.00    1.00      0.00!  ±0.00%   34       -5.00 -100.00%│
│716460 SAP SE       90.00   10.00      0.00!  ±0.00%   13     -900.00 -100.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│   ╔═══════════════════════[Kursverlauf nachladen]═══════════════════════╗    │
│   ║                                                                     ║    │
│   ║                 4 Tage gespeichert, 2 von 2 Aktien                  ║    │
│   ║                   1 ohne Verlauf (MyZintra.Log):                    ║    │
└───║ Delisted (999999.DE): Fehler yahoo: HTTP 404 - No data found, symb  ║────┘
┌───║                                                                     ║────┐
│   ║                     Weiter mit beliebiger Taste                     ║    │
│  K╚═════════════════════════════════════════════════════════════════════╝    │
│                                        Kursspanne:       0.00 bis       0.00 │
│  Kursdatum: Sam, 30.12.1899 00:00Uhr   Höchstkurs:       0.00 am: 30.12.1899 │
│ Handelsvol: 0                          Tiefstkurs:       0.00 am: 30.12.1899 │
│Kurs in EUR:       0.00                 Vortagkurs:       0.00 oder     ±0.00 │
│      Depot: Standard                   Aktienwert:       0.00 oder     ±0.00 │
│                                                                              │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                        │
│Depotwert Kauf:    905.00 Ist:      0.00 GewinnE:   -905.00 Gewinn%:  -100.00 │
└──────────────────────────────────────────────────────────────────────────────┘)");
  // One letter per cell names its colour role. Capitals mark the line of the selected holding,
  // whose details stand below, and small letters the other one. In the window, v sets the line
  // with the number of failures and the key prompt apart from the w of the other text.
  EXPECT_EQ(env.ShownRoles(4), R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNDDDDDDDDDDPPPPPPPPNSSSSNMMMMMMMMMMMMMMMMMMMMn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnssssnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwnnnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnn
nnnnwwwwwwwwwwwwwwwwwwwwvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvwwwwwwwwwwwwwwwwwwwww_nnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnn
nnnnwwwwwwwwwwwwwwwwwwwwwwvvvvvvvvvvvvvvvvvvvvvvvvvvvwwwwwwwwwwwwwwwwwwwwww____n
nnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_ff_n
n___________________________________________________________________________hh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hnnnnnnnnnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnppppppppppppppppppnnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)");
  // The same four days as in the totals; the delisted holding left no row.
  EXPECT_EQ(Count(), "4");
}

// Esc is looked at between two holdings, so the first one is finished and the second not begun.
// The run still ends with its totals, which is why a blank follows the Esc in the script.
TEST_F(BackfillWindowTest, EscBetweenTwoHoldingsKeepsWhatIsStored) {
  env.Keys({CharKey('N'), CharKey('D'), kEnter, kEsc, CharKey(' '), kAltX});
  MainLoop(env.app);
  // The fourth key is the Esc, so this is the totals window, now with the remark that the run was
  // broken off.
  EXPECT_NE(env.ShownText(4).find("(abgebrochen)"), std::string::npos) << env.ShownText(4);
  EXPECT_EQ(Count(), "0");  // the first holding in the list is the delisted one
  // The one request is for the delisted symbol. A second one would mean that SAP SE was fetched in
  // spite of the Esc.
  EXPECT_EQ(server.Targets().size(), 1u);
}

// Two passes in one script: the first question is left with Esc, the second is answered with A for
// the selected holding. If Esc did not close the question, the second N would land in it and not
// open a new one.
TEST_F(BackfillWindowTest, SelectedHoldingOnlyAndEscInTheQuestion) {
  // No key is needed for the time of the fetch: with a single holding there is no gap between two
  // holdings at which one would be read. The blank closes the totals.
  env.Keys({CharKey('N'), kEsc, CharKey('N'), CharKey('A'), kEnter, CharKey(' '), kAltX});
  MainLoop(env.app);
  // Exactly one request covers both halves: none from the question left with Esc, and none for the
  // holding that was not selected.
  EXPECT_EQ(server.Targets().size(), 1u) << testing::PrintToString(server.Targets());
}

// The date is checked on Enter while the question is still open, so the refusal appears in the
// same window and nothing has been started yet.
TEST_F(BackfillWindowTest, ARefusedStartDateIsSaidAndAskedAgainEscCancels) {
  env.Keys({CharKey('N'), CharKey('A')});
  // Correct in form, but no day of the calendar: the check has to go beyond the pattern
  // tt.mm.jjjj.
  env.Text("31.02.2026");
  // The Esc leaves the question that stayed open after the refusal. No run takes place, so there
  // are no totals and no blank to close them.
  env.Keys({kEnter, kEsc, kAltX});
  MainLoop(env.app);
  // Screen 13 follows N, A, the ten characters of the date and Enter. The field keeps what was
  // typed so that it can be corrected, and the reason stands in the line below it. The hint beside
  // the field says what an empty one means.
  EXPECT_EQ(env.ShownText(13), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│999999 Delisted      5.00    1.00      0.00!  ±0.00%   34       -5.00 -100.00%│
│716460 SAP SE       90.00   10.00      0.00!  ±0.00%   13     -900.00 -100.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│        ╔══════════════════[Kursverlauf nachladen]══════════════════╗         │
│        ║ Ab Datum: 31.02.2026  leer = Kaufdatum jeder Aktie        ║         │
│        ║ Kein gültiges Datum: 31.02.2026 (tt.mm.jjjj)              ║         │
└────────║                                                           ║─────────┘
┌────────║ Enter OK, Esc Abbruch                                     ║─────────┐
│       N╚═══════════════════════════════════════════════════════════╝         │
│  Kaufdatum: 01.12.2026 Börse: DE  Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:       0.00 bis       0.00 │
│  Kursdatum: Sam, 30.12.1899 00:00Uhr   Höchstkurs:       0.00 am: 30.12.1899 │
│ Handelsvol: 0                          Tiefstkurs:       0.00 am: 30.12.1899 │
│Kurs in EUR:       0.00                 Vortagkurs:       0.00 oder     ±0.00 │
│      Depot: Standard                   Aktienwert:       0.00 oder     ±0.00 │
│                                                                              │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                        │
│Depotwert Kauf:    905.00 Ist:      0.00 GewinnE:   -905.00 Gewinn%:  -100.00 │
└──────────────────────────────────────────────────────────────────────────────┘)");
  // The letters show the parts of the question: k is the window's ground, j the label and the
  // names of the keys Enter and Esc, n the ten cells of the input field, and w the refusal, the
  // same role the totals window has.
  EXPECT_EQ(env.ShownRoles(13), R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNDDDDDDDDDDPPPPPPPPNSSSSNMMMMMMMMMMMMMMMMMMMMn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnssssnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnnnnnnnn
nnnnnnnnnkkjjjjjjjjjknnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnn
nnnnnnnnnkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkk_nnnnnnnnn
nnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnn
nnnnnnnnnkkjjjjjkkkkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnn
nnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fff_____n
nnnnnnnnnn_____________________________________________________________fffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hnnnnnnnnnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnppppppppppppppppppnnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)");
  // The refused date must not have reached the sources, neither on Enter nor after the Esc.
  EXPECT_TRUE(server.Targets().empty());
}

// Also covers the short year and the second key that accepts the field. The start date holds for
// the whole depot in place of the holdings' own purchase dates.
TEST_F(BackfillWindowTest, FromATypedDateOnlyItsDaysAreStored) {
  env.Keys({CharKey('N'), CharKey('D')});
  env.Text("29.12.26");  // completed to 29.12.2026
  // Alt-S takes the field as Enter does; x: taken while the first holding is fetched.
  env.Keys({ExtKey(keys::kAltS), CharKey('x'), CharKey(' '), kAltX});
  MainLoop(env.app);
  // Without the typed date 22 and 28 December would be in the list too. Each day appears once,
  // because the delisted holding adds none.
  EXPECT_EQ(env.tdb.Scalar("select group_concat(date(AktKursZeit) order by AktKursZeit) as v from kurs"),
            "2026-12-29,2026-12-30");
}

// Takes today itself, the nearest day that must be refused; yesterday would be the last one
// allowed.
TEST_F(BackfillWindowTest, ADayFromTodayOnIsRefused) {
  env.Keys({CharKey('N'), CharKey('A')});
  env.Text("04.01.2027");
  // As with the impossible date: Enter brings the refusal, Esc leaves the question, Alt-X ends the
  // program loop.
  env.Keys({kEnter, kEsc, kAltX});
  MainLoop(env.app);
  // Again two keys, ten characters and Enter make 13. The message alone is searched for, since the
  // layout of the refusal is compared in full above.
  EXPECT_NE(env.ShownText(13).find("Das Datum muss vor heute liegen: 04.01.2027"), std::string::npos)
      << env.ShownText(13);
  EXPECT_TRUE(server.Targets().empty());
}

}  // namespace
}  // namespace zintra
