// Window and control classes as compiled code describes them, with handlers
// that record the events they get, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq::test {

inline std::vector<std::string>& WindowTrace() {
  static std::vector<std::string> trace;
  return trace;
}

// A compiled subclass of the run-time class of the definition, named name,
// with the handlers given by event row.
inline RuntimeClass* NewSubclass(ObjectDefinition* definition, const char* name,
                                 const std::map<int32_t, void*>& handlers = {}) {
  RuntimeClass* super = ObjectDefinitionConvert(definition);
  RuntimeClass* c = RuntimeNewClass(super, super->methods.count, super->interfaceCount, super->events.count, 0,
                                    super->properties.count, 0);
  c->name = StringFromLiteral(name);
  c->instanceSize = super->instanceSize;
  for (const auto& [row, handler] : handlers) c->events.items[row].handler = handler;
  return c;
}

// The class "Control", with Control's three events, its initializer and its finalizer.
inline RuntimeClass* ControlClass() { return ObjectDefinitionConvert(ControlClassDefinition()); }

// A control class whose Open and Close are recorded as "<what> <Name>".
inline void TraceControl(RuntimeObjectHeader* control, const char* what) {
  WindowTrace().push_back(std::string(what) + " " + TextOf(AsControlObject(control)->name));
}
inline void ControlOpened(RuntimeObjectHeader* control) { TraceControl(control, "Open"); }
inline void ControlClosed(RuntimeObjectHeader* control) { TraceControl(control, "Close"); }

inline RuntimeClass* TracedControlClass() {
  static RuntimeClass* const c = [] {
    RuntimeClass* super = ControlClass();
    RuntimeClass* made = RuntimeNewClass(super, super->methods.count, 0, 3, 0, super->properties.count, 0);
    made->name = StringFromLiteral("TracedControl");
    made->instanceSize = sizeof(ControlObject);
    made->events.items[1].handler = reinterpret_cast<void*>(&ControlOpened);
    made->events.items[2].handler = reinterpret_cast<void*>(&ControlClosed);
    return made;
  }();
  return c;
}

// A new control (one reference, the caller's) with a Name and an Index.
inline RuntimeObjectHeader* NewControl(const char* name, int32_t index = kControlNotInArray) {
  RuntimeObjectHeader* control = RuntimeNewObject(TracedControlClass());
  AsControlObject(control)->name = StringFromLiteral(name);
  AsControlObject(control)->index = index;
  return control;
}

inline std::vector<std::string> ControlMapKeys(RuntimeObjectHeader* window) {
  std::vector<std::string> keys;
  for (int32_t i = 0; i < WindowGetObjectCount(window); ++i) {
    OwnedString key(WindowGetObjectName(window, i));
    keys.push_back(TextOf(key.s));
  }
  return keys;
}

}  // namespace kq::test
