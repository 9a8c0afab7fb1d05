/*
 * Lists the keys of the main screen with their effects, from one fixed table. A screen with enough
 * rows gets the whole table in one window; a lower one gets it in pages within a single window,
 * and a key press leads from each page to the next and closes the last.
 */
#include "ui/key_help.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/version.h"
#include "ui/session.h"

namespace zintra {

namespace {

struct HelpLine {
  const char* key;
  std::string text;
};

// Shown in this order; the line count follows from the table. Some literals are split after an
// escape such as \x84 because a following c would be read as another hex digit.
const HelpLine kKeyHelp[] = {
    {"\x18\x19", "Aktie ausw\x84hlen"},
    {"Einfg", "Aktie in's Depot aufnehmen"},
    {"Entf", "Aktie aus dem Depot l\x94schen"},
    {"Enter", "Aktie bearbeiten"},
    {"S", "Aktien sortieren"},
    {"R", "Kurse neu einlesen"},
    {"E", "Kurse/Depot exportieren"},
    {"D", "Depot ausw\x84hlen, anlegen, l\x94schen"},
    {"\x1B\x1A", "Voriges,n\x84" "chstes Depot ausw\x84hlen"},
    {"V", "Aktie in anderes Depot verschieben"},
    {"K", "Aktie in anderes Depot kopieren"},
    {"Space", "Diskret an/aus (Schalter)"},
    {"W", "MyWGet.Cmd ausf\x81hren (online)"},
    {"N", "Kursverlauf nachladen (online)"},
    {"Q", "Kursquellen anzeigen"},
    {"P", "Aktien-Split"},
    {"I", "Aktien-Info"},
    {"G", "Chart der Aktie und des Depots"},
    {"M", "Depot importieren"},
    {"Pos1", "Kurse von heute anzeigen"},
    {"PgUp/Dwn", "Ein Tag vor/zur\x81" "ck"},
    {"Alt-X", std::string(kBanner) + " beenden"},
};
constexpr int kKeyHelpLines = static_cast<int>(std::size(kKeyHelp));

// The text starts 9 columns after the key, so a key name may have 8 characters and still leave a
// blank, as PgUp/Dwn does.
void WriteHelpLine(Session& app, int row, const HelpLine& line) {
  app.con.WriteAt(2, row, line.key, app.cfg.COLORKAUFENHI);
  app.con.WriteAt(11, row, line.text, app.cfg.COLORKAUFEN);
}

}  // namespace

void ShowKeyHelp(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const int screenRows = con.ScreenHeight();
  // The 22 lines need a screen of 25 rows; with 24 the paged form is used.
  if (screenRows >= kKeyHelpLines + 3) {
    con.OpenCenteredWindow(50, kKeyHelpLines + 1, 0, cfg.COLORKAUFEN, "[Tastaturbelegung]");
    for (int i = 0; i < kKeyHelpLines; ++i) WriteHelpLine(app, i + 1, kKeyHelp[i]);
    con.WaitKey();
    con.CloseWindow();
    return;
  }
  // Too few rows for all lines: pages below the top row, each ending in the prompt.
  const int height = screenRows - 3;
  // On 24 rows the height is 21 and a page holds 19 lines, so the 22 lines make pages of 19 and 3.
  const int perPage = height - 2;
  con.OpenCenteredWindow(50, height, 2, cfg.COLORKAUFEN, "[Tastaturbelegung]");
  for (int start = 0; start < kKeyHelpLines; start += perPage) {
    // The last page may be shorter and would leave lines of the page before standing.
    con.ClrScr();
    for (int i = start; i < std::min(start + perPage, kKeyHelpLines); ++i)
      WriteHelpLine(app, i - start + 1, kKeyHelp[i]);
    con.WriteCentered(perPage + 1, "Weiter mit beliebiger Taste", cfg.COLORKAUFENHI);
    con.WaitKey();
  }
  con.CloseWindow();
}

}  // namespace zintra
