#include "quotes/download_cmd.h"

#include "quotes/download_results.h"

#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "base/safe_file.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "portfolio/sort_orders.h"
#include "quotes/quote_files.h"
#include "quotes/services.h"
#include "quotes/shell_quote.h"
#include "quotes/source_plan.h"

namespace zintra {

namespace {

// The download under way, for an interruption (Ctrl-C, a closed terminal):
// its temporary file goes and it counts as failed; the rest does not run.
constexpr const char* kInterruptedPart = "zintra_part";
constexpr const char* kInterruptedName = "zintra_name";

std::string InterruptTrap() {
  return std::string("trap '[ -n \"$") + kInterruptedPart + "\" ] && rm -f -- \"$" + kInterruptedPart +
         "\"; [ -n \"$" + kInterruptedName + "\" ] && printf \"" + kFailed + " %s\\n\" \"$" +
         kInterruptedName + "\" >>\"${" + kResultVariable + ":-/dev/null}\"; exit 130' INT TERM HUP\n";
}

constexpr const char* kTrapOff = "trap - INT TERM HUP\n";

std::string CsvUrl(const char* host, const std::string& list, const char* fields) {
  return std::string("http://") + host + "/d/quotes.csv?s=" + list + "&f=" + fields + "&e=.csv";
}

// Euro holdings except funds, each WKN and exchange once; byWkn is the
// table sorted by WKN and exchange.
std::string GermanList(const Portfolio& pf, const Positions& byWkn) {
  std::string list, prevWkn, prevBoerse;
  for (int i : byWkn) {
    const TAktie& a = pf.Aktien[i];
    bool same = a.WKN == prevWkn && a.Boerse == prevBoerse;
    prevWkn = a.WKN;
    prevBoerse = a.Boerse;
    if (same || a.Waehrung != "EUR" || a.Boerse == "DFK") continue;
    list += GermanKey(a) + "+";
  }
  if (!list.empty()) list.pop_back();
  return list;
}

// Other holdings except funds, each symbol and currency once; false when
// none was taken (a taken empty symbol still counts).
bool UsList(const Portfolio& pf, const Positions& byWkn, std::string& list) {
  const Positions us =
      FirstPerSymbol(pf, byWkn, [](const TAktie& a) { return a.Waehrung != "EUR" && a.Boerse != "DFK"; });
  for (int i : us) list += pf.Aktien[i].Symbol + "+";
  if (!us.empty()) list.pop_back();
  return !us.empty();
}

}  // namespace

std::string WgetProgram(const TConfig& cfg) { return cfg.WGETPATHOS2.empty() ? std::string("wget") : cfg.WGETPATHOS2; }

std::string WGetLine(const TConfig& cfg, const std::string& outputFile, const std::string& url) {
  // Without a configured path the wget found on PATH does the download.
  const std::string program = WgetProgram(cfg);
  const std::string disk = cfg.ZINTRAPFAD + DiskName(outputFile);
  const std::string target = ShellQuote(disk);
  const std::string part = ShellQuote(disk + kPartSuffix);
  const std::string name = ShellQuote(ResultName(DiskName(outputFile)));
  const std::string report = " >>\"${" + std::string(kResultVariable) + ":-/dev/null}\"";
  // wget empties its target before it connects: the answer goes to a name
  // of its own and replaces the old file only when it came whole. wget
  // writes through whatever stands at that name, so it is removed first; a
  // directory or a link where the quote file belongs is never written into.
  return kInterruptedPart + std::string("=") + part + "; " + kInterruptedName + "=" + name + "; if [ ! -d " +
         target + " ] && [ ! -L " + target + " ] && rm -f -- " + part + " && " + ShellQuote(program) + " " +
         cfg.WGETOPTIONS + " -O " + part + " " + ShellQuote(Cp850ToUtf8(url)) + " && [ -s " + part +
         " ] && mv -f -- " + part + " " + target + "; then printf '" + kFetched + " %s\\n' " + name + report +
         "; else rm -f -- " + part + "; printf '" + kFailed + " %s\\n' " + name + report + "; fi\n";
}

std::string BuildWGetCmd(const TConfig& cfg, const Portfolio& pf) {
  return BuildWGetCmd(cfg, pf, SourcePlan{}, true);
}

std::string BuildWGetCmd(const TConfig& cfg, const Portfolio& pf, const SourcePlan& plan, bool classic) {
  std::string out;
  if (!cfg.WGETSET.empty()) out += cfg.WGETSET + "\n";
  if (pf.AktienAnzahl > 0) out += InterruptTrap();
  if (pf.AktienAnzahl > 0 && classic) {
    Positions view = TablePositions(pf);
    SortWknBoerse(pf, view);
    if (std::string list = GermanList(pf, view); !list.empty())
      out += WGetLine(cfg, kGermanQuotesFile,
                      CsvUrl(services::kGermanQuoteHost, list, "s4l1t1c1ghpv"));
    if (std::string list; UsList(pf, view, list))
      out += WGetLine(cfg, kUsQuotesFile, CsvUrl(services::kUsQuoteHost, list, "sl1d1t1c1ohgv"));

    SortWaehrung(pf, view);
    std::string prev;
    for (int i : view) {
      const std::string& cur = pf.Aktien[i].Waehrung;
      if (cur != "EUR" && cur != prev)
        out += WGetLine(cfg, RateFileName(cur),
                        CsvUrl(services::kGermanQuoteHost, cur + "EUR=X", "sl1t1c1ghpv"));
      prev = cur;
    }

    for (int i : view) {
      const TAktie& a = pf.Aktien[i];
      if (a.Boerse == "DFK")
        out += WGetLine(cfg, FundFileName(a.WKN, "DFK"),
                        std::string("http://") + services::kFundListHost +
                            "/cgi-local/listen_ak.exe?{" + a.WKN);
    }
  }
  if (pf.AktienAnzahl > 0) out += SourceFetchScript(cfg, plan) + kTrapOff;
  if (cfg.WGETLOESCHEN) out += "rm -f " + ShellQuote(cfg.ZINTRAPFAD + kWGetCmdFile) + "\n";
  return out;
}

std::string BuildSourceRoundCmd(const TConfig& cfg, const SourcePlan& plan) {
  return InterruptTrap() + SourceFetchScript(cfg, plan) + kTrapOff;
}

bool WriteWGetCmdFile(const TConfig& cfg, const std::string& dir, const Portfolio& all, const SourcePlan& plan,
                      bool classic, FileError* error) {
  return WriteCmdFile(dir + kWGetCmdFile, BuildWGetCmd(cfg, all, plan, classic), error);
}

bool WriteCmdFile(const std::string& path, const std::string& text, FileError* error) {
  // A shell script for this system: its names and options are UTF-8 like the files it makes.
  return WriteFileAtomically(path, text, error, FileUse::Executed);
}

}  // namespace zintra
