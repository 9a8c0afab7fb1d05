#include "app/config.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "base/cp850.h"
#include "base/exit_codes.h"
#include "base/exit_program.h"
#include "base/text_file.h"
#include "base/utf8.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/version.h"
#include "app/early_options.h"
#include "base/program_dir.h"
#include "console/screen.h"
#include "quotes/shell_quote.h"

namespace zintra {

namespace {

constexpr size_t kMaxLine = 255;
// More unknown lines than this, or a NUL byte: the file is no settings file
// (a key wait for each of its lines would never end).
constexpr int kMaxUnknownLines = 20;
constexpr size_t kMaxShownKey = 40;
constexpr uint8_t kMessageColor = 0x0F;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string WithSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// A file the settings name is missing, or a value that is refused: the
// message, and reading stops.
struct FileCheckFailed {
  std::string message;
};

void SetFlag(bool& field, const std::string& v) { field = v == "1"; }

void SetColor(uint8_t& field, const std::string& v) {
  long long n;
  if (StrToInt(v, n) && n >= 0 && n <= 255) field = static_cast<uint8_t>(n);
}

void SetSeparator(char& field, const std::string& v) {
  if (v.size() >= 2) field = v[1];
}

// A path in a message on the screen.
std::string Shown(const std::string& bytes) { return Utf8ToCp850IfUtf8(bytes); }

using Setter = std::function<void(TConfig&, const std::string&)>;
// What a setter gets: the value as the program's CP850 text, or as the
// characters the user wrote in UTF-8 (a UTF-8 file's bytes as they stand, a
// CP850 file's text converted once), which paths, program names, shell text
// and the account go to the system as.
enum class ValueForm { Cp850, AsWritten };
constexpr ValueForm kAsWritten = ValueForm::AsWritten;
struct KeyRule {
  const char* text;
  Setter set;
  ValueForm form = ValueForm::Cp850;
};

// The line holds at most 255 characters, so the value does too.
Setter Text(std::string TConfig::*field) {
  return [field](TConfig& c, const std::string& v) { c.*field = v; };
}

Setter Color(uint8_t TConfig::*field) {
  return [field](TConfig& c, const std::string& v) { SetColor(c.*field, v); };
}

const std::vector<KeyRule>& KeyTable() {
  static const std::vector<KeyRule> table = {
      {"KURSEFILE ", Text(&TConfig::KURSEFILE), kAsWritten},
      {"WGETOPTIONS ",
       [](TConfig& c, const std::string& v) {
         // Shell text of the user's own, put into every download line: a
         // comment after a quoted value goes as after any other value, and
         // what would end the line's command or start another is refused.
         c.WGETOPTIONS = Trim(CutShellComment(v));
         if (!IsPlainShellWords(c.WGETOPTIONS))
           throw FileCheckFailed{
               "WGETOPTIONS abgelehnt: ; | & ( ) < > ` $( # oder offene Anf\x81hrungszeichen "
               "geh\x94ren in eine wgetrc (wget --config=Datei)"};
       },
       kAsWritten},
      {"NETSCAPE ",
       [](TConfig& c, const std::string& v) {
         c.NETSCAPE = WithSlash(v);
         if (!FileExists(c.NETSCAPE + "netscape.exe"))
           throw FileCheckFailed{"Datei nicht gefunden: " + Shown(c.NETSCAPE) + "netscape.exe"};
       },
       kAsWritten},
      {"BOOKMARKS ",
       [](TConfig& c, const std::string& v) {
         std::error_code ec;
         auto full = std::filesystem::absolute(v, ec);
         c.BOOKMARKS = ec ? v : full.lexically_normal().string();
         if (!FileExists(c.BOOKMARKS))
           throw FileCheckFailed{"Bookmark Datei nicht gefunden: " + Shown(c.BOOKMARKS)};
       },
       kAsWritten},
      {"ZINTRAPFAD ",
       [](TConfig& c, const std::string& v) {
         c.ZINTRAPFAD = WithSlash(v);
         if (!FileExists(c.ZINTRAPFAD + "zintra.exe"))
           throw FileCheckFailed{"ZintraPfad nicht gefunden: " + Shown(c.ZINTRAPFAD)};
       },
       kAsWritten},
      {"WAEHRUNG ", [](TConfig& c, const std::string& v) { c.WAEHRUNG = Cut(v, 3); }},
      {"WGETPATHOS2 ",
       [](TConfig& c, const std::string& v) {
         c.WGETPATHOS2 = v;
         if (!FileExists(c.WGETPATHOS2))
           throw FileCheckFailed{"Datei nicht gefunden: " + Shown(c.WGETPATHOS2)};
       },
       kAsWritten},
      {"WGETPATHW32 ", [](TConfig&, const std::string&) {}},
      {"WGETSET ", Text(&TConfig::WGETSET), kAsWritten},
      {"WGETLOESCHEN ", [](TConfig& c, const std::string& v) { SetFlag(c.WGETLOESCHEN, v); }},
      {"KURSELOESCHEN ", [](TConfig& c, const std::string& v) { SetFlag(c.KURSELOESCHEN, v); }},
      {"KOMMAFEHLER ",
       [](TConfig& c, const std::string& v) {
         long long n;
         c.KOMMAFEHLER = StrToInt(v, n) && n >= 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
       }},
      {"DISKRET ", [](TConfig& c, const std::string& v) { SetFlag(c.DISKRET, v); }},
      {"SPARKLINE ", [](TConfig& c, const std::string& v) { c.SPARKLINE = AsciiUpper(v) == "JA" || v == "1"; }},
      {"ADDCHART ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n) && n >= INT32_MIN && n <= INT32_MAX) c.ADDCHART = static_cast<int32_t>(n);
       }},
      {"SEPGER ", [](TConfig& c, const std::string& v) { SetSeparator(c.SEPGER, v); }},
      {"SEPUSA ", [](TConfig& c, const std::string& v) { SetSeparator(c.SEPUSA, v); }},
      {"DECIMALGER ", [](TConfig& c, const std::string& v) { SetSeparator(c.DECIMALGER, v); }},
      {"DECIMALUSA ", [](TConfig& c, const std::string& v) { SetSeparator(c.DECIMALUSA, v); }},
      {"MYFLUSH ", [](TConfig& c, const std::string& v) { c.MYFLUSH = v == "J"; }},
      {"GEBUEHR1 ",
       [](TConfig& c, const std::string& v) {
         if (auto r = StrToReal(v); r.ok) c.GEBUEHR1 = r.value;
       }},
      {"GEBUEHR2 ", [](TConfig& c, const std::string& v) { c.GEBUEHR2 = StrToReal(v).value; }},
      {"GEBUEHR3 ", [](TConfig& c, const std::string& v) { c.GEBUEHR3 = StrToReal(v).value; }},
      {"SORTIEREN ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n)) c.SORTIEREN = n >= 1 && n <= 4 ? static_cast<int32_t>(n) : 1;
       }},
      {"COLORNORMAL ", Color(&TConfig::COLORNORMAL)},
      {"COLORNORMALHI ", Color(&TConfig::COLORNORMALHI)},
      {"COLORPLUS ", Color(&TConfig::COLORPLUS)},
      {"COLORMINUS ", Color(&TConfig::COLORMINUS)},
      {"COLORFIX ", Color(&TConfig::COLORFIX)},
      {"COLORKAUFEN ", Color(&TConfig::COLORKAUFEN)},
      {"COLORKAUFENHI ", Color(&TConfig::COLORKAUFENHI)},
      {"COLORBEOBACHTEN ", Color(&TConfig::COLORBEOBACHTEN)},
      {"COLORINVERS ", Color(&TConfig::COLORINVERS)},
      {"COLORWARN ", Color(&TConfig::COLORWARN)},
      {"COLORWARNHI ", Color(&TConfig::COLORWARNHI)},
      {"COLORSTEUERFREI ", Color(&TConfig::COLORSTEUERFREI)},
      {"COLORKURSDATUM ", Color(&TConfig::COLORKURSDATUM)},
      {"COLORKOMMA ", Color(&TConfig::COLORKOMMA)},
      {"STEUERFREI ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n) && n >= 0 && n <= INT32_MAX) c.STEUERFREI = static_cast<int32_t>(n);
       }},
      {"MYUSER ", Text(&TConfig::MYUSER), kAsWritten},
      {"MYHOST ", Text(&TConfig::MYHOST), kAsWritten},
      {"MYPASSWORD",
       [](TConfig& c, const std::string& v) {
         c.MYPASSWORD = v;
         c.PasswordGiven = true;
       },
       kAsWritten},
      {"MYDB ", Text(&TConfig::MYDB), kAsWritten},
      {"MYPORT ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n) && n >= 1 && n <= 65535) c.MYPORT = static_cast<int32_t>(n);
       }},
      {"MYTLS ",
       [](TConfig& c, const std::string& v) {
         const std::string mode = AsciiUpper(v);
         if (mode == "PRUEFEN")
           c.MYTLS = TlsMode::Pruefen;
         else if (mode == "OHNE-PRUEFUNG")
           c.MYTLS = TlsMode::OhnePruefung;
         else if (mode == "AUS")
           c.MYTLS = TlsMode::Aus;
         else
           throw FileCheckFailed{"MYTLS abgelehnt: pruefen, ohne-pruefung oder aus"};
       }},
      {"MYTLSCA ",
       [](TConfig& c, const std::string& v) {
         c.MYTLSCA = v;
         if (!FileExists(c.MYTLSCA)) throw FileCheckFailed{"Datei nicht gefunden: " + Shown(c.MYTLSCA)};
       },
       kAsWritten},
      {"MYTIMEOUT ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n) && n >= 1 && n <= 3600) c.MYTIMEOUT = static_cast<int32_t>(n);
       }},
      {"ZEICHENSATZ ",
       [](TConfig& c, const std::string& v) {
         c.ZEICHENSATZ = AsciiUpper(v) == "CP850" ? Zeichensatz::Cp850 : Zeichensatz::Utf8;
       }},
      {"CSVFORM ",
       [](TConfig& c, const std::string& v) {
         c.CSVFORM = AsciiUpper(v) == "DEUTSCH" ? CsvForm::Deutsch : CsvForm::Englisch;
       }},
  };
  return table;
}

