/*
 * Keeps each window's list of names and the objects filed under them. Names match without regard
 * to case, and setting a known name swaps its object in place, so two entries never share a name.
 */
#include "ui/Window.h"

namespace kq {

namespace {

Window::NamedObject* FindNamed(Window* window, TULOstring name) {
  for (uint32_t i = 0; i < window->mNamedObjects.Count(); ++i) {
    Window::NamedObject* entry = window->mNamedObjects[i];
    if (StringCompareNoCase(entry->name, name) == 0) return entry;
  }
  return nullptr;
}

}  // namespace

void WindowSetNamedObject(Window* window, TULOstring name, void* object) {
  if (Window::NamedObject* entry = FindNamed(window, name)) {
    entry->object = object;
    return;
  }
  // The entry holds its own reference to the name.
  window->mNamedObjects.Append(new Window::NamedObject{StringAddRef(&name), object});
}

void* WindowFindNamedObject(Window* window, TULOstring name) {
  Window::NamedObject* entry = FindNamed(window, name);
  return entry ? entry->object : nullptr;
}

}  // namespace kq
