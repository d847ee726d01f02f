// The application's open windows, front first. A window joins at the front
// when it is made, comes to the front when it takes the focus, goes to the
// back when hidden and leaves when destroyed.
#pragma once

#include <cstdint>

namespace kq {

class Window;

// Operations of WindowListUpdate.
constexpr int32_t kWindowListAdd = 0;
constexpr int32_t kWindowListToFront = 1;
constexpr int32_t kWindowListForward = 2;
constexpr int32_t kWindowListBackward = 3;
constexpr int32_t kWindowListToBack = 4;
constexpr int32_t kWindowListRemove = 5;

void WindowListUpdate(Window* window, int32_t operation);
uint32_t WindowListCount();
// Nil past the end.
Window* WindowListAt(uint32_t index);
Window* FrontWindow();
// The front window unless it is the given one.
Window* FrontWindowOtherThan(Window* window);
Window* WindowListLast();

// Whether any window is open; the main loop's auto-quit waits for none.
bool AnyWindowOpen();

using WindowCallback = bool (*)(Window* window, void* argument);
// Calls the callback for each window of a snapshot of the list that is still
// listed, front first; false when a call returned false (and stops there).
bool WindowListForEach(WindowCallback callback, void* argument);

// Shows every window whose visible flag is set but whose GtkWindow is not
// shown and which is not closing, and reports moves and resizes of every window.
void ShowPendingWindows();

}  // namespace kq
