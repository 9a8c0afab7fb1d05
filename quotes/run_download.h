// Key W: running "MyWGet.Cmd" with the terminal handed over, then importing
// what it downloaded.
#pragma once
#include <string>
#include <vector>

namespace zintra {

struct App;

// The command that runs the download file: $COMSPEC "/C" file when COMSPEC
// is set, otherwise /bin/sh file.
std::vector<std::string> DownloadCommand(const std::string& cmdFile);
// Starts argv[0] with argv (no shell in between) and waits for its end,
// ignoring Ctrl-C and Ctrl-\ meanwhile as the child gets them; false when it
// could not be started.
bool RunAndWait(const std::vector<std::string>& argv);

// Stops the clock, hands the terminal to the command processor, imports the
// quotes and reloads the current depot; leaves the screen cleared in
// COLORNORMAL. The caller rebuilds the main screen, starts the clock and
// hides the cursor.
void RunDownloadCommand(App& app);

// Keys R and W: reads the downloaded files into every depot's holdings,
// stores the quotes, then loads and sorts the current depot again.
void ImportQuotes(App& app);

}  // namespace zintra
