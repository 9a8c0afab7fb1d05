#include "quotes/quote_readers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include <unistd.h>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/text_file.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "portfolio/sort_orders.h"
#include "quotes/page_scan.h"
#include "quotes/quote_fields.h"
#include "quotes/quote_files.h"

namespace zintra {

namespace {

constexpr size_t kMaxCsvLine = 255;
constexpr size_t kMaxQuoteFile = 64u << 20;  // no quote answer comes near it
constexpr size_t kMaxFundPage = 4u << 20;
constexpr size_t kMaxRatePrefix = 64u << 10;

// Paths on disk are UTF-8; the log and the screen speak CP850.
std::string Shown(const std::string& path) { return Utf8ToCp850IfUtf8(path); }


std::string CandidateKey(const std::string& first, const std::string& boerse) {
  return AsciiUpper(boerse.empty() ? first : first + "." + boerse);
}

// German layout: price; time (today or yesterday); change; day low; day high;
// previous close; volume. Stops at the first field that does not convert,
// keeping what was assigned before it.
bool EvaluateGerman(TAktie& a, std::string fields, char sep, char decimal, double now) {
  double v;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  a.AktKurs = v;
  double time;
  if (!ReadClockTime(NextField(sep, fields), time)) return false;
  double today = std::floor(now);
  double day = Seconds(time) < Seconds(now - today) ? today : Yesterday(now);
  a.AktKursZeit = day + time;
  NextField(sep, fields);
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  if (v > 0) a.TagTief = v;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  if (v > 0) a.TagHoch = v;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  a.Vortag = v;
  std::string volume = NextField(sep, fields);
  if (volume == "N/A") {
    a.HandelsVolumen = 0;
  } else if (!ReadWhole(volume, a.HandelsVolumen)) {
    return false;
  }
  UpdateExtremesCsv(a);
  return true;
}

// US layout: price; date and time; change; open; day high; day low; volume.
bool EvaluateUs(TAktie& a, std::string fields, char sep, char decimal, const RateTexts& rates) {
  double v;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  a.AktKurs = v;
  double date, time;
  if (!ReadUsDate(NextField(sep, fields), date)) return false;
  if (!ReadClockTime(NextField(sep, fields), time)) return false;
  a.AktKursZeit = date + time;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  // A change beyond any price gives no previous close: the line is not evaluable.
  if (!std::isfinite(a.AktKurs - v)) return false;
  a.Vortag = a.AktKurs - v;
  NextField(sep, fields);
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  a.TagHoch = v;
  if (!ReadDecimal(NextField(sep, fields), decimal, v)) return false;
  a.TagTief = v;
  std::string volume = Trim(NextField(sep, fields));
  if (volume == "N/A") {
    a.HandelsVolumen = 0;
  } else if (!ReadWhole(volume, a.HandelsVolumen)) {
    return false;
  }
  UpdateExtremesCsv(a);
  if (a.Waehrung != "EUR") {
    if (auto rate = rates.find(a.Waehrung); rate != rates.end()) ReadRateText(a, rate->second);
  }
  return true;
}

}  // namespace

bool IsWeekend(double day) {
  int w = DayOfWeek(day);
  return w == 1 || w == 7;
}

double Yesterday(double now) { return std::floor(now) - 1; }

int FindAktieWKN(const Portfolio& pf, int start, std::string_view key) {
  std::string k = AsciiUpper(key);
  for (int i = std::max(start, 1); i <= pf.AktienAnzahl; ++i)
    if (CandidateKey(pf.Aktien[i].WKN, pf.Aktien[i].Boerse) == k) return i;
  return 0;
}

int FindAktieSymbol(const Portfolio& pf, int start, std::string_view key) {
  std::string k = AsciiUpper(key);
  for (int i = std::max(start, 1); i <= pf.AktienAnzahl; ++i)
    if (CandidateKey(pf.Aktien[i].Symbol, pf.Aktien[i].Boerse) == k) return i;
  return 0;
}

void UpdateExtremesCsv(TAktie& a) {
  if (a.TagHoch >= a.HoechstKurs) {
    a.HoechstKurs = a.TagHoch;
    a.HoechstKursZeit = a.AktKursZeit;
  }
  if (a.TagTief > 0.01 && (a.TagTief < a.TiefstKurs || a.TiefstKurs == 0)) {
    a.TiefstKurs = a.TagTief;
    a.TiefstKursZeit = a.AktKursZeit;
  }
  if (a.TiefstKurs <= 0) a.TiefstKurs = a.HoechstKurs;
}

void UpdateExtremesFund(TAktie& a) {
  if (a.TagHoch >= a.HoechstKurs) {
    a.HoechstKurs = a.TagHoch;
    a.HoechstKursZeit = a.AktKursZeit;
  }
  if (a.TagTief < a.TiefstKurs || a.TiefstKurs == 0) {
    a.TiefstKurs = a.TagTief;
    a.TiefstKursZeit = a.AktKursZeit;
  }
}

namespace {

// One CSV file's lines, in the layout its name gives.
class CsvQuoteLines {
 public:
  CsvQuoteLines(const TConfig& cfg, Portfolio& pf, const std::string& fileName, const RateTexts& rates,
                QuoteReadProgress& progress, double now)
      : pf_(pf),
        fileName_(fileName),
        rates_(rates),
        progress_(progress),
        now_(now),
        us_(AsciiUpper(fileName).find(".USA") != std::string::npos),
        sep_(us_ ? cfg.SEPUSA : cfg.SEPGER),
        decimal_(us_ ? cfg.DECIMALUSA : cfg.DECIMALGER) {
    SortWknBoerse(pf, 1, pf.AktienAnzahl);
    // Reading changes no key: one map per file, so a line costs a lookup,
    // not a pass over every holding.
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const TAktie& a = pf.Aktien[i];
      positions_[CandidateKey(us_ ? a.Symbol : a.WKN, a.Boerse)].push_back(i);
    }
  }

