#include "plugins/PluginControlDrawing.h"

#include "graphics/GraphicsObject.h"
#include "kernel/objects/FieldAccessors.h"
#include "plugins/PluginControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/Pane.h"

namespace kq {
namespace {

void RedrawControl(RuntimeObjectHeader* object) {
  if (!IsControl(object)) return;
  if (SubPane* pane = PluginControlPane(object)) pane->Refresh(true);
}

}  // namespace

RuntimeObjectHeader* TULOGetControlGraphics(RuntimeObjectHeader* control) {
  SubPane* pane = PluginControlPane(control);
  return pane ? NewGraphicsObject(pane->NewGraphics()) : nullptr;
}

void TULOInvalidateControl(RuntimeObjectHeader* control) {
  if (SubPane* pane = PluginControlPane(control)) pane->Refresh(true);
}

void TULOInvalidateControlRect(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
  if (SubPane* pane = PluginControlPane(control)) PaneInvalidateRectCoords(pane, left, top, right, bottom);
}

void* TULOGetControlHandle(RuntimeObjectHeader* control) {
  SubPane* pane = PluginControlPane(control);
  return pane ? pane->GetWidget() : nullptr;
}

void intInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  intSetter(object, offset, value);
  RedrawControl(object);
}

void boolInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  boolSetter(object, offset, value);
  RedrawControl(object);
}

void stringInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value) {
  stringSetter(object, offset, value);
  RedrawControl(object);
}

void objInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, RuntimeObjectHeader* value) {
  objSetter(object, offset, value);
  RedrawControl(object);
}

}  // namespace kq