// The line without its comment: everything from the first ";" on, unless a
// double quote stands before that ";".
std::string StripComment(const std::string& line) {
  size_t semi = line.find(';');
  if (semi == std::string::npos) return line;
  size_t quote = line.find('"');
  if (quote != std::string::npos && quote < semi) return line;
  return line.substr(0, semi);
}

// The first max characters of a line in the file's own character set.
std::string CutLine(const std::string& raw, size_t max, bool utf8) {
  if (!utf8) return Cut(raw, max);
  size_t pos = 0, n = 0;
  char32_t cp;
  for (size_t count = 0; pos < raw.size() && count < max; pos += n, ++count)
    DecodeUtf8(raw, pos, cp, n);
  return raw.substr(0, pos);
}

// The first rule whose key text begins the upper-cased line, or none.
const KeyRule* FindRule(const std::string& upper) {
  for (const auto& r : KeyTable())
    if (upper.rfind(r.text, 0) == 0) return &r;
  return nullptr;
}

// A line's text once its comment and outer blanks are gone; empty for a line to skip.
std::string SettingText(const std::string& line) {
  std::string text = Trim(StripComment(line));
  return text.empty() || text[0] == ';' ? std::string() : text;
}

// A file of random bytes must not ask for a key per line: NUL bytes or
// many lines that are no setting tell it apart before anything is shown.
bool LooksLikeSettings(std::string_view body) {
  if (body.find('\0') != std::string::npos) return false;
  int unknown = 0;
  for (const std::string& raw : SplitLines(body)) {
    const std::string text = SettingText(Cut(raw, kMaxLine));
    if (!text.empty() && !FindRule(AsciiUpper(text)) && ++unknown > kMaxUnknownLines) return false;
  }
  return true;
}