  // A line without its end, at most kMaxCsvLine characters, in UTF-8 or
  // CP850 (a line at a time: the file is read in pieces).
  void Line(const std::string& raw) {
    const std::string line = FileTextToCp850(raw);
    ++lineNo_;
    const std::string trimmed = Trim(line);
    std::string rest = line;
    std::string key = NextField(sep_, rest);
    progress_.Line(fileName_, key, lineNo_, us_);
    for (int i = NextPosition(key, 0); i > 0; i = NextPosition(key, i)) {
      bool ok = us_ ? EvaluateUs(pf_.Aktien[i], rest, sep_, decimal_, rates_)
                    : EvaluateGerman(pf_.Aktien[i], rest, sep_, decimal_, now_);
      if (!ok)
        WriteLog("ReadKursYahoo Auswertungsfehler: " + Shown(fileName_) + ": Zeile " +
                 std::to_string(lineNo_));
      // Further holdings with this key are read from the trimmed line.
      rest = trimmed;
      key = NextField(sep_, rest);
    }
  }

 private:
  // The first position after `after` whose key equals key (letters in any
  // case), as FindAktieWKN and FindAktieSymbol find it; 0 when none.
  int NextPosition(std::string_view key, int after) const {
    const auto found = positions_.find(AsciiUpper(key));
    if (found == positions_.end()) return 0;
    const auto next = std::upper_bound(found->second.begin(), found->second.end(), after);
    return next == found->second.end() ? 0 : *next;
  }

  Portfolio& pf_;
  std::unordered_map<std::string, std::vector<int>> positions_;
  const std::string& fileName_;
  const RateTexts& rates_;
  QuoteReadProgress& progress_;
  const double now_;
  const bool us_;
  const char sep_, decimal_;
  int lineNo_ = 0;
};

// A quote file that is not taken up: logged, and a file too large is shown.
bool Skipped(LeftFile result, const std::string& shownName, const std::string& reader, int err,
             QuoteReadProgress& progress) {
  switch (result) {
    case LeftFile::Read:
      return false;
    case LeftFile::NotRegular:
      WriteLog(shownName + " " + reader + ": keine normale Datei, \x81" "bergangen");
      return true;
    case LeftFile::TooLarge:
      WriteLog(shownName + " " + reader + ": gr\x94\xE1" "er als 64 MB, \x81" "bergangen");
      progress.TooLarge(shownName);
      return true;
    case LeftFile::Missing:
    case LeftFile::OpenFailed:
    case LeftFile::ReadFailed:
      LogOsError(shownName + " " + reader, err);
      return true;
  }
  return true;
}

}  // namespace

bool ReadKursYahoo(const TConfig& cfg, Portfolio& pf, const std::string& fileName, const RateTexts& rates,
                   QuoteReadProgress& progress, double now) {
  int fd = -1;
  FileError error;
  LeftFile opened = OpenLeftFile(fileName, kMaxQuoteFile, fd, &error);
  if (Skipped(opened, Shown(fileName), "ReadKursYahoo", error.err, progress)) {
    SortWknBoerse(pf, 1, pf.AktienAnzahl);
    return false;
  }
  CsvQuoteLines lines(cfg, pf, fileName, rates, progress, now);
  // Line by line: memory stays small whatever the file holds.
  int err = 0;
  const bool read = ForEachLine(fd, kMaxCsvLine, [&](const std::string& l) { lines.Line(l); }, &err);
  close(fd);
  if (!read) LogOsError(Shown(fileName) + " ReadKursYahoo", err);
  return read;
}

void ReadQuoteText(const TConfig& cfg, Portfolio& pf, const std::string& fileName, std::string_view content,
                   const RateTexts& rates, QuoteReadProgress& progress, double now) {
  CsvQuoteLines lines(cfg, pf, fileName, rates, progress, now);
  for (const std::string& raw : SplitLines(content)) lines.Line(Cut(raw, kMaxCsvLine));
}

