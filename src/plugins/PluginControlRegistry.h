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
// record whose name an intrinsic class, a plug-in class or a control has.
void PluginRegisterControl(void* record);

// The registered control of the name (any letter case), or nil.
ObjectDefinition* PluginControlLookup(TULOstring name);
LoadedControl* PluginControlListHead();

// The first class of the instance's class chain that is a registered control:
// an application's subclass finds the plug-in's control.
LoadedControl* PluginControlOfInstance(RuntimeObjectHeader* instance);

}  // namespace kq
