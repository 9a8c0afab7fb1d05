// Readers of the downloaded quote files: they write the quotes into the
// holdings table, which the caller has loaded with every depot's holdings.
#pragma once
#include <string>
#include <string_view>

#include "console/helpers.h"

namespace zintra {

struct App;
struct Portfolio;
struct TAktie;

// Saturday or Sunday.
bool IsWeekend(double day);
double Yesterday(double now);

// Reads "Quotes.GER", "Quotes.USA", the rate files and the fund pages from
// the program directory; false (and nothing done) when ShownDay is a
// weekend day. `now` is the reading time (the German date rule, fund quotes).
bool ReadKurse(App& app, double now = Now());
// One CSV file, German or US layout by its name.
void ReadKursYahoo(App& app, const std::string& fileName, double now = Now());
// The rate file of holding i's currency into its Faktor; true when taken.
bool ReadKursEUR(App& app, int i);
// The fund page of holding i; true when it was evaluated.
bool ReadKurs2(App& app, int i, double now = Now());

// First index >= start whose WKN[.Boerse] (or Symbol[.Boerse]) equals the
// key, letters a..z in any case; 0 when none.
int FindAktieWKN(const Portfolio& pf, int start, std::string_view key);
int FindAktieSymbol(const Portfolio& pf, int start, std::string_view key);

// The known highest and lowest quote after a CSV quote (A) or a fund page (B).
void UpdateExtremesCsv(TAktie& a);
void UpdateExtremesFund(TAktie& a);

}  // namespace zintra
