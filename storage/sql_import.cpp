#include "storage/sql_import.h"

#include <fstream>
#include <sstream>

#include "base/cp850.h"
#include "base/text.h"

namespace zintra {

std::optional<std::string> NextImportStatement(std::istream& in) {
  for (std::string line; std::getline(in, line);) {
    std::string statement = Trim(Cut(line, kMaxImportLine));
    // Files for the standard client end their statements in ";", older ones do not.
    if (!statement.empty() && statement.back() == ';')
      statement = Trim(std::string_view(statement).substr(0, statement.size() - 1));
    if (!statement.empty()) return statement;
  }
  return std::nullopt;
}

std::optional<DbError> ImportSqlFile(Database& db, const std::string& name, int depot) {
  // The name is converted for the file system; the file may be UTF-8 (the
  // export, a file written by hand) or CP850 (an older export).
  std::ifstream file(Cp850ToUtf8(name), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::istringstream in(FileTextToCp850(bytes.str()));
  try {
    // One transaction (statements that change tables commit on their own):
    // an error rolls back what this file did and nothing else.
    InTransaction(db, [&] {
      // From the start again when a lost connection repeats the transaction.
      in.clear();
      in.seekg(0);
      while (auto statement = NextImportStatement(in)) {
        db.ExecSql(*statement);
        // A select in the file must not leave its rows in the way of the next line.
        db.FetchResult();
      }
      db.ExecSql("update aktie set depotid=" + SqlInt(depot) + " where depotid=0");
    });
  } catch (const DbError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace zintra
