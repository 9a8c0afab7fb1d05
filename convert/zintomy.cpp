#include "convert/zintomy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/cp850.h"
#include "base/files.h"
#include "base/safe_file.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/sql_text.h"

namespace zintra {
namespace {

constexpr const char* kDepotNameFile = "Depot.zn";
constexpr const char* kHoldingFile = "Depot.Dat";
constexpr const char* kScriptFile = "MyZintra.Sql";
constexpr const char* kLineEnd = "\r\n";

struct LegacyBytes {
  bool found = false;          // the file could be opened
  std::vector<uint8_t> bytes;  // what could be read; empty when the file is missing
  int readError = 0;           // errno of a failed read of an opened file
};

// A file that cannot be opened counts as empty: a legacy installation need
// not have both files.
LegacyBytes ReadLegacyFile(const std::string& path) {
  LegacyBytes file;
  MakeWritable(path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  file.found = true;
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      file.bytes.insert(file.bytes.end(), buffer, buffer + n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      file.readError = errno;
      break;
    }
  }
  close(fd);
  return file;
}

// The legacy records hold whole share counts.
std::string LegacyNumber(AktieNumber column, double value) {
  return column == AktieNumber::Stueck ? SqlInt(static_cast<long long>(value)) : SqlReal(value);
}

std::string HoldingLine(const TAktie& a) { return AktieInsertSql(a, a.DepotID, LegacyNumber) + ";"; }

void Report(ZinToMyRun& run, const char* file, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) run.lines.push_back(std::string(file) + ": " + p);
  if (!problems.empty()) run.exitCode = kZinToMyLeftOut;
}

// Reads and decodes one legacy file; reports what of it was left out.
template <typename Decode>
auto ConvertFile(ZinToMyRun& run, const std::string& dir, const char* name, Decode decode,
                 bool* found = nullptr) {
  const LegacyBytes file = ReadLegacyFile(dir + name);
  if (found) *found = file.found;
  auto decoded = decode(Bytes(file.bytes));
  if (file.readError != 0) Report(run, name, {"Lesefehler: " + OsMessage(file.readError)});
  Report(run, name, decoded.problems);
  return decoded;
}

}  // namespace

std::string BuildScript(const DepotNameFile& depots, const HoldingFile& holdings) {
  std::string script = std::string(kUtf8ScriptNames) + ";" + kLineEnd;
  // One transaction: a script that stops part-way leaves the tables as they were.
  script += std::string("start transaction;") + kLineEnd;
  script += std::string("delete from depot;") + kLineEnd;
  for (int k = 1; k <= kMaxDepots; ++k) {
    const std::string& name = (k == 1 && depots.names[k].empty()) ? "Standard" : depots.names[k];
    script += "insert into depot values (0," + SqlInt(k) + "," + SqlQuote(name) + ");" + kLineEnd;
  }
  script += kLineEnd;
  script += std::string("delete from aktie;") + kLineEnd;
  for (const TAktie& a : holdings.aktien) script += HoldingLine(a) + kLineEnd;
  script += std::string("commit;") + kLineEnd;
  return script;
}

ZinToMyRun RunZinToMy(const std::string& dir) {
  ZinToMyRun run;
  run.lines.push_back(std::string("ZinToMy - Konvertiert zintra.dat -> ") + kScriptFile);

  bool holdingFileFound = false;
  const HoldingFile holdings = ConvertFile(run, dir, kHoldingFile, DecodeHoldingFile, &holdingFileFound);
  const DepotNameFile depots = ConvertFile(run, dir, kDepotNameFile, DecodeDepotNameFile);

  // The script deletes every holding first: without one to put back it
  // would only destroy.
  if (holdings.aktien.empty()) {
    run.lines.push_back(std::string(kHoldingFile) +
                        (holdingFileFound ? ": kein Datensatz gelesen" : " nicht gefunden") + ", " +
                        kScriptFile + " nicht geschrieben");
    run.exitCode = kZinToMyNoHoldings;
    return run;
  }

  const std::string script = Cp850ToUtf8(BuildScript(depots, holdings));
  if (FileError error; !WriteFileAtomically(dir + kScriptFile, script, &error)) {
    run.lines.push_back(std::string(kScriptFile) + " nicht geschrieben: " + OsMessage(error.err));
    run.exitCode = kZinToMyWriteFailed;
    return run;
  }
  run.lines.push_back("");
  run.lines.push_back("fertig!");
  return run;
}

}  // namespace zintra
