// The control kinds that plug-ins register. Each becomes a class deriving
// from RectControl (or Control) whose instances carry the plug-in's data
// after the control base and whose panes the plug-in draws and drives.
#pragma once

#include <cstddef>

#include "plugins/PluginControlDefinitions.h"
#include "plugins/PluginLoadedDefinition.h"
#include "ui/ControlObject.h"

namespace kq {

using LoadedControl = PluginLoadedDefinition<PluginControlDefinition>;

// Where the plug-in's own data starts in every instance.
constexpr uint32_t kPluginControlDataOffset = 128;

struct PluginControlObject {
  ControlObject control;
  LoadedControl* loaded;  // set by the constructor
};
static_assert(sizeof(PluginControlObject) == kPluginControlDataOffset && offsetof(PluginControlObject, loaded) == 124,
              "plug-in control instance");

inline PluginControlObject* AsPluginControl(RuntimeObjectHeader* object) {
  return reinterpret_cast<PluginControlObject*>(object);
}

// Exported. A first-layout record (version 1) is converted into a current
// one that is never freed; versions 2 and below 1 are ignored, and so is a
// record whose name an intrinsic class or the library's own class or control
// has. Another library's name, or a version newer than the run-time knows,
// refuses the library.
void PluginRegisterControl(void* record);

// The library that registered the control whose definition it is, or nil.
const PluginRecord* PluginControlOwner(const ObjectDefinition* definition);
// Takes what the refused library registered off the control list and out of
// the name lookup.
void PluginControlsWithdraw(const PluginRecord* plugin);

// The registered control of the name (any letter case), or nil.
ObjectDefinition* PluginControlLookup(TULOstring name);
LoadedControl* PluginControlListHead();

// The first class of the instance's class chain that is a registered control:
// an application's subclass finds the plug-in's control.
LoadedControl* PluginControlOfInstance(RuntimeObjectHeader* instance);

}  // namespace kq
