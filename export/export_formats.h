// The texts of the exports, built from the holdings table in its current
// order. Pure text: no files, no screen. Lines end in CR LF (the short list
// has no line end at all).
#pragma once
#include <string>
#include <vector>

namespace zintra {

struct Portfolio;

// Positions of the holdings the reports show: owned ones, each pair of symbol
// and currency once, in table order. The duplicate marks are clear afterwards.
std::vector<int> ReportedPositions(Portfolio& pf);

std::string AsciiReport(Portfolio& pf);
std::string HtmlPage(Portfolio& pf);
// now: the date and time written in the first line.
std::string ListeText(Portfolio& pf, double now);
std::string CsvTable(Portfolio& pf);
// Every holding; discreet writes one share bought today at the current price, no fees.
std::string SqlScript(const Portfolio& pf, bool discreet, double today);
std::string SmsList(Portfolio& pf);

// 23 characters: sign or blank, 15 significant digits, "E", sign, four exponent digits.
std::string ExponentStr(double value);
// Digits grouped by "." in threes; 0 gives the empty text.
std::string GroupedVolume(long long value);
// "dd.mm.yyyy", followed by " hh:mm:ss" when the time of day is not midnight.
std::string DateTimeDe(double dt);

}  // namespace zintra
