// Shows a framed window with a title and shadow on the real terminal and
// echoes the code of every key: "#<count> <ch> <scan> <mods>" in hex.
// q ends normally, c crashes (SIGSEGV) to show that the terminal is restored,
// s hands the terminal to a shell that reads a line.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "console/screen.h"
#include "console/terminal_backend.h"

using namespace zintra;

int main() {
  Console con(MakeDefaultBackend());
  con.PrintLine("Tasten-Echo f\x81r das Terminal", 0x0E);
  con.WaitKey();

  con.BeginScreen();
  con.SetTextColor(0x1F);
  con.ClrScr();
  con.DrawFrame(1, 1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.OpenWindow(10, 5, 60, 15, 0x5F, "[Tasten-Echo]");
  con.WriteAt(2, 1, "\x18\x19\x1A\x1B \x1E\x1F \xFA \xF1 \xDA\xC4\xBF\xB3\xC0\xD9 \x84\x94\x81\xE1", 0x5E);
  con.WriteHot(2, 8, "E^nde mit q, Absturz mit c", 0x5E);
  con.StartClock();
  for (int count = 1;; ++count) {
    Key key = con.ReadKey();
    char line[64];
    std::snprintf(line, sizeof line, "#%d %02X %02X %d   ", count, key.ch, key.scan, key.mods);
    con.WriteAt(2, 3, line, 0x5F);
    if (key.is('q')) break;
    if (key.is('c')) std::raise(SIGSEGV);
    if (key.is('s')) {
      con.StopClock();
      con.Suspend();
      int ignored = std::system("echo Extern; read line");
      (void)ignored;
      con.Resume();
      con.StartClock();
    }
  }
  con.EndScreen();
  con.PrintLine("Ende", 0x07);
  return 0;
}