bool ReadRateFile(const std::string& dir, const std::string& waehrung, std::string& content) {
  const std::string fileName = dir + DiskName(RateFileName(waehrung));
  int fd = -1;
  // A rate file that is missing or cannot be read is left out of the rates.
  FileError error;
  if (OpenLeftFile(fileName, kMaxQuoteFile, fd, &error) != LeftFile::Read) return false;
  // Only the first line counts: its start is all we read.
  int err = 0;
  const bool read = ReadUpTo(fd, kMaxRatePrefix, content, &err);
  close(fd);
  return read;
}

RateTexts ReadRateFiles(const std::string& dir, const Portfolio& pf) {
  RateTexts rates;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const std::string& waehrung = pf.Aktien[i].Waehrung;
    if (waehrung == "EUR" || rates.count(waehrung)) continue;
    if (std::string content; ReadRateFile(dir, waehrung, content)) rates[waehrung] = std::move(content);
  }
  return rates;
}

bool ReadRateText(TAktie& a, std::string_view content) {
  auto lines = SplitLines(FileTextToCp850(content));
  std::string rate = lines.empty() ? "" : lines[0];
  if (size_t p = rate.find(';'); p != std::string::npos) rate.erase(0, p + 1);
  if (size_t p = rate.find(';'); p != std::string::npos) rate.erase(p);
  RealResult r = StrToReal(rate);
  if (r.ok) {
    a.Faktor = r.value;
    return true;
  }
  if (a.Faktor == 0) a.Faktor = 1;
  return false;
}

bool ReadKurs2(const TConfig& cfg, const std::string& dir, TAktie& a, TakenFiles& taken, double now) {
  const std::string fileName = dir + DiskName(FundFileName(a.WKN, a.Boerse));
  SilentQuoteRead quiet;
  int fd = -1;
  FileError error;
  const LeftFile opened = OpenLeftFile(fileName, kMaxQuoteFile, fd, &error);
  if (Skipped(opened, Shown(fileName), "ReadKurs2", error.err, quiet)) return false;
  // The page's figures stand in its first lines; a page beyond kMaxFundPage
  // is read as far as that.
  std::string page;
  int err = 0;
  const bool read = ReadUpTo(fd, kMaxFundPage, page, &err);
  close(fd);
  if (!read) {
    LogOsError(Shown(fileName) + " ReadKurs2", err);
    return false;
  }
  // An empty page is taken up like an evaluated one; a page that does not
  // read stays for the next try.
  const bool empty = page.empty();
  const bool evaluated = ReadFundPage(a, std::move(page), now);
  if (cfg.KURSELOESCHEN && (evaluated || empty)) taken.push_back(fileName);
  return evaluated;
}

bool ReadFundPage(TAktie& a, std::string page, double now) {
  page = FileTextToCp850(page);
  if (page.empty()) return false;
  page.pop_back();
  page.resize(std::min(page.size(), page.find('\0')));

  size_t cur = 0;
  if (!SkipLines(page, cur, 15) || !SkipTags(page, cur, 2)) return false;
  std::string name = TagText(page, cur);
  if (a.Name.empty()) a.Name = Cut(name, kLenName);

  if (!SkipLines(page, cur, 3) || !SkipTags(page, cur, 5)) return false;
  RealResult price = StrToReal(TagText(page, cur));
  a.AktKurs = price.ok ? price.value : 0;

  if (!SkipLines(page, cur, 2) || !SkipTags(page, cur, 8)) return false;
  std::string change = Trim(TagText(page, cur));
  if (!change.empty()) change.pop_back();  // the "%"
  RealResult p = StrToReal(change);
  double percent = p.ok ? p.value : 0;
  a.Vortag = a.AktKurs * (100 - percent) / 100;
  // Beyond the range of a number: as if the change were no number.
  if (!std::isfinite(a.Vortag)) a.Vortag = a.AktKurs;
  a.AktKursZeit = now;
  UpdateExtremesFund(a);
  return true;
}

bool ReadKurse(const TConfig& cfg, const std::string& dir, Portfolio& pf, QuoteReadProgress& progress,
               TakenFiles& taken, double now) {
  if (IsWeekend(pf.ShownDay)) return false;
  progress.Begin();
  const RateTexts rates = ReadRateFiles(dir, pf);
  bool anyRead = false;
  for (const char* name : {kGermanQuotesFile, kUsQuotesFile}) {
    const std::string path = dir + name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    if (!ReadKursYahoo(cfg, pf, path, rates, progress, now)) continue;
    anyRead = true;
    if (cfg.KURSELOESCHEN) taken.push_back(path);
  }
  const size_t takenFiles = taken.size();
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (pf.Aktien[i].Boerse == "DFK" && ReadKurs2(cfg, dir, pf.Aktien[i], taken, now)) anyRead = true;
  progress.End();
  // An empty fund page is taken up too.
  return anyRead || taken.size() > takenFiles;
}

}  // namespace zintra
