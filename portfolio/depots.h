// The nine depots: the table in the database, the depot window, and the
// import of a statement file into the current depot.
#pragma once
#include <istream>
#include <optional>
#include <string>

namespace zintra {

struct App;

// Fills Depots from table depot; an empty table gets the default depot.
void LoadDepots(App& app);
// Rewrites table depot from Depots in one transaction.
void SaveDepots(App& app);
// The depot window; returns CurrentDepot as it is when the window closes.
int SelectDepot(App& app);
// The nine slots, into the window that is open.
void DrawDepotList(App& app);
bool ConfirmDeleteDepot(App& app, int n);
// Removes depot n's holdings and their quotes, all or nothing.
void DeleteDepotHoldings(App& app, int n);
// Executes the file's lines, then gives the new holdings to CurrentDepot; on a
// database error shows it and removes the holdings the file inserted.
void ImportSqlFile(App& app, const std::string& name);
// The next statement of a statement file: a line cut to its first 255
// characters and trimmed; empty lines are skipped. None at the end.
std::optional<std::string> NextImportStatement(std::istream& in);

}  // namespace zintra
