// Each screen of the program as the user sees it: the whole text and a map
// of its colours, one letter per cell (see ScreenEnv::UseRoleColours), taken
// while the program waits for a key.
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

// Both keys are defined above kScreens because the rows of that table copy kEsc while it is being
// initialised, and within one source file such objects are set up in the order they are written.
// Esc is built with CharKey, like Enter and the letters, while Alt-X is built with ExtKey, like
// the Ins, Del and F1 keys in the table. A new row has to keep to the same split, since the two
// helpers build a key from different kinds of code.
const Key kEsc = CharKey(keys::kEsc), kAltX = ExtKey(keys::kAltX);

// One test case: the keys that lead to a screen, the moment at which it is looked at, the terminal
// size, and the two pictures expected there. The rows of kScreens fill it by position, so the
// order of the fields is part of the contract. Swapping text and roles, or width and height, would
// still compile because the types match, and would show up only as failing comparisons. A new
// field is easiest to add at the end, where existing rows can leave it out and get it zeroed.
struct Screen {
  // Used twice: behind "whole_" as the name given to the ScreenEnv, and as the suffix of the
  // test's own name. For the second use googletest demands that it is not empty, is unique within
  // the table and holds only letters, digits and underscores, so "Buy Form" or a second "BuyForm"
  // would stop the test program from running.
  const char* name;
  // The list has to leave the program back on the main screen, because the Alt-X that follows is
  // meant for the main loop and not for an open window. So each row that opens a window closes it
  // again with Esc, and MonthlyOverview, which opens a second window from the first, needs two.
  // MainScreenDiscreet sends only a space, which switches the display and opens nothing, so it
  // needs no Esc.
  std::vector<Key> keys;  // from the main screen; Alt-X follows
  // Counts from zero and equals the number of keys already consumed when the picture was taken: 0
  // is the screen before the first key, 1 the screen after it. For BuyForm with {Ins, Esc} the
  // value 1 means that Ins has opened the form and the program now waits for the Esc.
  // MonthlyOverview uses 2, after i and m. The largest useful value is keys.size(), the wait for
  // the closing Alt-X, which is what MainScreenDiscreet uses with one key and the value 1.
  size_t shownAtKey;      // the snapshot compared
  // Size of the terminal in character cells; both pictures must have exactly height rows of width
  // cells. The three plain main screens cover the layout at different sizes: at 80x25 the list
  // frame takes 13 rows and the panel 12, at 100x30 the list grows to 18 rows while the panel
  // stays at 12, and at 76x25 the heading "Gewinn%" ends as "Gew" at the frame. The window cases
  // all use 80x25, so a change that only affects windows on other sizes is not noticed here.
  int width, height;
  // Expected characters, rows parted by a newline with none after the last. The literals are raw
  // strings, so the first row must start directly behind the opening parenthesis and the later
  // rows at the left margin: indenting them or moving the closing parenthesis to its own line
  // would change the expected value. Frames, umlauts and arrows take several bytes each, so a row
  // of 80 cells is longer than 80 bytes, and columns have to be counted in characters when a row
  // is edited.
  const char* text;
  // Expected colours, laid out row by row like text. It catches what the characters cannot show.
  // Below the MoveHolding window, for example, the row still reads "Tiefstkurs:     100.00", but
  // its letters there are _ where the plain main screen has n and h. The selected holding shows up
  // as capitals, N and P in place of n and p. A change of exactly zero is coloured like a gain:
  // the ±0.00% of the row named C has p, while its loss of 300.00 has m.
  const char* roles;
};

