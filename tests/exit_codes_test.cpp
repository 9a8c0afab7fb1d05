#include "base/exit_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace zintra {
namespace {

using CodeSet = std::set<std::pair<int, int>>;  // code, what the shell sees

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(ZINTRA_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of text from the line `start` up to the next line starting with `end`.
std::string Section(const std::string& text, const std::string& start, const std::string& end) {
  const size_t from = text.find("\n" + start + "\n");
  if (from == std::string::npos) return "";
  const size_t body = from + start.size() + 2;
  const size_t to = text.find("\n" + end, body);
  return text.substr(body, to == std::string::npos ? std::string::npos : to - body);
}

// Each match: the code, and what the shell sees when the line says it.
CodeSet Matches(const std::string& text, const std::regex& line) {
  CodeSet codes;
  for (std::sregex_iterator m(text.begin(), text.end(), line), none; m != none; ++m) {
    const int code = std::stoi((*m)[1]);
    codes.insert({code, (*m)[2].matched ? std::stoi((*m)[2]) : code});
  }
  return codes;
}

CodeSet TableCodes() {
  CodeSet codes;
  for (const ExitCodeRow& row : kExitCodes) codes.insert({row.code, row.code & 0xFF});
  return codes;
}

TEST(ExitCodes, ReadmeListsTheTable) {
  const std::string section = Section(ReadSource("README.md"), "## Exit codes", "## ");
  ASSERT_FALSE(section.empty());
  const std::regex row(R"(\n\| (\d+) \| (\d+) \|)");
  EXPECT_EQ(Matches(section, row), TableCodes());
}

TEST(ExitCodes, ManPageListsTheTable) {
  const std::string section = Section(ReadSource("man/MyZintra.1"), ".SH \"EXIT STATUS\"", ".SH");
  ASSERT_FALSE(section.empty());
  // ".B 0" for a code the shell sees as it is, ".BR 1000 \" (232)\"" for the others.
  const std::regex entry(R"re(\n\.TP\n\.BR? (\d+)(?: " \((\d+)\)")?\n)re");
  EXPECT_EQ(Matches(section, entry), TableCodes());
}

TEST(ExitCodes, NamesAndCodesAreUnique) {
  std::set<std::string> names;
  std::set<int> codes;
  for (const ExitCodeRow& row : kExitCodes) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
  }
}

}  // namespace
}  // namespace zintra
