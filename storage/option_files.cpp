/*
 * Reads client connection settings from option files in MariaDB's format. One Reader goes through
 * the files in the given order and collects into a single options_, so a later setting replaces an
 * earlier one. Include directives are followed where they stand, which makes their position matter
 * in the same way.
 */
#include "storage/option_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/cp850.h"
#include "base/numbers.h"
#include "base/text.h"

namespace zintra {

namespace {

// Deep enough for any real set-up, and no loop through files that include each other.
constexpr int kMaxIncludeDepth = 10;

// Removes one matching pair of quotes; the length check keeps a lone quote character from counting
// as both ends.
std::string WithoutQuotes(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A boolean option as the client takes it: the name alone is true, a
// skip-/disable- prefix or a value 0, off, false is false.
bool BoolValue(const std::string& value, bool hasValue) {
  if (!hasValue) return true;
  // Case does not matter, and a value outside this list, even an empty one, counts as true.
  const std::string v = AsciiUpper(value);
  return !(v == "0" || v == "OFF" || v == "FALSE" || v == "NO");
}

class Reader {
 public:
  explicit Reader(std::string_view group) : group_(group) {}
  void File(const std::string& path, int depth);
  const ClientOptionFiles& options() const { return options_; }

 private:
  bool OurGroup(const std::string& name) const {
    return name == "client" || name == "client-server" || name == "client-mariadb" || name == group_;
  }
  void Directive(const std::string& line, int depth);
  void Option(std::string key, const std::string& value, bool hasValue);

  std::string group_;
  ClientOptionFiles options_;
};

void Reader::File(const std::string& path, int depth) {
  // Top-level files start at depth 0, so includes are read down to level 10 and ignored beyond it.
  if (depth > kMaxIncludeDepth) return;
  std::ifstream in(path);
  // Local to each file: an included file starts outside any group, and the including file keeps
  // its own group afterwards. A file that cannot be opened yields no lines and is skipped.
  bool inGroup = false;
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // Checked before the group, so directives apply wherever they stand.
    if (line[0] == '!') {
      Directive(line, depth);
    } else if (line[0] == '[') {
      const size_t end = line.find(']');
      // A header without a closing bracket ends the current group.
      inGroup = end != std::string::npos && OurGroup(Trim(line.substr(1, end - 1)));
    } else if (inGroup) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos)
        Option(line, "", false);
      else
        Option(Trim(line.substr(0, eq)), WithoutQuotes(Trim(line.substr(eq + 1))), true);
    }
  }
}

void Reader::Directive(const std::string& line, int depth) {
  const size_t blank = line.find_first_of(" \t");
  if (blank == std::string::npos) return;
  const std::string word = line.substr(0, blank);
  const std::string target = Trim(line.substr(blank));
  if (word == "!include") {
    File(target, depth + 1);
  } else if (word == "!includedir") {
    // With the error code, a directory that cannot be opened gives no entries instead of an
    // exception.
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(target, ec))
      if (entry.path().extension() == ".cnf") names.push_back(entry.path().string());
    // Directory order is unspecified; sorting fixes which file has the last word.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) File(name, depth + 1);
  }
}

void Reader::Option(std::string key, const std::string& value, bool hasValue) {
  // Option names may use either character, so ssl_ca and ssl-ca are the same key.
  std::replace(key.begin(), key.end(), '_', '-');
  if (key == "host") {
    options_.host = value;
  } else if (key == "protocol") {
    options_.protocol = AsciiUpper(value);
  } else if (key == "port") {
    long long n = 0;
    // A port that is no number or lies outside 1 to 65535 leaves the earlier setting in place.
    if (StrToInt(value, n) && n > 0 && n <= 65535) options_.port = static_cast<unsigned>(n);
  } else if (key == "ssl-ca") {
    options_.sslCa = value;
  } else if (key == "ssl-verify-server-cert") {
    options_.sslVerifyServerCert = BoolValue(value, hasValue);
  } else if (key == "skip-ssl-verify-server-cert" || key == "disable-ssl-verify-server-cert") {
    options_.sslVerifyServerCert = false;
  }
}

}  // namespace

std::vector<std::string> StandardOptionFiles() {
  std::vector<std::string> files = {"/etc/my.cnf", "/etc/mysql/my.cnf"};
  const char* home = std::getenv("MARIADB_HOME");
  // Consulted only when the first variable is unset; one that is set but empty still blocks it and
  // adds no file.
  if (!home) home = std::getenv("MYSQL_HOME");
  if (home && *home) files.push_back(std::string(home) + "/my.cnf");
  // The user's own file comes last, so its settings override the global ones.
  if (const char* user = std::getenv("HOME"); user && *user) files.push_back(std::string(user) + "/.my.cnf");
  return files;
}

ClientOptionFiles ReadClientOptionFiles(const std::vector<std::string>& files, std::string_view group) {
  Reader reader(group);
  for (const auto& file : files) reader.File(file, 0);
  return reader.options();
}

}  // namespace zintra
