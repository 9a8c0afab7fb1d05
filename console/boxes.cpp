#include "console/boxes.h"

#include "console/cp850.h"

namespace zintra {
namespace {

constexpr const char* kAnyKey = "Weiter mit beliebiger Taste";
constexpr const char* kMenuEscEntry = "E^s^c^ - zur\x81" "ck";

}  // namespace

void StatusMessage(Console& con, const TConfig& cfg, std::string_view message) {
  con.OpenCenteredWindow(75, 4, 0, cfg.COLORWARN, "");
  con.WriteCentered(2, message, cfg.COLORWARN);
  con.PauseMessage();
  con.CloseWindow();
}

void SavedMessage(Console& con, const TConfig& cfg, std::string_view fileName) {
  StatusMessage(con, cfg, "Datei \xAF" + std::string(fileName) + "\xAE gespeichert");
}

void ErrorBox(Console& con, const TConfig& cfg, const ErrorBoxLayout& layout) {
  con.OpenCenteredWindow(layout.width, layout.height, 0, cfg.COLORWARN, layout.title);
  for (const BoxText& t : layout.texts) {
    uint8_t attr = t.hi ? cfg.COLORWARNHI : cfg.COLORWARN;
    if (t.wrap) {
      con.GotoXY(t.x, t.y);
      con.SetTextColor(attr);
      con.Write(t.text);
      con.SetTextColor(cfg.COLORWARN);
    } else if (t.x == 0) {
      con.WriteCentered(t.y, t.text, attr);
    } else {
      con.WriteAt(t.x, t.y, t.text, attr);
    }
  }
  if (layout.prompt)
    con.WriteCentered(layout.height - 1, kAnyKey, layout.promptHi ? cfg.COLORWARNHI : cfg.COLORWARN);
  if (layout.beep) con.ErrorBeep();
  con.WaitKey();
  con.CloseWindow();
}

uint8_t ReadChoice(Console& con, std::string_view accepted, bool discardTypeAhead) {
  for (;;) {
    Key key = con.ReadKey();
    if (discardTypeAhead) con.DiscardTypeAhead();
    if (key.extended()) continue;
    auto c = static_cast<uint8_t>(AsciiUpper(static_cast<char>(key.ch)));
    if (accepted.find(static_cast<char>(c)) != std::string_view::npos) return c;
  }
}

bool Confirm(Console& con, const TConfig& cfg, int width, int height, std::string_view title, int x, int y,
             std::string_view before, std::string_view name, std::string_view after) {
  con.OpenCenteredWindow(width, height, 0, cfg.COLORWARN, title);
  con.WriteAt(x, y, before, cfg.COLORWARN);
  x += static_cast<int>(before.size());
  con.WriteAt(x, y, name, cfg.COLORWARNHI);
  x += static_cast<int>(name.size());
  con.WriteAt(x, y, after, cfg.COLORWARN);
  uint8_t answer = ReadChoice(con, "JN\x1B", true);
  con.CloseWindow();
  return answer == 'J';
}

uint8_t HotLetter(std::string_view entry) {
  size_t at = entry.find('^');
  if (at == 0 || at == std::string_view::npos) return 0;
  return static_cast<uint8_t>(AsciiUpper(entry[at - 1]));
}

uint8_t Menu(Console& con, const TConfig& cfg, int width, int height, std::string_view title,
             const std::vector<std::string>& entries) {
  con.OpenCenteredWindow(width, height, 0, cfg.COLORKAUFEN, title);
  con.SetTextColor(cfg.COLORKAUFEN);
  std::string accepted = "\x1B";
  int row = 1;
  for (const std::string& entry : entries) {
    con.WriteHot(2, row++, entry, cfg.COLORKAUFENHI);
    if (uint8_t hot = HotLetter(entry)) accepted += static_cast<char>(hot);
  }
  con.WriteHot(2, row, kMenuEscEntry, cfg.COLORKAUFENHI);
  return ReadChoice(con, accepted);
}

}  // namespace zintra
