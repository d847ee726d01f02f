/*
 * Implements the functions that the OLEContainer tables name. The pane, reached through the
 * control's pane field, holds the text and the content object, while the control holds the program
 * ID and licence key. Without a pane, the methods that need one do nothing or answer false or nil.
 */
#include "unsupported/OLEContainer.h"
#include "unsupported/OLEContainerPane.h"

namespace kq {
namespace {

OLEContainer* PaneOf(RuntimeObjectHeader* control) {
  return control ? static_cast<OLEContainer*>(AsOLEContainer(control)->control.pane) : nullptr;
}

}  // namespace

void OLEContainerCreatePane(RuntimeObjectHeader* control) {
  if (!control) return;
  const ControlObject& base = AsOLEContainer(control)->control;
  auto* pane = new OLEContainer(new RuntimeOLEContainerDelegate(control), control, base.windowPane,
                                base.tabPanelIndex, Rect{base.top, base.left, base.bottom, base.right});
  // The pane must be stored before the next call, which looks it up through PaneOf and would
  // otherwise return at once.
  AsOLEContainer(control)->control.pane = pane;
  OLEContainerCreateObject(control, true);
}

void OLEContainerDestructor(RuntimeObjectHeader* control) {
  if (!control) return;
  OLEContainerObject* self = AsOLEContainer(control);
  StringRelease(self->programID);
  StringRelease(self->licenseKey);
  // The nulls keep the released strings from being reached again through the control.
  self->programID = nullptr;
  self->licenseKey = nullptr;
}

// No object can be made: the pane is only made ready for one.
bool OLEContainerCreateObject(RuntimeObjectHeader* control, bool) {
  OLEContainer* pane = PaneOf(control);
  OLEContainerObject* self = AsOLEContainer(control);
  // A null control gives a null pane, so the first test also keeps self from being read when it is
  // null.
  if (!pane || !self->programID) return false;
  pane->ClearContent();
  // Only a null key is filled in; a key already set on the control is kept.
  if (!self->licenseKey) StringAssign(&self->licenseKey, &pane->Text());
  return false;
}

void OLEContainerDestroyObject(RuntimeObjectHeader* control) {
  if (OLEContainer* pane = PaneOf(control)) pane->ClearContent();
}

void OLEContainerShowPropertyPages(RuntimeObjectHeader*) {}

void OLEContainerShow(RuntimeObjectHeader*) {}

RuntimeObjectHeader* OLEContainerContentGetter(RuntimeObjectHeader* control, int32_t) {
  OLEContainer* pane = PaneOf(control);
  return pane ? pane->Content() : nullptr;
}

}  // namespace kq
