#include "storage/sql_import.h"

#include <fstream>

#include "base/cp850.h"
#include "base/text.h"

namespace zintra {

namespace {

constexpr size_t kMaxImportLine = 255;

}  // namespace

std::optional<std::string> NextImportStatement(std::istream& in) {
  for (std::string line; std::getline(in, line);) {
    std::string statement = Trim(Cut(line, kMaxImportLine));
    if (!statement.empty()) return statement;
  }
  return std::nullopt;
}

std::optional<DbError> ImportSqlFile(Database& db, const std::string& name, int depot) {
  // The statement file is CP850 like the SQL export; only its name is
  // converted for the file system.
  std::ifstream in(Cp850ToUtf8(name), std::ios::binary);
  if (!in) return std::nullopt;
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
