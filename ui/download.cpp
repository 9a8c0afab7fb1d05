#include "ui/download.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>

#include "base/child_process.h"
#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "base/pacer.h"
#include "base/text.h"
#include "base/text_file.h"
#include "console/boxes.h"
#include "quotes/download_results.h"
#include "quotes/quote_files.h"
#include "quotes/quote_readers.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "storage/quote_import.h"
#include "storage/source_quotes.h"
#include "quotes/download_cmd.h"
#include "quotes/source_report.h"
#include "quotes/source_results.h"
#include "quotes/source_setup.h"
#include "ui/command_files.h"
#include "ui/download_progress.h"
#include "ui/write_error.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

namespace {

// How often progress reaches the terminal: ten times a second.
constexpr std::chrono::milliseconds kProgressInterval{100};

// A file's lines are read far faster than the clock is worth asking: the
// progress looks at it on a file's first line and on every 64th.
bool ClockWorthAsking(int lineNo) { return lineNo % 64 == 1; }

// A quote file passed over for its size, as the user reads it.
std::string TooLargeText(const std::string& file) {
  return VisibleControls("Gr\x94\xE1" "er als 64 MB, nicht gelesen: " + file);
}

// The "[Kurse einlesen]" window; the US file's lines are shown as they are
// read, and reach the terminal ten times a second, not only with the clock.
class QuoteReadWindow : public QuoteReadProgress {
 public:
  explicit QuoteReadWindow(Session& s) : s_(s) {}
  void Begin() override { s_.con.OpenCenteredWindow(74, 4, 0, s_.cfg.COLORWARN, "[Kurse einlesen]"); }
  void End() override { s_.con.CloseWindow(); }
  // Only the lines the terminal gets to show are written: a line is read
  // far faster than its cells are.
  void Line(const std::string& file, const std::string& key, int lineNo, bool us) override {
    if (!us || !ClockWorthAsking(lineNo) || !pacer_.Due()) return;
    s_.con.ClrScr();
    s_.con.WriteAt(2, 1, Utf8ToCp850IfUtf8(file) + ": " + key, s_.cfg.COLORWARNHI);
    s_.con.WriteAt(2, 2, "Zeile " + std::to_string(lineNo), s_.cfg.COLORWARN);
    s_.con.Refresh();
  }
  void TooLarge(const std::string& file) override {
    StatusMessage(s_.con, BoxColorsOf(s_.cfg), Cut(TooLargeText(file), 73));
  }

 private:
  Session& s_;
  Pacer pacer_{kProgressInterval};
};

// Before the screen is taken: a line on standard output with the file and
// its line count, ten times a second at most, so a long import is seen.
class QuoteReadLines : public QuoteReadProgress {
 public:
  explicit QuoteReadLines(Console& con) : con_(con) {}
  void Begin() override {}
  void End() override {}
  void Line(const std::string& file, const std::string&, int lineNo, bool) override {
    if (ClockWorthAsking(lineNo) && pacer_.Due())
      con_.PrintLine("Kurse einlesen: " + Utf8ToCp850IfUtf8(file) + ", Zeile " + std::to_string(lineNo));
  }
  void TooLarge(const std::string& file) override {
    con_.PrintLine(TooLargeText(file));
  }

