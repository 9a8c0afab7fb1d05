/*
 * Writes a command file of chart downloads, with an address chosen by currency and wrapped by
 * WGetLine into a shell command. BuildChartsCmd finds repeats by comparing neighbours only, so the
 * table must come in symbol and exchange order.
 */
#include "quotes/charts_cmd.h"

#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_files.h"
#include "quotes/services.h"

namespace zintra {

namespace {

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// s must not be empty, as its first letter names a directory: "abc" at "X" in EUR gives
// "/c/1y/a/abc.X.gif". BuildChartsCmd checks this before the call.
std::string ChartUrl(const TAktie& a, const std::string& s) {
  if (a.Waehrung == "EUR")
    return std::string("http://") + services::kEuroChartHost + "/c/1y/" + s[0] + "/" + s + "." +
           a.Boerse + ".gif";
  return std::string("http://") + services::kIntlChartHost + "/z?s=" + s +
         "&a=v&p=s&t=1y&l=on&z=l&q=l";
}

}  // namespace

std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf) {
  std::string out, prevKey;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    const std::string s = LowerAscii(Trim(a.Symbol));
    // The key ignores ASCII case, so "abc" and "ABC" at one exchange are one chart.
    const std::string key = AsciiUpper(a.Symbol + a.Boerse);
    if (!s.empty() && key != prevKey)
      out += WGetLine(cfg, kChartsDir + ChartFileName(a.Name, a.Waehrung), ChartUrl(a, s));
    prevKey = key;
  }
  return out;
}

bool WriteChartsCmdFile(const TConfig& cfg, const std::string& dir, const Portfolio& all, FileError* error) {
  return WriteFileAtomically(dir + kChartsCmdFile, BuildChartsCmd(cfg, all), error, FileUse::Executed);
}

}  // namespace zintra
