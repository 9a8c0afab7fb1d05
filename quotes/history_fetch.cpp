/*
 * Composes shell lines that run wget for one request, feeds them to /bin/sh and reads back the two
 * files they leave in the work folder: the answer's body and wget's header lines. FetchHistory
 * takes the HTTP status from the header lines and hands it on with the body, so an HTTP error
 * still counts as an answer and is left to the caller.
 */
#include "quotes/history_fetch.h"

#include <sstream>

#include "base/child_process.h"
#include "base/text_file.h"
#include "portfolio/settings.h"
#include "quotes/download_cmd.h"
#include "quotes/shell_quote.h"
#include "quotes/source_results.h"

namespace zintra {

namespace {

// Decades of daily bars stay far below this.
constexpr size_t kMaxHistoryAnswer = 32 << 20;

}  // namespace

std::string HistoryFetchScript(const TConfig& cfg, const SourceRequest& r, const std::string& workDir) {
  const std::string program = WgetProgram(cfg);
  const std::string body = ShellQuote(workDir + kHistoryBodyFile);
  const std::string head = ShellQuote(workDir + kHistoryHeadFile);
  const std::string headers = WgetHeaderWords(r.headers, [](const std::string& h) { return ShellQuote(h); });
  // WGETSET comes first, as in the download file (a proxy, say).
  const std::string set = cfg.WGETSET.empty() ? "" : cfg.WGETSET + "\n";
  // The rm keeps an earlier run's files from passing for this answer when wget writes none.
  // WGETOPTIONS stays unquoted so that the shell splits it into words; -S puts the header lines on
  // standard error, hence the 2> into the head file.
  return set + "rm -f -- " + body + " " + head + "\n" + ShellQuote(program) + " " + cfg.WGETOPTIONS +
         " -S --content-on-error" + headers + " -O " + body + " " + ShellQuote(r.url) +
         " 2>" + head + "\n";
}

bool FetchHistory(const TConfig& cfg, const SourceRequest& r, const std::string& workDir,
                  std::chrono::milliseconds timeout, std::string* body, int* status, std::string* err) {
  const ChildResult run = RunTool({"/bin/sh", "-s"}, HistoryFetchScript(cfg, r, workDir), false, timeout);
  if (!run.started) {
    *err = "Verlauf: /bin/sh nicht gestartet";
    return false;
  }
  std::string head;
  // A missing head or body shows as no status or an empty answer below.
  FileError unread;
  ReadLeftFile(workDir + kHistoryHeadFile, kMaxHistoryAnswer, head, &unread);
  *status = HttpStatusOf(head);
  body->clear();
  const LeftFile read = ReadLeftFile(workDir + kHistoryBodyFile, kMaxHistoryAnswer, *body, &unread);
  // Both files go before the checks below, so the early returns leave none behind.
  RemoveFile(workDir + kHistoryHeadFile);
  RemoveFile(workDir + kHistoryBodyFile);
  if (*status == 0) {
    *err = "Verlauf: keine Antwort von " + r.source;
    return false;
  }
  if (read == LeftFile::TooLarge) {
    *err = "Verlauf: Antwort von " + r.source + " zu gro\xE1";
    return false;
  }
  return true;
}

}  // namespace zintra
