/*
 * Fetches one quote for one key straight from a named source and prints what came back, field by
 * field. The arguments become a holding, RequestFrom turns it into a URL with headers, Fetch runs
 * wget on it in a temporary directory, and the body goes to the factor reader or the quote reader.
 * Both the good and the bad outcome leave through End, which prints a last line and throws
 * ExitProgram, so the caller must let that exception pass. Console text is CP850, hence the
 * conversions before printing and the hex escapes in literals.
 */
#include "app/source_self_test.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/config.h"
#include "base/child_process.h"
#include "base/cp850.h"
#include "base/dates.h"
#include "base/exit_program.h"
#include "base/numbers.h"
#include "base/program_dir.h"
#include "base/text.h"
#include "base/text_file.h"
#include "console/screen.h"
#include "portfolio/settings.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_sources.h"
#include "quotes/shell_quote.h"
#include "quotes/source_answers.h"
#include "quotes/source_keys.h"
#include "quotes/source_requests.h"
#include "quotes/source_results.h"
#include "base/exit_codes.h"

namespace zintra {

namespace {

constexpr uint8_t kPlainColor = 0x07;
constexpr int kValid = kExitNormal;
constexpr int kInvalid = kExitSourceInvalid;
constexpr auto kFetchTimeout = std::chrono::seconds(90);
constexpr size_t kMaxBody = 4 << 20;

// Throws instead of calling exit, so destructors run on the way out. Because it cannot return, a
// check such as the one for an unknown source needs no else branch.
[[noreturn]] void End(Console& con, const std::string& line, int code) {
  con.PrintLine(line, kPlainColor);
  throw ExitProgram{code};
}

// "SAP.DE" is Symbol SAP on Boerse DE; the WKN stands for the key's first
// part, so that the key finds its [ZUORDNUNG] line.
TAktie HoldingOfKey(const std::string& key, const std::string& waehrung) {
  TAktie a;
  // The last dot splits the key: "BRK.B.DE" gives Symbol "BRK.B" and Boerse "DE".
  size_t dot = key.rfind('.');
  // The part after the dot counts as Boerse only when both sides are non-empty and it fits
  // kLenBoerse. "SAP." and ".DE" therefore stay whole as the Symbol, with Boerse left as it was.
  bool withBoerse =
      dot != std::string::npos && dot > 0 && key.size() - dot - 1 <= kLenBoerse && dot + 1 < key.size();
  a.Symbol = withBoerse ? key.substr(0, dot) : key;
  a.WKN = a.Symbol;
  if (withBoerse) a.Boerse = key.substr(dot + 1);
  a.Waehrung = waehrung;
  return a;
}

// One DEVISEN rule naming the source is enough, even if other rules list it too. The result
// decides how the holding is built and which reader gets the answer.
bool IsFactorSource(const QuoteSources& qs, const std::string& name) {
  for (const auto& r : qs.rules)
    if (r.match == "DEVISEN")
      for (const auto& s : r.sources)
        if (s == name) return true;
  return false;
}

// ran says only that the child was started; whether the server answered is told by status.
struct Fetched {
  bool ran = false;
  int status = 0;  // 0: no HTTP answer
  std::string body;
  std::string lastLine;  // wget's last word on it
};

// wget's last line, without the "wget: " it may start with.
std::string LastLine(const std::vector<std::string>& log) {
  // Searches upward past blank lines, so a log ending in empty lines still yields a message; an
  // empty log gives "".
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    std::string t = Trim(*it);
    if (t.rfind("wget: ", 0) == 0) t.erase(0, 6);
    if (!t.empty()) return t;
  }
  return "";
}

// The request through wget, as the command file runs it: the settings'
// WGETOPTIONS, the source's headers, the body kept also for an error status.
Fetched Fetch(const TConfig& cfg, const SourceRequest& r) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "myzintra-quelle-XXXXXX").string();
  Fetched f;
  // mkdtemp writes the final name into tmpl itself. If it fails, ran stays false and the caller
  // reports wget as not started.
  if (!mkdtemp(tmpl.data())) return f;
  const std::string dir = tmpl + "/";
  const std::string program = WgetProgram(cfg);
  // LC_ALL=C keeps the log that is read below in untranslated form. exec puts wget in the shell's
  // place, so RunTool's kill at the timeout hits wget and not just sh. WGETOPTIONS stays unquoted
  // so that the shell splits it into separate options.
  std::string cmd = "LC_ALL=C exec " + ShellQuote(program) + " " + cfg.WGETOPTIONS +
                    " --no-quiet -S --content-on-error -t 1 -T 30" +
                    WgetHeaderWords(r.headers, [](const std::string& h) { return ShellQuote(h); });
  // Quoting keeps characters such as & and ? in the URL from the shell, and "--" stops a URL with
  // a leading dash from being read as an option.
  cmd += " -o " + ShellQuote(dir + "log") + " -O " + ShellQuote(dir + "body") + " -- " + ShellQuote(r.url);
  ChildResult child = RunTool({"sh", "-c", cmd}, "", false, kFetchTimeout);
  f.ran = child.started;
  std::string log;
  // What wget did not write stays empty: its status and last line tell why.
  FileError unread;
  ReadLeftFile(dir + "log", kMaxBody, log, &unread);
  ReadLeftFile(dir + "body", kMaxBody, f.body, &unread);
  // Both files must be in memory by now, as this deletes them with their directory.
  std::filesystem::remove_all(tmpl);
  std::vector<std::string> lines = SplitLines(log);
  f.status = HttpStatusOf(log);
  f.lastLine = LastLine(lines);
  return f;
}

