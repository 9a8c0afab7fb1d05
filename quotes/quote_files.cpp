/*
 * Builds file names from holding fields. The parts are joined first and cleaned as a whole by
 * SafeFileName, so WKN "A/B" at "DFK" becomes "A_B.DFK". The names are still CP850 and need
 * DiskName before a file is opened; GermanKey stays uncleaned, being a key.
 */
#include "quotes/quote_files.h"

#include "base/cp850.h"
#include "portfolio/model.h"

namespace zintra {

std::string SafeFileName(std::string_view cp850) {
  std::string clean;
  for (char c : cp850) {
    if (c == '\0') continue;
    clean += c == '/' ? '_' : c;
  }
  return clean;
}

std::string DiskName(std::string_view cp850Name) { return Cp850ToUtf8(cp850Name); }

std::string RateFileName(std::string_view waehrung) {
  return SafeFileName(std::string(waehrung) + ".EUR");
}

std::string FundFileName(std::string_view wkn, std::string_view boerse) {
  return SafeFileName(std::string(wkn) + "." + std::string(boerse));
}

std::string GermanKey(const TAktie& a) { return a.Boerse.empty() ? a.WKN : a.WKN + "." + a.Boerse; }

std::string ChartFileName(std::string_view name, std::string_view waehrung) {
  return SafeFileName(std::string(name) + "." + std::string(waehrung) + ".Gif");
}

}  // namespace zintra
