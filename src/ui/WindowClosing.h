// Closing the application's windows: at the end of the main loop, and when
// the application is asked to quit. The window classes are not part of the
// run-time yet, so there is never a window to ask.
#pragma once

namespace kq {

// Asks the front window to close until none is left or the front window stays.
void CloseAllWindows();

// Asks every window of a snapshot of the window list to close, front first,
// stopping at the first refusal; true when every window closed.
bool CloseEveryWindowForQuit();

}  // namespace kq
