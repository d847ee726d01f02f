/*
 * Resolves control names through the window object's table and settles whether the caller gets a
 * reference. ControlTableLookup does the search for the exported functions, and Referenced adds
 * the reference where one is promised.
 */
#include "ui/SmallExportsControls.h"

#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {

namespace {

ControlMap* ControlTableOf(RuntimeObjectHeader* window) {
  return window ? AsWindowObject(window)->controls : nullptr;
}

RuntimeObjectHeader* Referenced(RuntimeObjectHeader* control) {
  RuntimeLockObject(control);
  return control;
}

}  // namespace

RuntimeObjectHeader* ControlTableLookup(RuntimeObjectHeader* window, TULOstring name) {
  ControlMap* table = ControlTableOf(window);
  // Starts as nil, so a nil window or one without a table gives nil.
  RuntimeObjectHeader* control = nullptr;
  if (table) table->Lookup(name, &control);
  return control;
}

bool ControlTableForEach(RuntimeObjectHeader* window, ControlTableCallback callback, void* argument) {
  ControlMap* table = ControlTableOf(window);
  // Having no table counts as a completed walk, hence true.
  return !table || table->ForEach(callback, argument);
}

RuntimeObjectHeader* RuntimeControlFetch(RuntimeObjectHeader* window, TULOstring name) {
  return ControlTableLookup(window, name);
}

RuntimeObjectHeader* RuntimeControlReference(RuntimeObjectHeader* window, TULOstring name) {
  return Referenced(ControlTableLookup(window, name));
}

RuntimeObjectHeader* RuntimeControlArrayItemReference(RuntimeObjectHeader* window, TULOstring name, int32_t index) {
  // For the name "Button" and index 2 the key is "Button$2". It is a temporary string, released
  // once the lookup is done.
  TULOstring key = ArrayMemberKey(name, index);
  RuntimeObjectHeader* control = ControlTableLookup(window, key);
  StringRelease(key);
  return Referenced(control);
}

}  // namespace kq
