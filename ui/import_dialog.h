// The import of a statement file into the current depot (key M).
#pragma once
#include <string>

namespace zintra {

struct Session;

// The file-name window; true when a file was imported.
bool ImportDialog(Session& s);
// Imports the file into CurrentDepot; a database error is rolled back, then
// shown.
void ImportSqlFile(Session& s, const std::string& name);

}  // namespace zintra
