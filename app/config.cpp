#include "app/config.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "base/cp850.h"
#include "base/exit_program.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/version.h"
#include "app/early_options.h"
#include "base/program_dir.h"
#include "console/screen.h"

namespace zintra {

namespace {

constexpr size_t kMaxLine = 255;
constexpr uint8_t kMessageColor = 0x0F;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string WithSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// A file the settings name is missing: the message, and reading stops.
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

using Setter = std::function<void(TConfig&, const std::string&)>;
struct KeyRule {
  const char* text;
  Setter set;
};

Setter Text(std::string TConfig::*field) {
  return [field](TConfig& c, const std::string& v) { c.*field = Cut(v, kMaxLine); };
}

Setter Color(uint8_t TConfig::*field) {
  return [field](TConfig& c, const std::string& v) { SetColor(c.*field, v); };
}

const std::vector<KeyRule>& KeyTable() {
  static const std::vector<KeyRule> table = {
      {"KURSEFILE ", Text(&TConfig::KURSEFILE)},
      {"WGETOPTIONS ", Text(&TConfig::WGETOPTIONS)},
      {"NETSCAPE ",
       [](TConfig& c, const std::string& v) {
         c.NETSCAPE = WithSlash(Cut(v, kMaxLine));
         if (!FileExists(c.NETSCAPE + "netscape.exe"))
           throw FileCheckFailed{"Datei nicht gefunden: " + c.NETSCAPE + "netscape.exe"};
       }},
      {"BOOKMARKS ",
       [](TConfig& c, const std::string& v) {
         std::error_code ec;
         auto full = std::filesystem::absolute(v, ec);
         c.BOOKMARKS = Cut(ec ? v : full.lexically_normal().string(), kMaxLine);
         if (!FileExists(c.BOOKMARKS))
           throw FileCheckFailed{"Bookmark Datei nicht gefunden: " + c.BOOKMARKS};
       }},
      {"ZINTRAPFAD ",
       [](TConfig& c, const std::string& v) {
         c.ZINTRAPFAD = WithSlash(Cut(v, kMaxLine));
         if (!FileExists(c.ZINTRAPFAD + "zintra.exe"))
           throw FileCheckFailed{"ZintraPfad nicht gefunden: " + c.ZINTRAPFAD};
       }},
      {"WAEHRUNG ", [](TConfig& c, const std::string& v) { c.WAEHRUNG = Cut(v, 3); }},
      {"WGETPATHOS2 ",
       [](TConfig& c, const std::string& v) {
         c.WGETPATHOS2 = Cut(v, kMaxLine);
         if (!FileExists(c.WGETPATHOS2))
           throw FileCheckFailed{"Datei nicht gefunden: " + c.WGETPATHOS2};
       }},
      {"WGETPATHW32 ", [](TConfig&, const std::string&) {}},
      {"WGETSET ", Text(&TConfig::WGETSET)},
      {"WGETLOESCHEN ", [](TConfig& c, const std::string& v) { SetFlag(c.WGETLOESCHEN, v); }},
      {"KURSELOESCHEN ", [](TConfig& c, const std::string& v) { SetFlag(c.KURSELOESCHEN, v); }},
      {"KOMMAFEHLER ",
       [](TConfig& c, const std::string& v) {
         long long n;
         c.KOMMAFEHLER = StrToInt(v, n) && n >= 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
       }},
      {"DISKRET ", [](TConfig& c, const std::string& v) { SetFlag(c.DISKRET, v); }},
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
      {"MYUSER ", Text(&TConfig::MYUSER)},
      {"MYHOST ", Text(&TConfig::MYHOST)},
      {"MYPASSWORD",
       [](TConfig& c, const std::string& v) {
         c.MYPASSWORD = Cut(v, kMaxLine);
         c.PasswordGiven = true;
       }},
      {"MYDB ", Text(&TConfig::MYDB)},
      {"MYPORT ",
       [](TConfig& c, const std::string& v) {
         long long n;
         if (StrToInt(v, n) && n >= 1 && n <= 65535) c.MYPORT = static_cast<int32_t>(n);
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

}  // namespace

void ReadConfigFile(TConfig& cfg, Console& con) {
  bool noWget = cfg.NoWget;
  cfg = TConfig{};
  cfg.NoWget = noWget;

  const std::string path = ProgramDir() + "MyZintra.Cfg";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    int e = errno;
    con.PrintLine("Kann \xAF" + path + "\xAE nicht \x94" "ffnen.", 0x0C);
    con.PrintLine(OsMessage(e) + "-> fataler Fehler, " + kBanner + " wird abgebrochen!", 0x07);
    // Where it looked, and where an installed copy keeps its example.
    con.PrintLine(ProgramDirLine(), 0x07);
    if (const std::string example = InstalledDataFile("MyZintra.Cfg.example"); !example.empty())
      con.PrintLine("Beispiel: " + Utf8ToCp850IfUtf8(example), 0x07);
    WriteLog("ReadConfigFile rc:" + std::to_string(e) + " - " + OsMessage(e));
    con.ErrorBeep();
    throw ExitProgram{2001};
  }

  std::optional<std::string> failed;
  std::string raw;
  int lineNo = 0;
  while (!failed && std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = Trim(StripComment(Cut(Utf8ToCp850IfUtf8(raw), kMaxLine)));
    if (line.empty() || line[0] == ';') continue;

    const std::string upper = AsciiUpper(line);
    const KeyRule* rule = nullptr;
    for (const auto& r : KeyTable()) {
      if (upper.rfind(r.text, 0) == 0) {
        rule = &r;
        break;
      }
    }
    if (!rule) {
      std::string msg = "Unknown token: \xAF" + line + "\xAE in file \xAFMyZintra.Cfg\xAE line " +
                        std::to_string(lineNo);
      con.PrintLine(msg, kMessageColor);
      WriteLog(msg);
      con.ErrorBeep();
      con.WaitKey();
      continue;
    }
    std::string value = Trim(line.substr(std::string_view(rule->text).size()));
    try {
      rule->set(cfg, value);
    } catch (const FileCheckFailed& f) {
      con.PrintLine(f.message, kMessageColor);
      failed = f.message;
    }
  }
  in.close();
  if (cfg.ZINTRAPFAD.empty()) cfg.ZINTRAPFAD = ProgramDir();
  if (failed) {
    con.PrintLine(std::string("-> terminating ") + kBanner, 0x07);
    con.ErrorBeep();
    throw ExitProgram{2000};
  }
}

}  // namespace zintra
