#include "storage/sql_import.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/cp850.h"
#include "base/text.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/model.h"

namespace zintra {

namespace {

// A cursor over one statement; every step skips the blanks before it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }
  // The word, in any case, followed by no letter, digit or underscore.
  bool Word(std::string_view word) {
    SkipBlanks();
    if (text_.size() - at_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (AsciiUpper(text_[at_ + i]) != AsciiUpper(word[i])) return false;
    const size_t end = at_ + word.size();
    if (end < text_.size() && IsWordChar(text_[end])) return false;
    at_ = end;
    return true;
  }
  bool Char(char c) {
    SkipBlanks();
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // A quoted text as SqlQuote writes it: backslash escapes, '' for a quote.
  bool QuotedText() {
    SkipBlanks();
    if (at_ == text_.size() || text_[at_] != '\'') return false;
    for (size_t i = at_ + 1; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        ++i;
      } else if (text_[i] == '\'') {
        if (i + 1 < text_.size() && text_[i + 1] == '\'') {
          ++i;
          continue;
        }
        at_ = i + 1;
        return true;
      }
    }
    return false;
  }
  // A decimal number: sign, digits with a point, an exponent.
  bool Number() {
    SkipBlanks();
    size_t i = at_;
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) ++i;
    const size_t digitsFrom = i;
    while (i < text_.size() && (IsDigit(text_[i]) || text_[i] == '.')) ++i;
    if (i == digitsFrom) return false;
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      ++i;
      if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) ++i;
      if (i == text_.size() || !IsDigit(text_[i])) return false;
      while (i < text_.size() && IsDigit(text_[i])) ++i;
    }
    if (i < text_.size() && IsWordChar(text_[i])) return false;
    at_ = i;
    return true;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  std::string_view text_;
  size_t at_ = 0;
};

// A line that holds no statement: the export's blank lines, a comment.
bool IsComment(std::string_view statement) { return statement.starts_with("--") || statement.starts_with("#"); }

// The export's first line for the standard client; the import decodes the
// file itself and keeps its own session's character set.
bool IsUtf8Names(std::string_view statement) {
  Scanner s(statement);
  return s.Word("set") && s.Word("names") && (s.Word("utf8mb4") || s.Word("utf8")) && s.AtEnd();
}

std::string RefusedLineText(int line) {
  return "Zeile " + std::to_string(line) +
         ": keine Zeile der SQL-Exportdatei (insert into aktie values (...)), nichts eingelesen";
}

}  // namespace

std::optional<std::string> NextImportStatement(std::istream& in, int* lineNumber) {
  for (std::string line; std::getline(in, line);) {
    if (lineNumber) ++*lineNumber;
    std::string statement = Trim(Cut(line, kMaxImportLine));
    // Files for the standard client end their statements in ";", older ones do not.
    if (!statement.empty() && statement.back() == ';')
      statement = Trim(std::string_view(statement).substr(0, statement.size() - 1));
    if (!statement.empty()) return statement;
  }
  return std::nullopt;
}

bool IsAktieInsert(std::string_view statement) {
  Scanner s(statement);
  if (!(s.Word("insert") && s.Word("into") && s.Word("aktie") && s.Word("values") && s.Char('(')))
    return false;
  // AktieID, then one value per column.
  const size_t values = 1 + AktieColumnValues(TAktie{}, 0).size();
  for (size_t k = 0; k < values; ++k) {
    if (k > 0 && !s.Char(',')) return false;
    if (!s.Number() && !s.QuotedText()) return false;
  }
  return s.Char(')') && s.AtEnd();
}

bool ImportSqlFile(Database& db, const std::string& name, int depot, std::string* err) {
  // The name is converted for the file system; the file may be UTF-8 (the
  // export, a file written by hand) or CP850 (an older export).
  std::ifstream file(Cp850ToUtf8(name), std::ios::binary);
  if (!file) return true;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::istringstream in(FileTextToCp850(bytes.str()));
  // Every line is checked before the first runs: the file only adds holdings.
  std::vector<std::string> statements;
  int line = 0;
  while (auto statement = NextImportStatement(in, &line)) {
    if (IsComment(*statement) || IsUtf8Names(*statement)) continue;
    if (!IsAktieInsert(*statement)) {
      *err = RefusedLineText(line);
      return false;
    }
    statements.push_back(std::move(*statement));
  }
  try {
    // One transaction, applied once: an error rolls back what this file did
    // and nothing else.
    InTransactionOnce(db, [&] {
      for (const std::string& statement : statements) db.ExecSql(statement);
      db.ExecSql("update aktie set depotid=" + SqlInt(depot) + " where depotid=0");
    });
  } catch (const DbError& e) {
    *err = e.serverText();
    return false;
  }
  return true;
}

}  // namespace zintra
