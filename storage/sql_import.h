// The import of a statement file (an SQL export) into a depot.
#pragma once
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace zintra {

// Longest statement taken from a line; an export's lines hold every digit
// of their numbers and stay well below it.
inline constexpr size_t kMaxImportLine = 1000;

// The next statement of a statement file (CP850 text): a line cut to its
// first kMaxImportLine characters, trimmed, without a closing ";"; empty
// lines are skipped. None at the end. lineNumber, when given, counts the
// lines read.
std::optional<std::string> NextImportStatement(std::istream& in, int* lineNumber = nullptr);

// Whether the statement is one the SQL export writes: "insert into aktie
// values (...)" with a number or a quoted text for each column.
bool IsAktieInsert(std::string_view statement);

// Executes the file's statements (the name as the user typed it, CP850; the
// file in UTF-8 or CP850), then gives the new holdings (depot 0) to depot, all
// in one transaction. A file that cannot be opened does nothing. A line
// that is neither such an insert, the UTF-8 "set names" line, a blank line
// nor a comment ("--", "#")
// refuses the whole file before anything runs ("Zeile N: ..."). The first
// database error stops it and is rolled back. False with the text to show
// in *err: the refused line's, or the server's.
bool ImportSqlFile(Database& db, const std::string& name, int depot, std::string* err);

}  // namespace zintra
