#include "app/command_line.h"

#include <chrono>
#include <exception>

#include "app/app.h"
#include "app/config.h"
#include "base/cp850.h"
#include "base/dates.h"
#include "base/exit_codes.h"
#include "base/exit_program.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "export/export_files.h"
#include "export/xlsx_export.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "ui/backfill.h"

namespace zintra {

namespace {

constexpr uint8_t kPlainColor = 0x07;

struct CommandLineExport {
  const char* operation;
  // A text export that reports its file's error; none for the spreadsheet, which names its own cause.
  bool (*write)(const std::string&, const Portfolio&, const std::string&, Zeichensatz, FileError*);
  int failureExit;
  bool closeBeforeMessage;
};

const CommandLineExport kListe{"ExportListe", ExportListe, kExitNormal, true};
const CommandLineExport kSms{"ExportSMS", ExportSMS, kExitCommandLineEnd, false};
const CommandLineExport kXlsx{"ExportXLSX", nullptr, kExitSpreadsheetFailed, false};

// Writes the export file of the loaded depot; false with the file's name and
// the cause in *cause, both logged.
bool WriteExport(App& app, const CommandLineExport& kind, std::string* cause) {
  if (kind.write) {
    FileError error;
    if (kind.write(ProgramDir(), app.pf, "", app.cfg.ZEICHENSATZ, &error)) return true;
    LogFileError(error.path, kind.operation, error.err);
    *cause = Utf8ToCp850IfUtf8(error.path) + ": " + OsMessage(error.err);
    return false;
  }
  const std::string path = ExportFileName(ProgramDir(), app.pf, ".xlsx");
  if (ExportXlsx(ProgramDir(), app.pf, cause)) return true;
  WriteLog(Utf8ToCp850IfUtf8(path) + " " + kind.operation + " - " + *cause);
  *cause = Utf8ToCp850IfUtf8(path) + ": " + *cause;
  return false;
}

// Ends the session also after the connection broke: the flush may fail then.
void ReleaseDatabase(App& app) {
  try {
    app.db.Close(app.cfg.MYFLUSH);
  } catch (const DbError&) {
    // The export is over either way; its own result decides the message.
  }
}

// Exports the depot named by text and ends the program. The text must be a
// whole number; a number that names no depot ends without a file.
[[noreturn]] void RunExport(App& app, const std::string& text, const CommandLineExport& kind) {
  long long depot = 0;
  bool failed = !StrToInt(text, depot);
  bool notWritten = false;
  std::string cause;
  if (!failed && depot >= 1 && depot <= kMaxDepots && app.pf.DepotExists(static_cast<int>(depot))) {
    try {
      ReadConfigFile(app.cfg, app.con);
      app.pf.ShownDay = Today();
      LoadSorted(app.db, app.pf, static_cast<int>(depot), app.cfg.SORTIEREN);
      if (!WriteExport(app, kind, &cause)) failed = notWritten = true;
    } catch (const std::exception& e) {
      failed = true;
      cause = e.what();
    }
  }
  if (!failed) {
    ReleaseDatabase(app);
    throw ExitProgram{kExitCommandLineEnd};
  }
  if (kind.closeBeforeMessage) ReleaseDatabase(app);
  if (!cause.empty()) app.con.PrintLine(cause, kPlainColor);
  app.con.PrintLine("Fehler beim Exportieren, Parameter ist: " + Utf8ToCp850IfUtf8(text),
                    kPlainColor);
  if (!kind.closeBeforeMessage) ReleaseDatabase(app);
  throw ExitProgram{notWritten ? kExitExportNotWritten : kind.failureExit};
}

// A fetch that takes longer is given up.
constexpr std::chrono::minutes kBackfillFetchTimeout{2};

[[noreturn]] void EndBackfill(App& app, const std::string& message, int code) {
  if (!message.empty()) app.con.PrintLine(message, kPlainColor);
  ReleaseDatabase(app);
  throw ExitProgram{code};
}

// The holdings of depot `text` (every depot without a number) for /VERLAUF.
bool LoadBackfillDepot(App& app, const std::string& text) {
  if (text.empty()) {
    LoadAllDepots(app.db, app.pf);
    return true;
  }
  long long depot = 0;
  if (!StrToInt(text, depot) || depot < 1 || depot > kMaxDepots || !app.pf.DepotExists(static_cast<int>(depot)))
    return false;
  LoadAktien(app.db, app.pf, static_cast<int>(depot));
  return true;
}

// The first day given by a word /VON:dd.mm.yyyy of the command line: 0
// (each holding's purchase date) without one; ends the program when the
// date is refused.
double BackfillStart(App& app) {
  constexpr std::string_view kFrom = "/VON:";
  for (const std::string& parameter : app.args) {
    if (!AsciiUpper(parameter).starts_with(kFrom)) continue;
    const std::string typed = Utf8ToCp850IfUtf8(parameter.substr(kFrom.size()));
    double from = 0;
    std::string err;
    // Unlike the field, the word names a day: blank is no date here.
    if (!ParseBackfillStart(typed, Now(), &from, &err) || from == 0)
      EndBackfill(app, "Fehler beim Verlauf: " + (err.empty() ? "kein Datum nach /VON:" : err),
                  kExitBackfillRefused);
    return from;
  }
  return 0;
}

// Fills the history of each holding from its purchase (or the day of
// /VON:) to yesterday, one line per holding, and ends the program.
[[noreturn]] void RunBackfill(App& app, const std::string& text) {
  if (!LoadBackfillDepot(app, text))
    EndBackfill(app, "Fehler beim Verlauf, Parameter ist: " + Utf8ToCp850IfUtf8(text), kExitBackfillRefused);
  const double from = BackfillStart(app);
  QuoteSources sources;
  SourceKeys keys;
  std::string warning, err;
  if (!LoadBackfillSources(ProgramDir(), &sources, &keys, &warning, &err))
    EndBackfill(app, err, kExitBackfillRefused);
  if (!warning.empty()) app.con.PrintLine(warning, kPlainColor);
  const std::string workDir = MakeWorkDir(&err);
  if (workDir.empty()) EndBackfill(app, err, kExitBackfillRefused);
  bool failed = false;
  try {
    Backfill backfill(app.cfg, app.db, std::move(sources), std::move(keys), workDir, kBackfillFetchTimeout);
    for (int i = 1; i <= app.pf.AktienAnzahl; ++i) {
      const TAktie& a = app.pf.Aktien[i];
      const HoldingBackfill result = backfill.Run(a, from, Now());
      failed = failed || result.failed;
      app.con.PrintLine(BackfillLine(a, result), kPlainColor);
      if (result.failed) WriteLog("Verlauf " + BackfillLine(a, result));
    }
  } catch (...) {
    RemoveWorkDir(workDir);
    throw;
  }
  RemoveWorkDir(workDir);
  EndBackfill(app, "", failed ? kExitBackfillFailed : kExitCommandLineEnd);
}

}  // namespace

bool NamesExport(const std::vector<std::string>& args) {
  for (const std::string& parameter : args) {
    const std::string option = AsciiUpper(parameter);
    if (option.starts_with("/EL") || option.starts_with("/ES") || option.starts_with("/EX") ||
        option.starts_with("/VERLAUF"))
      return true;
  }
  return false;
}

void ParseCommandLine(App& app) {
  app.con.SetTextColor(kPlainColor);
  app.cfg.NoWget = false;
  for (const std::string& parameter : app.args) {
    const std::string option = AsciiUpper(parameter);
    if (option.starts_with("/EL")) {
      RunExport(app, parameter.substr(3), kListe);
    } else if (option.starts_with("/ES")) {
      RunExport(app, parameter.substr(3), kSms);
    } else if (option.starts_with("/EX")) {
      RunExport(app, parameter.substr(3), kXlsx);
    } else if (option.starts_with("/VERLAUF")) {
      RunBackfill(app, parameter.substr(8));
    } else if (option.starts_with("/NOWGET")) {
      app.cfg.NoWget = true;
      WriteLog("noweget");
    }
  }
}

}  // namespace zintra
