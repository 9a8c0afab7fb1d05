// Keys W and R: running "MyWGet.Cmd" with the terminal handed over, and
// importing what it downloaded.
#pragma once
#include <string>
#include <vector>

namespace zintra {

class QuoteReadProgress;
struct Portfolio;
struct Session;

// The command that runs the download file: $COMSPEC "/C" file when COMSPEC
// is set, otherwise /bin/sh file.
std::vector<std::string> DownloadCommand(const std::string& cmdFile);

// Stops the clock, hands the terminal to the command processor, imports the
// quotes and reloads the current depot; then says in a status box (and in
// the log) how many files were fetched and how many failed. Leaves the
// screen cleared in COLORNORMAL. The caller rebuilds the main screen, starts the clock and
// hides the cursor.
void RunDownloadCommand(Session& s);

// Reads the downloaded files into the table of every depot's holdings and
// stores the quotes; with KURSELOESCHEN the files are deleted only once the
// quotes are stored.
void ReadAndStoreQuotes(Session& s, Portfolio& all, QuoteReadProgress& progress);
// The start's import of the downloaded files into every depot, before the
// screen is taken: its progress goes to standard output.
void ReadQuotesAtStart(Session& s);
// Keys R and W: the same import in the "[Kurse einlesen]" window, then the
// current depot is loaded and sorted again.
void ImportQuotes(Session& s);

}  // namespace zintra
