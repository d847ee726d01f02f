// The class of a window's DockItem property. The dock item stands on a floor
// above the windows, so that floor names its class here at start-up, before
// the window classes are built; until then the property has no class.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct WindowDockItemOperations {
  ObjectDefinition* (*dockItemClass)();
};

extern RegistrationPoint<WindowDockItemOperations> gWindowDockItem;

}  // namespace kq
