// The window that the print dialogs open over: one of the application's
// Window objects, which the window layer above knows. It installs its
// operations at start-up; until then a dialog has no parent and its window
// parameter no class.
#pragma once

#include <gtk/gtk.h>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct DialogParentOperations {
  // The top-level GTK window of a Window object, or nil (also for nil).
  GtkWindow* (*gtkWindowOf)(RuntimeObjectHeader* window);
  ObjectDefinition* (*windowClass)();
};

extern RegistrationPoint<DialogParentOperations> gDialogParent;

}  // namespace kq
