// The import of a statement file into the current depot (key M).
#pragma once
#include <string>

namespace zintra {

struct Session;

// The file-name window; true when a file was imported.
bool ImportDialog(Session& s);
// Imports the file into CurrentDepot; a database error is shown, then the
// holdings the file inserted are removed.
void ImportSqlFile(Session& s, const std::string& name);

}  // namespace zintra