 private:
  Console& con_;
  Pacer pacer_{kProgressInterval};
};

constexpr size_t kMaxResultBytes = 1 << 20;
constexpr const char* kSecondRoundFile = "MyWGet.Runde2.Cmd";
constexpr const char* kStoppedText = "Download mit Esc abgebrochen: die Anfrage unterwegs gilt als fehlgeschlagen";

// What the command file reported, and whether the user stopped it.
struct CmdRun {
  std::string results;
  bool stopped = false;
};

// Runs the command file in the "[Kurse holen]" window with MYZINTRA_RESULT
// naming the file its download lines report to; Esc stops it, and what
// arrived until then is reported all the same.
CmdRun RunAndReport(Session& s, const std::string& cmdFile) {
  const std::string resultFile = ProgramDir() + kResultFile;
  RemoveFile(resultFile);
  setenv(kResultVariable, resultFile.c_str(), 1);
  CmdRun run;
  {
    DownloadProgressWindow window(s);
    RunWatched(
        DownloadCommand(cmdFile), [&](const std::string& line) { window.Line(line); },
        [&] { return window.StopWanted(); });
    unsetenv(kResultVariable);
    run.stopped = window.Stopped();
    // A result file that cannot be read counts as an empty report.
    FileError noResults;
    ReadLeftFile(resultFile, kMaxResultBytes, run.results, &noResults);
    RemoveFile(resultFile);
    window.RethrowInterruption();
  }
  return run;
}

void RemoveAnswerFiles(const SourcePlan& plan) {
  for (const PlannedFetch& f : plan.fetches)
    for (const PlannedRequest& r : f.chain)
      for (const char* suffix : {"", kHeaderSuffix, kErrorSuffix}) RemoveFile(ProgramDir() + r.file + suffix);
}

// Answers that arrived but did not read go through their next sources, on
// the terminal like the first round.
void RunSecondRound(Session& s, const SourceSetup& setup, Portfolio& all, SourceRun& run) {
  if (run.again.fetches.empty()) return;
  const SourcePlan again = std::move(run.again);
  run.again = {};
  const std::string cmdFile = ProgramDir() + kSecondRoundFile;
  if (FileError error; !WriteCmdFile(cmdFile, BuildSourceRoundCmd(s.cfg, again), &error)) {
    ReportWriteError(s, "WriteWGetCmd", error);
    return;
  }
  const CmdRun second = RunAndReport(s, cmdFile);
  RemoveFile(cmdFile);
  ReadSourceAnswers(setup.sources, setup.keys, again, ProgramDir(), second.results, all, Now(), &run);
  RemoveAnswerFiles(again);
}

std::vector<SourcedQuote> SourcedQuotesOf(const Portfolio& all, const SourceRun& run, double fetched) {
  std::vector<SourcedQuote> out;
  for (const AnsweredHolding& h : run.answered) out.push_back({all.Aktien[h.position].AktieID, h.source, fetched});
  return out;
}

// The answers of the sources into every depot's holdings, stored with their
// sources; the lines that say per source how it went.
std::vector<std::string> StoreSourceAnswers(Session& s, SourceSetup& setup, const SourcePlan& plan,
                                            const CmdRun& first) {
  std::vector<std::string> lines = setup.messages;
  if (plan.fetches.empty() && plan.noKey.empty() && plan.resting.empty() && plan.overBudget.empty()) return lines;
  std::unique_ptr<Portfolio> all = AllDepots(s.db, s.pf);
  SourceRun run;
  ReadSourceAnswers(setup.sources, setup.keys, plan, ProgramDir(), first.results, *all, Now(), &run);
  RemoveAnswerFiles(plan);
  // Stopped by the user: no further round.
  if (!first.stopped) RunSecondRound(s, setup, *all, run);
  StoreSourcedQuotes(s.db, *all, SourcedQuotesOf(*all, run, Now()));
  UpdateSourceStates(setup.states, run, Now());
  std::string err;
  if (!SaveSourceStates(ProgramDir(), setup.states, &err)) lines.push_back(err);
  for (const std::string& line : SourceRunLines(plan, run)) lines.push_back(line);
  for (const std::string& note : run.notes) lines.push_back(note);
  return lines;
}

// One line per source, and what did not read, until a key comes.
void ShowRunLines(Session& s, const std::vector<std::string>& lines) {
  constexpr int kWidth = 78;
  const int shown = std::min<int>(static_cast<int>(lines.size()), s.con.ScreenHeight() - 4);
  s.con.OpenCenteredWindow(kWidth, shown + 3, 0, s.cfg.COLORWARN, "");
  for (int i = 0; i < shown; ++i) s.con.WriteAt(2, i + 2, Cut(lines[i], kWidth - 4), s.cfg.COLORWARN);
  s.con.PauseMessage();
  s.con.CloseWindow();
}

}  // namespace

std::vector<std::string> DownloadCommand(const std::string& cmdFile) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec && *comspec) return {comspec, "/C", cmdFile};
  return {"/bin/sh", cmdFile};
}

void ReadAndStoreQuotes(Session& s, Portfolio& all, QuoteReadProgress& progress) {
  TakenFiles taken;
  if (!ReadKurse(s.cfg, ProgramDir(), all, progress, taken)) return;
  StoreKurse(s.db, all);
  // Only now are the quotes safe: a failed store leaves the files to read again.
  for (const std::string& file : taken) RemoveFile(file);
}

void ReadQuotesAtStart(Session& s) {
  QuoteReadLines lines(s.con);
  ReadAndStoreQuotes(s, *AllDepots(s.db, s.pf), lines);
}

void ImportQuotes(Session& s) {
  QuoteReadWindow window(s);
  ReadAndStoreQuotes(s, *AllDepots(s.db, s.pf), window);
  LoadSorted(s.db, s.pf, s.pf.CurrentDepot, s.cfg.SORTIEREN);
}

void RunDownloadCommand(Session& s) {
  Console& con = s.con;
  con.StopClock();
  con.ShowCursor();
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.Refresh();

  SourceSetup setup = LoadSourceSetup(ProgramDir());
  // The file is written anew: a source that rests or is over its budget is left out.
  const std::unique_ptr<Portfolio> all = AllDepots(s.db, s.pf);
  const SourcePlan plan = PlanOf(setup, *all, Now());
  WriteWGetCmd(s, *all, setup, plan);
  const CmdRun first = RunAndReport(s, ProgramDir() + kWGetCmdFile);
  con.ClrScr();

  ImportQuotes(s);
  const std::vector<std::string> sourceLines = StoreSourceAnswers(s, setup, plan, first);
  LoadSorted(s.db, s.pf, s.pf.CurrentDepot, s.cfg.SORTIEREN);
  // The main screen is built anew on this; left grey, the cells that it
  // does not paint would keep the command's colour.
  con.SetTextColor(s.cfg.COLORNORMAL);
  con.ClrScr();
  // wget's own messages went by with the terminal; this is what stays.
  // The old quote files' count, when such files were asked for.
  const DownloadSummary classic = ReadDownloadResults(first.results, kAnswerPrefix);
  std::vector<std::string> lines;
  if (first.stopped) lines.push_back(kStoppedText);
  if (classic.fetched + classic.failed > 0 || sourceLines.empty()) lines.push_back(DownloadSummaryText(classic));
  lines.insert(lines.end(), sourceLines.begin(), sourceLines.end());
  for (const std::string& line : lines) WriteLog(line);
  if (lines.size() == 1)
    StatusMessage(con, BoxColorsOf(s.cfg), lines.front());
  else
    ShowRunLines(s, lines);
}

}  // namespace zintra
