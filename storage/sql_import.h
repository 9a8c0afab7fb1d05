// The import of a statement file (an SQL export) into a depot.
#pragma once
#include <istream>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zintra {

// The next statement of a statement file: a line cut to its first 255
// characters and trimmed; empty lines are skipped. None at the end.
std::optional<std::string> NextImportStatement(std::istream& in);

// Executes the file's statements (the name as the user typed it, CP850),
// then gives the new holdings (depot 0) to depot, all in one transaction.
// A file that cannot be opened does nothing. The first database error stops
// it, is rolled back and returned.
std::optional<DbError> ImportSqlFile(Database& db, const std::string& name, int depot);

}  // namespace zintra