// The key of an unknown line as it is shown and logged: its first word
// only, never the value (a mistyped password key).
std::string UnknownKey(const std::string& line) {
  return VisibleControls(Cut(line.substr(0, line.find(' ')), kMaxShownKey));
}

// "Kann »path« nicht öffnen." with the system's text for e, where the
// program looked, and where an installed copy keeps its example; code 2001.
[[noreturn]] void CannotOpen(Console& con, const std::string& path, int e) {
  con.PrintLine(VisibleControls("Kann \xAF" + Shown(path) + "\xAE nicht \x94" "ffnen."), 0x0C);
  con.PrintLine(OsMessage(e) + "-> fataler Fehler, " + kBanner + " wird abgebrochen!", 0x07);
  con.PrintLine(ProgramDirLine(), 0x07);
  if (const std::string example = InstalledDataFile("MyZintra.Cfg.example"); !example.empty())
    con.PrintLine("Beispiel: " + Utf8ToCp850IfUtf8(example), 0x07);
  LogOsError("ReadConfigFile", e);
  con.ErrorBeep();
  throw ExitProgram{kExitNoSettingsFile};
}

}  // namespace

void ReadConfigFile(TConfig& cfg, Console& con) {
  bool noWget = cfg.NoWget;
  cfg = TConfig{};
  cfg.NoWget = noWget;

  const std::string path = ProgramDir() + "MyZintra.Cfg";
  // A directory opens as an empty file, a FIFO hangs the start.
  if (struct stat st; stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    CannotOpen(con, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  std::ifstream in(path, std::ios::binary);
  if (!in) CannotOpen(con, path, errno);

  // The file may be UTF-8 or CP850. Its lines are taken apart in their own
  // bytes (every character of the syntax is ASCII), so that a value for the
  // system keeps exactly the bytes that were written.
  std::ostringstream whole;
  whole << in.rdbuf();
  in.close();
  const std::string bytes = whole.str();
  const FileText file = ClassifyFileText(bytes);
  if (!LooksLikeSettings(file.body)) {
    const std::string msg = "Keine g\x81ltige Einstellungsdatei: " + Shown(path);
    con.PrintLine(VisibleControls(msg), kMessageColor);
    WriteLog(msg);
    con.ErrorBeep();
    cfg.ZINTRAPFAD = ProgramDir();  // as after any other end with 2000
    throw ExitProgram{kExitBadSettings};
  }
  std::optional<std::string> failed;
  int lineNo = 0;
  for (const std::string& raw : SplitLines(file.body)) {
    if (failed) break;
    ++lineNo;
    const std::string written = SettingText(CutLine(raw, kMaxLine, file.utf8));
    const std::string line = file.utf8 ? Utf8ToCp850IfUtf8(written) : written;
    const std::string forSystem = file.utf8 ? written : Cp850ToUtf8(written);
    if (line.empty()) continue;

    const KeyRule* rule = FindRule(AsciiUpper(line));
    if (!rule) {
      // The key alone, on the terminal as in the log: the line may be a
      // mistyped password key with the password after it.
      const std::string text = "Unknown token: \xAF" + UnknownKey(line) +
                               "\xAE in file \xAFMyZintra.Cfg\xAE line " + std::to_string(lineNo);
      con.PrintLine(text, kMessageColor);
      WriteLog(text);
      con.ErrorBeep();
      // Alt-X meant the program: it ends here, nothing is open yet.
      if (con.WaitKey().isExt(keys::kAltX)) throw ExitProgram{kExitNormal};
      continue;
    }
    const size_t keyLength = std::string_view(rule->text).size();
    const std::string value =
        Trim((rule->form == ValueForm::AsWritten ? forSystem : line).substr(keyLength));
    try {
      rule->set(cfg, value);
    } catch (const FileCheckFailed& f) {
      con.PrintLine(VisibleControls(f.message), kMessageColor);
      failed = f.message;
    }
  }
  if (cfg.ZINTRAPFAD.empty()) cfg.ZINTRAPFAD = ProgramDir();
  if (failed) {
    con.PrintLine(std::string("-> terminating ") + kBanner, 0x07);
    con.ErrorBeep();
    throw ExitProgram{kExitBadSettings};
  }
}

}  // namespace zintra
