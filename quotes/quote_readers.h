// Readers of the downloaded quote files: they write the quotes into the
// holdings table, which the caller has loaded with every depot's holdings,
// and report their progress through QuoteReadProgress.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"

namespace zintra {

struct Portfolio;
struct TAktie;
struct TConfig;

// What a reading run tells the one who watches it.
class QuoteReadProgress {
 public:
  virtual ~QuoteReadProgress() = default;
  // The files are about to be read / have been read.
  virtual void Begin() = 0;
  virtual void End() = 0;
  // A line of a CSV quote file: the file's path as given, the line's first
  // field and number; us for the US file, whose lines the window shows.
  virtual void Line(const std::string& file, const std::string& key, int lineNo, bool us) = 0;
  // A quote file over 64 MB was passed over (its name as shown).
  virtual void TooLarge(const std::string& file) = 0;
};

// For a reading that nobody watches.
class SilentQuoteRead final : public QuoteReadProgress {
 public:
  void Begin() override {}
  void End() override {}
  void Line(const std::string&, const std::string&, int, bool) override {}
  void TooLarge(const std::string&) override {}
};

// Saturday or Sunday.
bool IsWeekend(double day);
double Yesterday(double now);

// The quote files a reading has taken up, when KURSELOESCHEN asks for their
// deletion: the caller deletes them once their quotes are stored, so that a
// failure in between leaves them for the next try.
using TakenFiles = std::vector<std::string>;

// The start of each currency's rate file, by currency: the rates the US
// quotes are converted with.
using RateTexts = std::map<std::string, std::string>;

// Reads "Quotes.GER", "Quotes.USA", the rate files and the fund pages from
// dir, the program directory; false when ShownDay is a weekend day (nothing
// done) or no file was read (nothing to store). `now` is the reading time
// (the German date rule, fund quotes).
bool ReadKurse(const TConfig& cfg, const std::string& dir, Portfolio& pf, QuoteReadProgress& progress,
               TakenFiles& taken, double now = Now());
// One CSV file, German or US layout by its name; only a regular file of at
// most 64 MB is read (anything else is logged). True when it was read.
// A US quote of a foreign currency takes its rate from rates.
bool ReadKursYahoo(const TConfig& cfg, Portfolio& pf, const std::string& fileName, const RateTexts& rates,
                   QuoteReadProgress& progress, double now = Now());
// The text of a CSV quote file; fileName decides the layout (".USA" in any
// case is the US one) and names the file in the log.
void ReadQuoteText(const TConfig& cfg, Portfolio& pf, const std::string& fileName, std::string_view content,
                   const RateTexts& rates, QuoteReadProgress& progress, double now);
// The rate files in dir of the table's foreign currencies, those that can be read.
RateTexts ReadRateFiles(const std::string& dir, const Portfolio& pf);
// The text of a rate file.
bool ReadRateText(TAktie& a, std::string_view content);
// The holding's fund page in dir; true when it was evaluated.
bool ReadKurs2(const TConfig& cfg, const std::string& dir, TAktie& a, TakenFiles& taken, double now = Now());
// The text of a fund page.
bool ReadFundPage(TAktie& a, std::string page, double now);

// First index >= start whose WKN[.Boerse] (or Symbol[.Boerse]) equals the
// key, letters a..z in any case; 0 when none.
int FindAktieWKN(const Portfolio& pf, int start, std::string_view key);
int FindAktieSymbol(const Portfolio& pf, int start, std::string_view key);

// The known highest and lowest quote after a CSV quote (A) or a fund page (B).
void UpdateExtremesCsv(TAktie& a);
void UpdateExtremesFund(TAktie& a);

}  // namespace zintra
