// What the command files' download lines report: one line per download,
// "ok NAME" or "failed NAME", appended to the file that the environment
// variable MYZINTRA_RESULT names while the program runs "MyWGet.Cmd".
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace zintra {

inline constexpr const char* kResultVariable = "MYZINTRA_RESULT";
inline constexpr const char* kResultFile = "MyWGet.Ergebnis";
inline constexpr const char* kPartSuffix = ".part";  // a download until it came whole
inline constexpr const char* kFetched = "ok";
inline constexpr const char* kFailed = "failed";

// A file name as it goes into a result line: one line of printable text.
std::string ResultName(std::string_view name);

struct DownloadSummary {
  int fetched = 0;
  int failed = 0;
  std::string firstFailed;  // as written, made printable; at most 60 characters
};

// Counts the result lines; any other line is passed over, and so are the
// names that begin with passOver (when it is not empty).
DownloadSummary ReadDownloadResults(std::string_view content, std::string_view passOver = {});
// Each reported name and whether it arrived (the last report of a name counts).
std::map<std::string, bool> ResultsByName(std::string_view content);

// The status text, CP850: "Download: 3 Dateien geladen, 1 fehlgeschlagen (»USD.EUR«)".
std::string DownloadSummaryText(const DownloadSummary& summary);

}  // namespace zintra
