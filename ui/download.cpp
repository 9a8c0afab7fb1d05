#include "ui/download.h"

#include <chrono>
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
#include "storage/quote_import.h"
#include "ui/box_colors.h"
#include "ui/main_loop.h"
#include "ui/session.h"

namespace zintra {

namespace {

// How often progress reaches the terminal: ten times a second.
constexpr std::chrono::milliseconds kProgressInterval{100};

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
    if (!us || !pacer_.Due()) return;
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
    if (pacer_.Due())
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

// Runs the command file with MYZINTRA_RESULT naming the file its download
// lines report to, and counts what they reported.
DownloadSummary RunAndCount(const std::string& cmdFile) {
  const std::string resultFile = ProgramDir() + kResultFile;
  RemoveFile(resultFile);
  setenv(kResultVariable, resultFile.c_str(), 1);
  RunOnTerminal(DownloadCommand(cmdFile));
  unsetenv(kResultVariable);
  std::string content;
  int err = 0;
  ReadLeftFile(resultFile, kMaxResultBytes, content, err);
  RemoveFile(resultFile);
  return ReadDownloadResults(content);
}

}  // namespace

std::vector<std::string> DownloadCommand(const std::string& cmdFile) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec && *comspec) return {comspec, "/C", cmdFile};
  return {"/bin/sh", cmdFile};
}

void ReadAndStoreQuotes(Session& s, Portfolio& all, QuoteReadProgress& progress) {
  TakenFiles taken;
  if (!ReadKurse(s.cfg, all, progress, taken)) return;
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
  ReloadDepot(s);
}

void RunDownloadCommand(Session& s) {
  Console& con = s.con;
  con.StopClock();
  con.ShowCursor();
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.Refresh();

  con.Suspend();
  const DownloadSummary summary = RunAndCount(ProgramDir() + kWGetCmdFile);
  con.Resume();
  con.ClrScr();

  ImportQuotes(s);
  // The main screen is built anew on this; left grey, the cells that it
  // does not paint would keep the command's colour.
  con.SetTextColor(s.cfg.COLORNORMAL);
  con.ClrScr();
  // wget's own messages went by with the terminal; this is what stays.
  const std::string text = DownloadSummaryText(summary);
  WriteLog(text);
  StatusMessage(con, BoxColorsOf(s.cfg), text);
}

}  // namespace zintra