std::string Figure(double v) { return ShortestStr(v); }

// Kurs and Zeit are printed in every case; a zero figure or an empty text counts as not delivered
// and gets no line.
void PrintAnswer(const QuoteAnswer& a, Console& con) {
  con.PrintLine("Kurs: " + Figure(a.kurs), kPlainColor);
  con.PrintLine("Zeit: " + DateDe(a.zeit) + " " + TimeHMS(a.zeit), kPlainColor);
  if (a.vortag != 0) con.PrintLine("Vortag: " + Figure(a.vortag), kPlainColor);
  if (a.hoch != 0) con.PrintLine("Hoch: " + Figure(a.hoch), kPlainColor);
  if (a.tief != 0) con.PrintLine("Tief: " + Figure(a.tief), kPlainColor);
  if (a.volumen != 0) con.PrintLine("Volumen: " + Figure(a.volumen), kPlainColor);
  if (!a.waehrung.empty()) con.PrintLine("W\x84hrung: " + a.waehrung, kPlainColor);
  if (!a.name.empty()) con.PrintLine("Name: " + a.name, kPlainColor);
  if (!a.note.empty()) con.PrintLine("Hinweis: " + a.note, kPlainColor);
}

// Without a settings file cfg keeps its initial values, so the test also runs in a bare directory.
void ReadSettingsIfThere(TConfig& cfg, Console& con) {
  struct stat st;
  if (stat((ProgramDir() + "MyZintra.Cfg").c_str(), &st) == 0) ReadConfigFile(cfg, con);
}

}  // namespace

void RunSourceSelfTest(const std::vector<std::string>& args, Console& con) {
  if (args.size() < 2 || args.size() > 3)
    End(con, "Aufruf: MyZintra --quelle NAME SCHLUESSEL [WAEHRUNG]  (z.B. --quelle yahoo SAP.DE)", kInvalid);
  const std::string& name = args[0];
  // The key is converted at once because it goes into the holding; name is looked up as typed and
  // converted only for the message.
  const std::string key = Utf8ToCp850IfUtf8(args[1]);
  const std::string waehrung = args.size() == 3 ? AsciiUpper(args[2]) : "EUR";
  QuoteSources qs;
  SourceKeys keys;
  std::string err, warning;
  if (!LoadQuoteSources(ProgramDir(), &qs, &err)) End(con, err, kInvalid);
  if (!LoadSourceKeys(ProgramDir(), &keys, &warning, &err)) End(con, err, kInvalid);
  if (!warning.empty()) con.PrintLine(warning, kPlainColor);
  const QuoteSource* s = qs.Find(name);
  if (!s) End(con, "Quelle " + Utf8ToCp850IfUtf8(name) + " unbekannt", kInvalid);
  // The literal is split after \x81 because the "f" that follows is a hex digit and would be
  // swallowed by the escape.
  if (s->format == SourceFormat::kKlassisch)
    End(con,
        "Quelle " + s->name +
            ": FORMAT klassisch, gepr\x81"
            "ft wird sie mit W",
        kInvalid);
  TConfig cfg;
  ReadSettingsIfThere(cfg, con);

  const bool factor = IsFactorSource(qs, s->name);
  // Read once, so that the request and the check of its answer work with the same moment.
  const double now = Now();
  // For a factor source the key itself is the currency, so "usd" becomes "USD" and the WAEHRUNG
  // argument has no effect.
  const TAktie holding = factor ? FactorHolding(AsciiUpper(key)) : HoldingOfKey(key, waehrung);
  const SourceRequest r = RequestFrom(qs, keys, *s, holding, now);
  // Printed before the check for a missing key, so the URL is visible in that case too.
  con.PrintLine("URL: " + Utf8ToCp850IfUtf8(MaskKeys(r.url, keys)), kPlainColor);
  if (r.missingKey) End(con, "Quelle " + s->name + ": " + std::string(kMissingKeyText), kInvalid);

  const Fetched f = Fetch(cfg, r);
  if (!f.ran) End(con, "wget nicht gestartet", kInvalid);
  con.PrintLine("HTTP-Status: " + (f.status ? std::to_string(f.status) : std::string("keiner")), kPlainColor);
  // wget's message may repeat the URL, so the keys are masked here as well.
  if (f.status == 0)
    End(con, "wget: " + Utf8ToCp850IfUtf8(MaskKeys(VisibleControls(f.lastLine), keys)), kInvalid);

  // An HTTP error status does not end the run here: the reader gets it together with the body and
  // fills err when it rejects the answer.
  bool valid;
  if (factor) {
    double value = 0, zeit = 0;
    valid = ReadFactorAnswer(*s, f.body, f.status, holding.Waehrung, now, &value, &zeit, &err);
    if (valid) {
      con.PrintLine("Faktor: " + Figure(value), kPlainColor);
      con.PrintLine("Zeit: " + DateDe(zeit) + " " + TimeHMS(zeit), kPlainColor);
    }
  } else {
    QuoteAnswer a;
    valid = ReadAnswer(*s, f.body, f.status, holding, now, &a, &err);
    if (valid) PrintAnswer(a, con);
  }
  if (!valid) End(con, "Antwort ung\x81ltig: " + MaskKeys(err, keys), kInvalid);
  End(con, "Antwort g\x81ltig", kValid);
}

}  // namespace zintra
