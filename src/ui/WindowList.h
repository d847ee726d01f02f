// The application's open windows, front first. The window classes are not
// part of the run-time yet, so the list stays empty until they arrive.
#pragma once

namespace kq {

// Whether any window is open; the main loop's auto-quit waits for none.
bool AnyWindowOpen();

// Shows every window whose Visible property is set but whose widget is not
// shown and which is not closing.
void ShowPendingWindows();

}  // namespace kq
