#include "quotes/charts_cmd.h"

#include "console/boxes.h"
#include "console/cp850.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/safe_file.h"
#include "core/sorting.h"
#include "portfolio/load.h"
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

std::string ChartUrl(const TAktie& a, const std::string& s) {
  if (a.Waehrung == "EUR")
    return std::string("http://") + services::kEuroChartHost + "/c/1y/" + s[0] + "/" + s + "." +
           a.Boerse + ".gif";
  return std::string("http://") + services::kIntlChartHost + "/z?s=" + s +
         "&a=v&p=s&t=1y&l=on&z=l&q=l";
}

void ShowWriteError(App& app, const std::string& path, int err) {
  WriteLog("WriteChartsCmd rc:" + std::to_string(err) + " - " + OsMessage(err));
  ErrorBoxLayout box;
  box.width = 60;
  box.height = 5;
  box.texts.push_back({.y = 1, .text = "Kann \xAF" + Utf8ToCp850IfUtf8(path) + "\xAE nicht schreiben:"});
  box.texts.push_back({.y = 2, .text = OsMessage(err), .hi = true});
  ErrorBox(app.con, app.cfg, box);
}

}  // namespace

std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf) {
  std::string out, prevKey;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    const std::string s = LowerAscii(Trim(a.Symbol));
    const std::string key = AsciiUpper(a.Symbol + a.Boerse);
    if (!s.empty() && key != prevKey)
      out += WGetLine(cfg, kChartsDir + ChartFileName(a.Name, a.Waehrung), ChartUrl(a, s));
    prevKey = key;
  }
  return out;
}

void WriteChartsCmd(App& app) {
  const int depot = app.pf.CurrentDepot;
  LoadAktien(app, 0);
  const std::string path = ProgramDir() + kChartsCmdFile;
  int err = 0;
  if (!WriteFileAtomically(path, Cp850ToUtf8(BuildChartsCmd(app.cfg, app.pf)), err))
    ShowWriteError(app, path, err);
  app.pf.CurrentDepot = depot;
  LoadAktien(app, depot);
  SortAktien(app);
}

}  // namespace zintra
