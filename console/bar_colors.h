// Colours of selected cells (the bar) that stay readable on a real terminal:
// a PC attribute's colour pair keeps at least the contrast it has in the PC
// palette, where xterm's default palette would show bright white on light
// grey, for one.
#pragma once

namespace zintra {

// The xterm-256 palette index nearest to PC colour 0..15.
int Pc256Color(int pcColor);

// Contrast ratio (1 .. 21) of two PC colours in the PC palette, and of two
// ANSI colours 0..15 in xterm's default palette.
double PcContrast(int pcFg, int pcBg);
double XtermContrast(int ansiFg, int ansiBg);

// The foreground (PC colour 0..15) to show on PC background bg with a
// 16-colour terminal: fg itself when it reads as well as in the PC palette,
// else its other brightness, else black or white, whichever reads better.
int ReadableForeground(int pcFg, int pcBg);

}  // namespace zintra
