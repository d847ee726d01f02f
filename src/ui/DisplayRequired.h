// What a window, a menu or a tooltip needs: a display. A console application
// runs anywhere; the first thing that would show on a screen that could not
// be opened ends the process with one line naming the display, instead of
// building widgets on a nil screen.
#pragma once

namespace kq {

// Returns when the display is open; otherwise says "kqrt: cannot open display
// NAME: this application shows windows" on standard error (naming DISPLAY as
// unset when it is), runs the shutdown tasks and ends the process with
// status 1.
void RequireDisplay();

}  // namespace kq
