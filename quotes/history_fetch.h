// Fetching one history answer with wget, as the download file's lines do:
// the lines go to /bin/sh on its standard input, so a source's key in the
// URL never reaches a file.
#pragma once
#include <chrono>
#include <string>

#include "quotes/source_requests.h"

namespace zintra {

struct TConfig;

// The answer files in the work folder.
inline constexpr const char* kHistoryBodyFile = "verlauf.antwort";
inline constexpr const char* kHistoryHeadFile = "verlauf.kopf";

// The shell lines that fetch r into workDir: WGETSET, then the body (an
// error body too) and wget's header lines, each file removed first.
std::string HistoryFetchScript(const TConfig& cfg, const SourceRequest& r, const std::string& workDir);

// Runs the lines; *body and *status are the answer. False with a German
// message when no answer arrived (no connection, wget missing, time out).
bool FetchHistory(const TConfig& cfg, const SourceRequest& r, const std::string& workDir,
                  std::chrono::milliseconds timeout, std::string* body, int* status, std::string* err);

}  // namespace zintra