// The holdings of SeedKinds on Friday 20.12.2002, the first one selected. On
// the narrowest terminal the last column and the panel are cut at the frame.
const Screen kScreens[] = {
    {"MainScreen", {}, 0, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────────┐
│       Name: SAP AG                                                           │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff_____n
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_fffffffffffffffffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"MainScreenWide", {}, 0, 100, 30,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%                    │
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%                    │
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%                    │
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%                    │
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%                    │
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%                    │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
│                                                                                                  │
└──────────────────────────────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────────────────────────────┐
│       Name: SAP AG                                                                               │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000                                  │
│                                        Kursspanne:     104.00 bis     112.00                     │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002                     │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002                     │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00                     │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00                     │
│                                                                                                  │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                                           │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06                     │
└──────────────────────────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh____________________n
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPNNNNNNNNNNNNNNNNNNNNn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff_________________________n
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_fffffffffffffffffffff_____________________n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_____________________n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_____________________n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_____________________n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_____________________n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_____________________n
n__________________________________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_____________________________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmn____________________n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"MainScreenNarrow", {}, 0, 76, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gew│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20│
│                                                                          │
│                                                                          │
│                                                                          │
│                                                                          │
│                                                                          │
└──────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────┐
│       Name: SAP AG                                                       │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000          │
│                                        Kursspanne:     104.00 bis     112│
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2│
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2│
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5│
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50│
│                                                                          │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                   │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6│
└──────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff_n
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_ffffffffffffffffffn
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhn
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhn
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhn
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppn
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppn
n__________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_____________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"MainScreenDiscreet", {CharKey(' ')}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00            110.00   +4.76%  100              +10.00%│
│Beobachtungspost    20.00             10.00  -16.67%   10              -50.00%│
│C                   30.00              0.00!  ±0.00%   50             -100.00%│
│840400 Allianz      10.00             12.00   ±0.00%  400              +20.00%│
│A1 Minus            50.00             40.00   -4.76%    1              -20.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────────┐
│       Name: SAP AG                                                           │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00          +5.00 │
│      Depot: Standard                   Aktienwert:                           │
│                                                                              │
│Veränderung Vortag: +0.32%                                                    │
│Depotwert Kauf:           Ist:           GewinnE:           Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff_____n
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_fffffffffffffffffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_nnnnnnnnnn_nnnnmmmmmmmmmm_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnppppppnnnnnnnnnnnnnnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"BuyForm", {ExtKey(keys::kIns), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C╔═════════════════════════════[Aktie kaufen]═══════════════════════════════╗%│
│8║        WKN:            Deutsche Wertpapierkennummer                      ║%│
│A║     Symbol:            USA Symbol                                        ║%│
│ ║      Börse:     F=Frankfurt, BE=Berlin, DFK=Fond, USA Werte leer lassen  ║ │
│ ║       Name:                                                              ║ │
│ ║ Stückpreis:       0.00                                                   ║ │
│ ║    Währung:     für USA Werte USD                                        ║ │
│ ║      Datum: 04.01.2027 Kaufdatum                                         ║ │
└─║  Stückzahl:       0.00                                                   ║─┘
┌─║    Gebühr1:       9.90 EUR                                               ║─┐
│ ║    Gebühr2:    0.25000 % vom Kaufpreis                                   ║ │
│ ║    Gebühr3:       1.50 EUR                                               ║ │
│ ║  Dividende:       0.00 EUR                                               ║ │
│ ║ Beobachten: N            Strg-Enter oder Alt-S speichern, Esc = Abbruch  ║ │
│ ╚══════════════════════════════════════════════════════════════════════════╝ │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkmn
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeekk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
n_kkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkekkkkkkkkkkkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjkkk_n
nnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnn____________________________________________________________________________n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"EditForm", {CharKey(keys::kEnter), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C╔═════════════════════════════[Aktie ändern]═══════════════════════════════╗%│
│8║        WKN: 716460     Deutsche Wertpapierkennummer                      ║%│
│A║     Symbol: A          USA Symbol                                        ║%│
│ ║      Börse: F   F=Frankfurt, BE=Berlin, DFK=Fond, USA Werte leer lassen  ║ │
│ ║       Name: SAP AG                                                       ║ │
│ ║ Stückpreis:     100.00                                                   ║ │
│ ║    Währung: EUR für USA Werte USD                                        ║ │
│ ║      Datum: 26.09.2026 Kaufdatum                                         ║ │
└─║  Stückzahl:      10.00                                                   ║─┘
┌─║    Gebühr1:       0.00 EUR                                               ║─┐
│ ║    Gebühr2:    0.00000 % vom Kaufpreis                                   ║ │
│ ║    Gebühr3:       0.00 EUR                                               ║ │
│ ║  Dividende:       0.00 EUR                                               ║ │
│ ║ Beobachten: N            Strg-Enter oder Alt-S speichern, Esc = Abbruch  ║ │
│ ╚══════════════════════════════════════════════════════════════════════════╝ │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkmn
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeekk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
n_kkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnkkkkkkkkkkkkkkekkkkkkkkkkkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjkkk_n
nnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n
nnn____________________________________________________________________________n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"SellForm", {CharKey('a'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus   ╔══════════════════[Aktie-Verkaufen]═══════════════════╗00  -20.00%│
│           ║                                                      ║           │
│           ║        WKN: 716460                                   ║           │
│           ║       Name: SAP AG                                   ║           │
│           ║      Stück:      10.00                               ║           │
│           ║      Erlös:            EUR                           ║           │
└───────────║      Datum: 20.12.2002                               ║───────────┘
┌───────────║                                                      ║───────────┐
│       Name║                                                      ║           │
│  Kaufdatum║ Strg-Enter oder Alt-S speichern, Esc = Abbruch       ║           │
│           ╚══════════════════════════════════════════════════════╝    112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkmmmmmmmmmmmn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffff_____n
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkk_fffffffff_n
n___________kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnn________________________________________________________hhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"SplitForm", {CharKey('p'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus   ╔═══════════════════[Aktien-Split]═════════════════════╗00  -20.00%│
│           ║                                                      ║           │
│           ║ Aktien-Split Verhältnis eingeben:     zu             ║           │
│           ║ 3 zu 1 heisst 3 neue pro 1 vorhandene (Faktor = 4)   ║           │
│           ║ Eingabe mit Ctrl-Enter abschliessen, Abbruch mit Esc ║           │
│           ║                                                      ║           │
└───────────║                                                      ║───────────┘
┌───────────║                                                      ║───────────┐
│       Name║                                                      ║           │
│  Kaufdatum║                                                      ║           │
│           ╚══════════════════════════════════════════════════════╝    112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkmmmmmmmmmmmn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnkkkknnnkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffff_____n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffffffff_n
n___________kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnn________________________________________________________hhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"MoveHolding", {CharKey('v'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz  ╔════════════[Aktie verschieben]═════════════╗+200.00  +20.00%│
│A1 Minus        ║ 1 Standard                                 ║-200.00  -20.00%│
│                ║ 2                                          ║                │
│                ║ 3                                          ║                │
│                ║ 4                                          ║                │
│                ║ 5                                          ║                │
│                ║ 6                                          ║                │
└────────────────║ 7                                          ║────────────────┘
┌────────────────║ 8                                          ║────────────────┐
│       Name: SAP║ 9                                          ║                │
│  Kaufdatum: 26.║                                            ║00              │
│                ║ 1..9  verschieben Esc  abbrechen           ║ bis     112.00 │
│  Kursdatum: Fre╚════════════════════════════════════════════╝ am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkppppppppppppppppn
nnnnnnnnnnnnnnnnnkkjjkkkkkkkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_mmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_fffkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_ffffffffff_____n
nnnnnnnnnnnnn_fffkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffffffffff_n
n________________kkjjjjkkkkkkkkkkkkkkjjjkkkkkkkkkkkkkkkkkkkkkkk_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhh______________________________________________nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"DeleteHolding", {ExtKey(keys::kDel), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│                                                                              │
│                                                                              │
│             ╔═════════════════[Aktie löschen]══════════════════╗             │
│             ║                                                  ║             │
│             ║    Aktie »716460 SAP AG« löschen?  [J/N]         ║             │
└─────────────║                                                  ║─────────────┘
┌─────────────╚══════════════════════════════════════════════════╝─────────────┐
│       Name: SAP AG                                                           │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwnnnnnnnnnnnnnn
nnnnnnnnnnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnnnnnnnnn
nnnnnnnnnnnnnnwwwwwwwwwwwwvvvvvvvvvvvvvwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnnnnnnnnn
nnnnnnnnnnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnnnnnnnnn
nnnnnnnnnnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnnnnnnnnn
nnnnnnnnnnnnn_f____________________________________________________fffffff_____n
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_fffffffffffffffffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"ImportDialog", {CharKey('m'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│                                                                              │
│                                                                              │
│╔═══════════════════════════════[Importieren]════════════════════════════════╗│
│║ Dateiname:                                                                 ║│
│║                                                                            ║│
└║ Enter OK, Esc Abbruch                                                      ║┘
┌╚════════════════════════════════════════════════════════════════════════════╝┐
│       Name: SAP AG                                                           │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkn
nkkjjjjjjjjjjknnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnkk_
nkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_
nkkjjjjjkkkkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_
nkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_
nn______________________________________________________________________________
nnnnnnnnnnnnn_ffffffffff_nnnnnn_fff_nnnnnnnn_fff_nnnnnnn_fffffffffffffffffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"InfoWindow", {CharKey('i'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C          ╔════════════════════[Aktien-Info]═════════════════════╗00 -100.00%│
│840400 Alli║ Abweichung von Höchstkurs:     -4.35%     -50.00 EUR ║00  +20.00%│
│A1 Minus   ║ Abweichung von Tiefstkurs:    +10.00%    +100.00 EUR ║00  -20.00%│
│           ║ Differenz Hoch-Tiefstkurs:    +15.00%    +150.00 EUR ║           │
│           ║                                                      ║           │
│           ║ Aktie-Monats-Performance :     +5.77%     +60.00 EUR ║           │
│           ║ Aktie-Wochen-Performance :     +5.77%     +60.00 EUR ║           │
│           ║                                                      ║           │
└───────────║ Depot-Monats-Performance :     +0.87%     +30.00 EUR ║───────────┘
┌───────────║ Depot-Wochen-Performance :     +0.87%     +30.00 EUR ║───────────┐
│       Name║                                                      ║           │
│  Kaufdatum║ M Monatsübersicht, Esc zurück                        ║           │
│           ║                                                      ║    112.00 │
│  Kursdatum║                                                      ║19.12.2002 │
│ Handelsvol╚══════════════════════════════════════════════════════╝19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkmmmmmmmmmmmn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ppppppppppn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_mmmmmmmmmmn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffff_____n
nnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffffffff_n
n___________kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnn________________________________________________________ppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"MonthlyOverview", {CharKey('i'), CharKey('m'), kEsc, kEsc}, 2, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtung╔═══════════════[Monatsübersicht 2002]═════════════════╗00  -50.00%│
│C          ║ Januar       ±0.00%      ±0.00 EUR                   ║00 -100.00%│
│840400 Alli║ Februar      ±0.00%      ±0.00 EUR                   ║00  +20.00%│
│A1 Minus   ║ März         ±0.00%      ±0.00 EUR                   ║00  -20.00%│
│           ║ April        ±0.00%      ±0.00 EUR                   ║           │
│           ║ Mai          ±0.00%      ±0.00 EUR                   ║           │
│           ║ Juni         ±0.00%      ±0.00 EUR                   ║           │
│           ║ Juli         ±0.00%      ±0.00 EUR                   ║           │
│           ║ August       ±0.00%      ±0.00 EUR                   ║           │
└───────────║ September    ±0.00%      ±0.00 EUR                   ║───────────┘
┌───────────║ Oktober      ±0.00%      ±0.00 EUR                   ║───────────┐
│       Name║ November     ±0.00%      ±0.00 EUR                   ║           │
│  Kaufdatum║ Dezember     +0.87%     +30.00 EUR                   ║           │
│           ║ Jahresperf   +0.87%     +30.00 EUR                   ║    112.00 │
│  Kursdatum║                                                      ║19.12.2002 │
│ Handelsvol║ Weiter mit beliebiger Taste                          ║19.12.2002 │
│Kurs in EUR╚══════════════════════════════════════════════════════╝     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkbbbbbbbbbbbn
nnnnnnnnnnnnkkjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_mmmmmmmmmmn
nnnnnnnnnnnnkkjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ppppppppppn
nnnnnnnnnnnnkkjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_mmmmmmmmmmn
nnnnnnnnnnnnkkjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnn
nnnnnnnnnnnnkkjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffff_____n
nnnnnnnnnnnnkkjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_fffffffff_n
n___________kkjjjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhh_n
nnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ppppppppp_n
nnnnnnnnnnnnn________________________________________________________ppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"DepotWindow", {CharKey('d'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz  ╔═════════════[Depot auswählen]══════════════╗+200.00  +20.00%│
│A1 Minus        ║ 1 Standard                                 ║-200.00  -20.00%│
│                ║ 2                                          ║                │
│                ║ 3                                          ║                │
│                ║ 4                                          ║                │
│                ║ 5                                          ║                │
│                ║ 6                                          ║                │
└────────────────║ 7                                          ║────────────────┘
┌────────────────║ 8                                          ║────────────────┐
│       Name: SAP║ 9                                          ║                │
│  Kaufdatum: 26.║                                            ║00              │
│                ║ Enter ändern/eingeben  1..9 übernehmen     ║ bis     112.00 │
│  Kursdatum: Fre║ ↑↓    auswählen        Entf löschen        ║ am: 19.12.2002 │
│ Handelsvol: 1.2╚════════════════════════════════════════════╝ am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkppppppppppppppppn
nnnnnnnnnnnnnnnnnkkjjKKKKKKKKJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJjk_mmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_nnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_fffkkjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjk_ffffffffff_____n
nnnnnnnnnnnnn_fffkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffffffffff_n
n________________kkjjjjjkkkkkkkkkkkkkkkkkkjjjjkkkkkkkkkkkkkkkkk_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhkkjjkkkkkkkkkkkkkkkkkkkkkjjjjkkkkkkkkkkkkkkkkk_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhh______________________________________________nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"SortMenu", {CharKey('s'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│                                                                              │
│                       ╔═════[Aktien sortieren]══════╗                        │
│                       ║ WKN + Name                  ║                        │
│                       ║ Kaufdatum                   ║                        │
│                       ║ Vortagesänderung            ║                        │
└───────────────────────║ Gewinn in Prozent           ║────────────────────────┘
┌───────────────────────║ Esc - zurück                ║────────────────────────┐
│       Name: SAP AG    ╚═════════════════════════════╝                        │
│  Kaufdatum: 26.09.2026 Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnn_ffffffffffkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffffffffffffff_____n
nnnnnnnnnnnnn_ffffffffff_________________________________fffffffffffffffffffff_n
n________________________________________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhhhhhhhhhhhhhhh___nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"ExportMenu", {CharKey('e'), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00!  ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│             ╔═══════════════[Kurse exportieren]═══════════════╗              │
│             ║ ASCII Textfile                                  ║              │
│             ║ HTML File                                       ║              │
│             ║ Liste                                           ║              │
│             ║ Import File                                     ║              │
└─────────────║ Import File diskret (Stück=1, Kaufkurs=Kurs)    ║──────────────┘
┌─────────────║ CSV (z.B. StarCalc Import)                      ║──────────────┐
│       Name: ║ Tabelle mit Zahlen und Daten (xlsx)             ║              │
│  Kaufdatum: ║ Esc - zurück                                    ║              │
│             ╚═════════════════════════════════════════════════╝is     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhn
nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNPPPPPPPPNNNNNNPPPPPPPPPPPPPPPPPPPPn
nbbbbbbbbbbbbbbbbbbbbbbbbbnnbbbbbbnbbbbbbbbbnbbbbbbbbnbbbbnbbbbbbbbbbbbbbbbbbbbn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnddddddddddppppppppnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnppppppppnssssnppppppppppppppppppppn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnmmmmmmmmnnnnnnmmmmmmmmmmmmmmmmmmmmn
nnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffff_____n
nnnnnnnnnnnnn_kkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffffffff_n
n_____________kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n_hhhhhhhhhh_n
nnnnnnnnnnnnn_h___________________________________________________n_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhnnn_______________nnnnnnnnnnn_hhhhhhhhhh_nnn_hhhhhhhhhh_n
nnnnnnnnnnnnn_hhhhhhhhhhnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
nnnnnnnnnnnnn_ffffffffnnnnnnnnnnnnnnnnnn_nnnnnnnnnnn_hhhhhhhhhh_nnnnpppppppppp_n
n______________________________________________________________________________n
nnnnnnnnnnnnnnnnnnnnnpppppppppppppppppppnnnnnn_________________________________n
nnnnnnnnnnnnnnnnffffffffff_nnnnhhhhhhhhhh_nnnnnnnnmmmmmmmmmm_nnnnnnnn_mmmmmmmmnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)"},
    {"KeyHelp", {ExtKey(keys::kF1), kEsc}, 1, 80, 25,
     R"(┌[Fre, 20.12.2╔═══════════════[Tastaturbelegung]════════════════╗──────────────┐
│WKN Name     ║ ↑↓       Aktie auswählen                        ║n EUR  Gewinn%│
│716460 SAP AG║ Einfg    Aktie in's Depot aufnehmen             ║00.00  +10.00%│
│Beobachtungsp║ Entf     Aktie aus dem Depot löschen            ║50.00  -50.00%│
│C            ║ Enter    Aktie bearbeiten                       ║00.00 -100.00%│
│840400 Allian║ S        Aktien sortieren                       ║00.00  +20.00%│
│A1 Minus     ║ R        Kurse neu einlesen                     ║00.00  -20.00%│
│             ║ E        Kurse/Depot exportieren                ║              │
│             ║ D        Depot auswählen, anlegen, löschen      ║              │
│             ║ ←→       Voriges,nächstes Depot auswählen       ║              │
│             ║ V        Aktie in anderes Depot verschieben     ║              │
│             ║ K        Aktie in anderes Depot kopieren        ║              │
└─────────────║ Space    Diskret an/aus (Schalter)              ║──────────────┘
┌─────────────║ W        MyWGet.Cmd ausführen (online)          ║──────────────┐
│       Name: ║ N        Kursverlauf nachladen (online)         ║              │
│  Kaufdatum: ║ Q        Kursquellen anzeigen                   ║              │
│             ║ P        Aktien-Split                           ║is     112.00 │
│  Kursdatum: ║ I        Aktien-Info                            ║m: 19.12.2002 │
│ Handelsvol: ║ G        Chart der Aktie und des Depots         ║m: 19.12.2002 │
│Kurs in EUR: ║ M        Depot importieren                      ║der     +5.00 │
│      Depot: ║ Pos1     Kurse von heute anzeigen               ║der    +50.00 │
│             ║ PgUp/Dwn Ein Tag vor/zurück                     ║              │
│Veränderung V║ Alt-X    MyZintra v1.21 (19.12.2002) beenden    ║              │
│Depotwert Kau╚═════════════════════════════════════════════════╝nn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)",
     R"(neeeeeeeeeeeeekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnnnnnnnnnnnnn
nhhhhhhhhhhhhhkkjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_hhhhhhhhhhhhhn
nNNNNNNNNNNNNNkkjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_PPPPPPPPPPPPPn
nbbbbbbbbbbbbbkkjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_bbbbbbbbbbbbbn
nnnnnnnnnnnnnnkkjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_mmmmmmmmmmmmmn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_pppppppppppppn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_mmmmmmmmmmmmmn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffff_____n
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_ffffffffffff_n
n_____________kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n_hhhhhhhhhh_n
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n_hhhhhhhhhh_n
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_n_hhhhhhhhhh_n
nnnnnnnnnnnnn_kkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnpppppppppp_n
nnnnnnnnnnnnn_kkjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnpppppppppp_n
n_____________kkjjjjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk______________n
nnnnnnnnnnnnnnkkjjjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk______________n
nnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnn_mmmmmmmmnn
nnnnnnnnnnnnnnn___________________________________________________nnnnnnnnnnnnnn)"},
};

// Fixture without members of its own; it exists so that each test gets one Screen through
// GetParam(). Everything a case changes lives in local variables of the test body, so no clock,
// environment or setting kept there carries over from one screen to the next, and the cases can be
// run alone or in any order as far as this fixture is concerned.
class WholeScreen : public ::testing::TestWithParam<Screen> {};

// Runs the real main loop once from start to Alt-X and compares afterwards, using the pictures
// that the environment recorded at each wait for a key. The order of the steps matters: fix the
// time, build the environment, switch the colours, seed the holdings, set the configuration and
// the shown day, reload, queue the keys, run. A setting made after the reload or after the loop
// would come too late for the screen under test. When the checks run, the window has long been
// closed again, which is why they ask for a picture by its index.
TEST_P(WholeScreen, AsTheUserSeesIt) {
  // A reference is enough, because googletest keeps the parameter alive for the whole test. Its
  // pointers refer to string literals, which live as long as the program.
  const Screen& s = GetParam();
  // Fixes today as 4 January 2027, so that dates and ages on the screens do not drift with the day
  // of the run. The form for a purchase offers 04.01.2027 as its date, and the SAP holding bought
  // on 26.09.2026 shows 100 in the Tage column: 4 days left in September, 31, 30 and 31 for the
  // next three months and 4 in January. Being declared before env it is set up first and destroyed
  // last, so the environment never outlives the fixed time. Changing this date means changing
  // those expected texts.
  test::FakeClock clock{"2027-01-04 10:00:00"};
  // Builds the application on a terminal of the size the case asks for. The name differs for each
  // case, for instance "whole_BuyForm", because the names in the table are unique. The std::string
  // around the prefix is needed since s.name is a plain pointer, and two character pointers cannot
  // be joined with +.
  test::ScreenEnv env(std::string("whole_") + s.name, s.width, s.height);
  // Must happen before the main loop draws anything, because the role letters compared at the end
  // come from the colours in force at the time of drawing. With the ordinary colours, two roles
  // that happen to share a colour could not be told apart.
  env.UseRoleColours();
  // Puts in the five holdings that all the pictures show. Their columns can be checked by hand:
  // SAP was bought at 100.00 and stands at 110.00 after 105.00 the day before, so 10 pieces give
  // +100.00 and +10.00%, and the day's change is 5/105, or +4.76%. A1 Minus has 20 pieces bought
  // at 50.00 and now at 40.00, which gives -200.00 and -20.00%. The row named C has a price of
  // 0.00 and so shows the full loss of 10 times 30.00. A change to this seed touches nearly every
  // expected text.
  test::SeedKinds(env);
  // Days that decide how the Tage column is coloured. The holdings are 100, 10, 50, 400 and 1 days
  // old, so with 365 just the 400 of Allianz lies beyond the limit, and just that row carries the
  // letters ssss in the role maps. The value is set here so that the maps do not depend on
  // whatever the configuration holds otherwise.
  env.app.cfg.STEUERFREI = 365;
  // An amount in EUR, shown by BuyForm as 9.90. The three fees are set for every case, but their
  // effect is visible in BuyForm alone: EditForm shows the fees stored with the SAP holding, which
  // are all zero, and so proves that these defaults do not leak into an existing entry.
  env.app.cfg.GEBUEHR1 = 9.9;  // the purchase form's defaults
  // A percentage of the purchase price and not a fraction: BuyForm prints it as 0.25000 %, so a
  // purchase for 1000.00 would carry 2.50. It is shown with five decimals, unlike the two amounts
  // around it.
  env.app.cfg.GEBUEHR2 = 0.25;
  // Again an amount in EUR, shown as 1.50. The three fees have different values, so a form that
  // mixed up its fee fields would fail the comparison.
  env.app.cfg.GEBUEHR3 = 1.5;
  // The day whose prices are on display, deliberately different from the today of the clock, so
  // the pictures reveal which of the two a screen uses. The frame title, the Kursdatum line, the
  // date offered by SellForm and the year in the title of MonthlyOverview follow this day in 2002,
  // while BuyForm offers the date of the clock in 2027. It has to be set before the reload, so
  // that the reload already works with this day.
  env.app.pf.ShownDay = test::Friday();
  // Comes after the seed, the configuration and the shown day, so that the loaded depot reflects
  // all of them. The totals in the panel leave out the holding Beobachtungspost: the purchases are
  // 1000 + 300 + 1000 + 1000 = 3300.00, the present value is 1100 + 0 + 1200 + 800 = 3100.00, and
  // the difference of -200.00 is -6.06% of 3300. The change since the day before is +50.00 from
  // SAP and -40.00 from A1 Minus, so +10.00 on 3090.00, or +0.32%.
  ReloadDepot(env.app);
  // Queues all the input up front, in the order of the table, since the loop below does not return
  // between two keys and nothing could be typed while it runs. For the plain main screens the list
  // is empty and the program sees nothing but the Alt-X.
  for (Key k : s.keys) env.headless().PushKey(k);
  // Added behind the keys of the case, never before them, because it ends the main loop. It is
  // what lets MainLoop return, so every case needs it, and adding it here keeps it out of the
  // table. It also brings about one more wait for a key, which is the picture that MainScreen,
  // with index 0 and no keys, and MainScreenDiscreet, with index 1 and one key, compare.
  env.Keys({kAltX});
  // Returns after Alt-X has been read from the main screen. Along the way a picture is kept for
  // each key waited for: for BuyForm number 0 is the main screen, number 1 the open form and
  // number 2 the main screen again after Esc. If a window were to read one key more or less than
  // the case expects, the index would point to another screen and the comparison would fail.
  MainLoop(env.app);
  // EXPECT rather than ASSERT, so that a difference in the characters does not hide one in the
  // colours: both pictures are compared in every run. If the text alone fails, a label, number or
  // position has changed; if the roles alone fail, the same characters are drawn in other colours.
  EXPECT_EQ(env.ShownText(s.shownAtKey), s.text);
  EXPECT_EQ(env.ShownRoles(s.shownAtKey), s.roles);
}

// Makes one test out of each row of kScreens, so a new screen needs nothing but a new row there.
// The function passed last takes the test's suffix from the name field; without it googletest
// would number the rows, and BuyForm would be called 4 and change its name whenever a row is put
// in before it. The full name is then Screens/WholeScreen.AsTheUserSeesIt/BuyForm, which can be
// given to --gtest_filter to run a single screen.
INSTANTIATE_TEST_SUITE_P(Screens, WholeScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zintra
