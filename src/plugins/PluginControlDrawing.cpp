/*
 * Hands out a control's graphics and widget, and makes controls redraw on request or after a
 * property changes. Each export first asks PluginCallIsOwn; the drawing functions then find the
 * pane through PluginControlPane and, without one, do nothing or answer nil. The four setters
 * write the field with the plain setter and then call RedrawControl, so the redraw is asked for
 * after the new value is stored.
 */
#include "plugins/PluginControlDrawing.h"

#include "graphics/GraphicsObject.h"
#include "kernel/objects/FieldAccessors.h"
#include "plugins/PluginControlAccessors.h"
#include "plugins/PluginThreadCalls.h"
#include "ui/ControlClass.h"
#include "ui/Pane.h"

namespace kq {
namespace {

// PluginControlPane tests only for nil, so the IsControl test keeps an object of another kind from
// being read as a control. Such an object still gets its field written, without a redraw.
void RedrawControl(RuntimeObjectHeader* object) {
  if (!IsControl(object)) return;
  if (SubPane* pane = PluginControlPane(object)) pane->Refresh(true);
}

}  // namespace

RuntimeObjectHeader* TULOGetControlGraphics(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlGraphics", __builtin_return_address(0))) return nullptr;
  SubPane* pane = PluginControlPane(control);
  return pane ? NewGraphicsObject(pane->NewGraphics()) : nullptr;
}

void TULOInvalidateControl(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOInvalidateControl", __builtin_return_address(0))) return;
  if (SubPane* pane = PluginControlPane(control)) pane->Refresh(true);
}

void TULOInvalidateControlRect(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
  if (!PluginCallIsOwn("TULOInvalidateControlRect", __builtin_return_address(0))) return;
  // The edges go in as left, top, right, bottom, not in the top-first order that Rect uses.
  if (SubPane* pane = PluginControlPane(control)) PaneInvalidateRectCoords(pane, left, top, right, bottom);
}

void* TULOGetControlHandle(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlHandle", __builtin_return_address(0))) return nullptr;
  SubPane* pane = PluginControlPane(control);
  return pane ? pane->GetWidget() : nullptr;
}

void intInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  // A refused call drops the write as well as the redraw.
  if (!PluginCallIsOwn("intInvalidateSetter", __builtin_return_address(0))) return;
  intSetter(object, offset, value);
  RedrawControl(object);
}

void boolInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  if (!PluginCallIsOwn("boolInvalidateSetter", __builtin_return_address(0))) return;
  boolSetter(object, offset, value);
  RedrawControl(object);
}

void stringInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value) {
  if (!PluginCallIsOwn("stringInvalidateSetter", __builtin_return_address(0))) return;
  stringSetter(object, offset, value);
  RedrawControl(object);
}

void objInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, RuntimeObjectHeader* value) {
  if (!PluginCallIsOwn("objInvalidateSetter", __builtin_return_address(0))) return;
  objSetter(object, offset, value);
  RedrawControl(object);
}

}  // namespace kq
