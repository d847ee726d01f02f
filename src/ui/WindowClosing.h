// Closing the application's windows: at the end of the main loop, at a quit
// by signal or unhandled exception, and when the application is asked to quit.
#pragma once

namespace kq {

// Asks the front window to close until none is left or the front window stays.
void CloseAllWindows();

// Asks every window of a snapshot of the open windows to close, front first,
// stopping at the first refusal; true when every window closed.
bool CloseEveryWindowForQuit();

}  // namespace kq
