#include "convert/zintomy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/helpers.h"
#include "portfolio/database.h"

namespace zintra {
namespace {

constexpr const char* kDepotNameFile = "Depot.zn";
constexpr const char* kHoldingFile = "Depot.Dat";
constexpr const char* kScriptFile = "MyZintra.Sql";
constexpr const char* kLineEnd = "\r\n";

struct LegacyBytes {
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

std::string HoldingLine(const TAktie& a) {
  return "insert into aktie values (0," + SqlInt(a.DepotID) + "," + SqlQuote(a.WKN) + "," +
         SqlQuote(a.Symbol) + "," + SqlQuote(a.Boerse) + "," + SqlQuote(a.Name) + "," +
         SqlReal(a.KaufKurs) + "," + SqlQuote(a.Waehrung) + "," + SqlReal(a.Faktor) + "," +
         SqlInt(static_cast<long long>(a.Stueck)) + "," + SqlDate(a.KaufDatum) + "," +
         SqlReal(a.Gebuehr1) + "," + SqlReal(a.Gebuehr2) + "," + SqlReal(a.Gebuehr3) + "," +
         SqlReal(a.Dividende) + "," + SqlInt(a.Beobachten) + ");";
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes a new file beside `path` and renames it over the old one, so that a
// failure never leaves a half-written script. Returns 0 or the errno.
int ReplaceFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temp.c_str());
  return error;
}

void Report(ZinToMyRun& run, const char* file, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) run.lines.push_back(std::string(file) + ": " + p);
  if (!problems.empty()) run.exitCode = kZinToMyLeftOut;
}

}  // namespace

std::string BuildScript(const DepotNameFile& depots, const HoldingFile& holdings) {
  std::string script = std::string("delete from depot;") + kLineEnd;
  for (int k = 1; k <= kMaxDepots; ++k) {
    const std::string& name = (k == 1 && depots.names[k].empty()) ? "Standard" : depots.names[k];
    script += "insert into depot values (0," + SqlInt(k) + "," + SqlQuote(name) + ");" + kLineEnd;
  }
  script += kLineEnd;
  script += std::string("delete from aktie;") + kLineEnd;
  for (const TAktie& a : holdings.aktien) script += HoldingLine(a) + kLineEnd;
  return script;
}

ZinToMyRun RunZinToMy(const std::string& dir) {
  ZinToMyRun run;
  run.lines.push_back(std::string("ZinToMy - Konvertiert zintra.dat -> ") + kScriptFile);

  const LegacyBytes holdingBytes = ReadLegacyFile(dir + kHoldingFile);
  const HoldingFile holdings = DecodeHoldingFile(holdingBytes.bytes);
  if (holdingBytes.readError != 0)
    Report(run, kHoldingFile, {"Lesefehler: " + OsMessage(holdingBytes.readError)});
  Report(run, kHoldingFile, holdings.problems);

  const LegacyBytes depotBytes = ReadLegacyFile(dir + kDepotNameFile);
  const DepotNameFile depots = DecodeDepotNameFile(depotBytes.bytes);
  if (depotBytes.readError != 0)
    Report(run, kDepotNameFile, {"Lesefehler: " + OsMessage(depotBytes.readError)});
  Report(run, kDepotNameFile, depots.problems);

  if (const int error = ReplaceFile(dir + kScriptFile, BuildScript(depots, holdings)); error != 0) {
    run.lines.push_back(std::string(kScriptFile) + " nicht geschrieben: " + OsMessage(error));
    run.exitCode = kZinToMyWriteFailed;
    return run;
  }
  run.lines.push_back("");
  run.lines.push_back("fertig!");
  return run;
}

}  // namespace zintra
