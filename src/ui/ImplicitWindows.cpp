/*
 * Maps class names to window instances, each stored window holding one reference for the map.
 * Asking for an unknown name inserts a null entry, and only such an entry lets a later window of
 * that class register.
 */
#include "ui/ImplicitWindows.h"

#include "kernel/strings/StringMap.h"

namespace kq {
namespace {

using ImplicitWindowMap = StringMap<RuntimeObjectHeader*>;

ImplicitWindowMap* gImplicitWindows = nullptr;

TULOstring ClassNameOf(RuntimeObjectHeader* window) { return window->classPtr->name; }

}  // namespace

void ImplicitWindowRegister(RuntimeObjectHeader* window) {
  RuntimeObjectHeader* registered = nullptr;
  if (!gImplicitWindows || !gImplicitWindows->Lookup(ClassNameOf(window), &registered) || registered) return;
  RuntimeLockObject(window);
  gImplicitWindows->Insert(ClassNameOf(window), window);
}

void ImplicitWindowForget(RuntimeObjectHeader* window) {
  RuntimeObjectHeader* registered = nullptr;
  // Compares identity, so that a second window of the class does not remove the first one's entry.
  if (!gImplicitWindows || !gImplicitWindows->Lookup(ClassNameOf(window), &registered) || registered != window) {
    return;
  }
  // The name is read from the window, so the entry goes before the reference does. A later window
  // registers only after the name is asked for again.
  gImplicitWindows->Remove(ClassNameOf(window));
  RuntimeUnlockObject(window);
}

RuntimeObjectHeader* RuntimeGetImplicitWindow(TULOstring name) {
  if (!gImplicitWindows) gImplicitWindows = new ImplicitWindowMap(256);
  RuntimeObjectHeader* window = nullptr;
  if (!gImplicitWindows->Lookup(name, &window)) gImplicitWindows->Insert(name, nullptr);
  RuntimeLockObject(window);
  return window;
}

}  // namespace kq
