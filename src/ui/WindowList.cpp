/*
 * Keeps one process-wide vector of window pointers in which index 0 is the front. WindowListUpdate
 * makes every change, and the other functions only read. Each operation first looks the window up,
 * so a window is listed at most once and moving or removing an unlisted one does nothing. No
 * reference is taken here, so a window must be removed before it is deleted.
 */
#include "ui/WindowList.h"

#include "kernel/containers/SimpleVector.h"

namespace kq {

namespace {

SimpleVector<Window*>& Windows() {
  static SimpleVector<Window*> windows(16);
  return windows;
}

int32_t IndexOf(Window* window) {
  SimpleVector<Window*>& windows = Windows();
  for (uint32_t i = 0; i < windows.Count(); ++i) {
    if (windows[i] == window) return static_cast<int32_t>(i);
  }
  return -1;
}

void Swap(uint32_t a, uint32_t b) {
  SimpleVector<Window*>& windows = Windows();
  Window* first = windows[a];
  windows[a] = windows[b];
  windows[b] = first;
}

}  // namespace

void WindowListUpdate(Window* window, int32_t operation) {
  SimpleVector<Window*>& windows = Windows();
  const int32_t index = IndexOf(window);
  switch (operation) {
    case kWindowListAdd:
      if (index < 0) windows.InsertAt(0, window);
      break;
    case kWindowListToFront:
      if (index < 0) break;
      windows.RemoveAt(static_cast<uint32_t>(index));
      windows.InsertAt(0, window);
      break;
    case kWindowListForward:
      // Forward means a lower index: a window at 2 changes places with the one at 1, and the front
      // window stays put.
      if (index > 0) Swap(static_cast<uint32_t>(index), static_cast<uint32_t>(index - 1));
      break;
    case kWindowListBackward:
      if (index >= 0 && static_cast<uint32_t>(index) + 1 < windows.Count()) {
        Swap(static_cast<uint32_t>(index), static_cast<uint32_t>(index + 1));
      }
      break;
    case kWindowListToBack:
      if (index < 0) break;
      windows.RemoveAt(static_cast<uint32_t>(index));
      windows.Append(window);
      break;
    case kWindowListRemove:
      if (index >= 0) windows.RemoveAt(static_cast<uint32_t>(index));
      break;
    default:
      break;
  }
}

uint32_t WindowListCount() { return Windows().Count(); }

Window* WindowListAt(uint32_t index) { return index < Windows().Count() ? Windows()[index] : nullptr; }

Window* FrontWindow() { return WindowListAt(0); }

// Does not search on: when the given window is in front the answer is nil, even if others are
// open.
Window* FrontWindowOtherThan(Window* window) {
  Window* front = FrontWindow();
  return front == window ? nullptr : front;
}

Window* WindowListLast() { return WindowListCount() ? WindowListAt(WindowListCount() - 1) : nullptr; }

bool AnyWindowOpen() { return WindowListCount() > 0; }

bool WindowListForEach(WindowCallback callback, void* argument) {
  const uint32_t count = WindowListCount();
  // The copy lets a callback reorder, add or remove windows without upsetting the loop; windows
  // added meanwhile are not visited.
  SimpleVector<Window*> snapshot(16, count);
  for (uint32_t i = 0; i < count; ++i) snapshot.Append(WindowListAt(i));
  for (uint32_t i = 0; i < count; ++i) {
    // Compares the pointer only, so an entry whose window is gone is skipped without being
    // dereferenced.
    if (IndexOf(snapshot[i]) < 0) continue;
    if (!callback(snapshot[i], argument)) return false;
  }
  return true;
}

}  // namespace kq
