#include "plugins/PluginControlAccessors.h"

#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

void GetControlBounds(RuntimeObjectHeader* control, Rect* bounds) {
  if (!control || !bounds) return;
  const ControlObject* self = AsControlObject(control);
  if (self->pane) {
    self->pane->GetBounds(bounds);
    return;
  }
  *bounds = Rect{self->top, self->left, self->bottom, self->right};
}

}  // namespace kq
