// Names of the files the downloader saves and the readers take up. A name
// built from holding fields is one file name on disk: it never leads into
// another directory.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

struct TAktie;

inline constexpr const char* kGermanQuotesFile = "Quotes.GER";
inline constexpr const char* kUsQuotesFile = "Quotes.USA";
inline constexpr const char* kWGetCmdFile = "MyWGet.Cmd";
inline constexpr const char* kChartsCmdFile = "Charts.Cmd";
inline constexpr const char* kChartsDir = "Charts/";

// A text as one file name: every "/" turned into "_" and NUL bytes dropped,
// so neither "/" nor ".." can climb out of the directory. Names stay CP850
// like all our texts; DiskName gives the UTF-8 form the file system holds.
std::string SafeFileName(std::string_view cp850);
std::string DiskName(std::string_view cp850Name);

// currency + ".EUR"
std::string RateFileName(std::string_view waehrung);
// WKN + "." + exchange ("DFK" for funds)
std::string FundFileName(std::string_view wkn, std::string_view boerse);
// WKN, or WKN + "." + exchange: a euro holding's key in the German quote
// requests and addresses.
std::string GermanKey(const TAktie& a);
// name + "." + currency + ".Gif"
std::string ChartFileName(std::string_view name, std::string_view waehrung);

}  // namespace zintra
