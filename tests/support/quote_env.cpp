/*
 * Prepares the quote tests and replaces wget by small shell scripts. A script from
 * WriteWgetStandIn appends its arguments to a record file, which ReadRecordedCalls splits back
 * into one list per call.
 */
#include "support/quote_env.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/dates.h"

namespace zintra::test {

QuoteApp::QuoteApp() {
  app.cfg.ZINTRAPFAD = dir.path();
  app.pf.ShownDay = EncodeDate(2002, 12, 19);  // a Thursday
}

std::string WriteWgetStandIn(const std::string& dir) {
  std::string path = dir + "wget stand-in";
  std::ofstream out(path, std::ios::binary);
  // A NUL ends each entry, so arguments with blanks or newlines stay whole. A call with -O x is
  // recorded as CALL, -O, x.
  out << "#!/bin/sh\n"
         "printf 'CALL\\0' >> \"$RECORD\"\n"
         "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$RECORD\"; done\n";
  // The file must be closed before it is run: Linux refuses to execute a file that is open for
  // writing.
  out.close();
  chmod(path.c_str(), 0755);
  return path;
}

std::string WriteFakeWget(const std::string& dir, const std::string& name, const std::string& body) {
  std::string path = dir + name;
  std::ofstream out(path, std::ios::binary);
  // The loop shifts all arguments away, so the last -O wins and body sees no positional
  // parameters.
  out << "#!/bin/sh\n"
         "while [ $# -gt 0 ]; do [ \"$1\" = -O ] && out=$2; shift; done\n"
      << body << "\n";
  out.close();
  chmod(path.c_str(), 0755);
  return path;
}

std::vector<std::vector<std::string>> ReadRecordedCalls(const std::string& recordFile) {
  std::ifstream in(recordFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  std::vector<std::vector<std::string>> calls;
  size_t pos = 0;
  while (pos < all.size()) {
    size_t nul = all.find('\0', pos);
    // An entry without its closing NUL is incomplete and is dropped.
    if (nul == std::string::npos) break;
    std::string arg = all.substr(pos, nul - pos);
    pos = nul + 1;
    if (arg == "CALL")
      calls.emplace_back();
    else if (!calls.empty())
      calls.back().push_back(arg);
  }
  return calls;
}

int RunShell(const std::string& scriptPath, const std::string& dir) {
  // The quotes hold paths with blanks together; neither path may contain a single quote.
  std::string quotedDir = "'" + dir + "'", quotedScript = "'" + scriptPath + "'";
  std::string cmd = "cd " + quotedDir + " && /bin/sh " + quotedScript + " </dev/null";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace zintra::test
