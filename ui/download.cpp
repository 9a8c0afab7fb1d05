#include "ui/download.h"

#include <cstdlib>

#include "base/child_process.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "base/text_file.h"
#include "console/boxes.h"
#include "quotes/download_results.h"
#include "quotes/quote_files.h"
#include "quotes/quote_readers.h"
#include "storage/load.h"
#include "storage/store_quotes.h"
#include "ui/box_colors.h"
#include "ui/main_loop.h"
#include "ui/session.h"

namespace zintra {

namespace {

// The "[Kurse einlesen]" window; the US file's lines are shown as they are read.
class QuoteReadWindow : public QuoteReadProgress {
 public:
  explicit QuoteReadWindow(Session& s) : s_(s) {}
  void Begin() override { s_.con.OpenCenteredWindow(74, 4, 0, s_.cfg.COLORWARN, "[Kurse einlesen]"); }
  void End() override { s_.con.CloseWindow(); }
  void UsLine(const std::string& file, const std::string& key, int lineNo) override {
    s_.con.ClrScr();
    s_.con.WriteAt(2, 1, file + ": " + key, s_.cfg.COLORWARNHI);
    s_.con.WriteAt(2, 2, "Zeile " + std::to_string(lineNo), s_.cfg.COLORWARN);
  }
  void TooLarge(const std::string& file) override {
    StatusMessage(s_.con, BoxColorsOf(s_.cfg),
                  VisibleControls(Cut("Gr\x94\xE1" "er als 64 MB, nicht gelesen: " + file, 73)));
  }

 private:
  Session& s_;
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

void ReadAndStoreQuotes(Session& s, Portfolio& all) {
  QuoteReadWindow window(s);
  TakenFiles taken;
  if (!ReadKurse(s.cfg, all, window, taken)) return;
  StoreKurse(s.db, all);
  // Only now are the quotes safe: a failed store leaves the files to read again.
  for (const std::string& file : taken) RemoveFile(file);
}

void ImportQuotes(Session& s) {
  ReadAndStoreQuotes(s, *AllDepots(s.db, s.pf));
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
