// One answer of a quote source, read and checked whole before anything is
// stored. Pure functions of the body in memory.
#pragma once
#include <string>
#include <string_view>

#include "quotes/quote_sources.h"

namespace zintra {

struct TAktie;

struct QuoteAnswer {
  double kurs = 0, vortag = 0, hoch = 0, tief = 0, volumen = 0;
  double zeit = 0;  // the program's date-time (days)
  std::string waehrung, name;
  std::string note;  // "Kurssprung +63 % – Split?"
};

// err in the source's own words where it gave some:
// "HTTP 404 – No data found, symbol may be delisted".
bool ReadAnswer(const QuoteSource& s, std::string_view body, int httpStatus, const TAktie& holding,
                double now, QuoteAnswer* out, std::string* err);
// The factor of one currency into euro (a rate of units per euro gives 1 / rate).
bool ReadFactorAnswer(const QuoteSource& s, std::string_view body, int httpStatus,
                      const std::string& currency, double now, double* factor, double* zeit,
                      std::string* err);

}  // namespace zintra
