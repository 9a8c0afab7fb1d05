// The texts of the exports, built from the holdings table in its current
// order. Pure text: no files, no screen. Lines end in CR LF (the short list
// has no line end at all).
#pragma once
#include <string>
#include <vector>

#include "base/cp850.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"

namespace zintra {

// Positions of the holdings the reports show: owned ones, each pair of symbol
// and currency once, in table order.
Positions ReportedPositions(const Portfolio& pf);

std::string AsciiReport(const Portfolio& pf);
// In UTF-8 the head declares it, so that every browser shows the names.
std::string HtmlPage(const Portfolio& pf, Zeichensatz set);
// now: the date and time written in the first line.
std::string ListeText(const Portfolio& pf, double now);
// Every field quoted; the German form puts ";" between them and "," in the numbers.
std::string CsvTable(const Portfolio& pf, CsvForm form = CsvForm::Englisch);
// Every holding, one statement per line ending in ";" (the standard client needs
// it), every number in its shortest exact text; discreet writes one share bought
// today at the current price, no fees. A UTF-8 script names its character set
// first; a CP850 one keeps the old form.
std::string SqlScript(const Portfolio& pf, bool discreet, double today, Zeichensatz set);
std::string SmsList(const Portfolio& pf);

// Digits grouped by "." in threes; 0 gives the empty text.
std::string GroupedVolume(long long value);
// "dd.mm.yyyy", followed by " hh:mm:ss" when the time of day is not midnight.
std::string DateTimeDe(double dt);

}  // namespace zintra
