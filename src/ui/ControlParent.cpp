// The control a control sits in: read from the pane tree, and changed by
// moving the pane into the new parent's pane within the same window.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/Window.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Gives the owning window's map of controls, or null when the control has no window.
ControlMap* MapOf(const ControlObject* control) {
  return control->window ? AsWindowObject(control->window)->controls : nullptr;
}

// Null when the pane is in no window or the window's content pane is not a SubPane;
// ReturnToContentPane then leaves the control where it is.
SubPane* ContentPaneOf(SubPane* pane) {
  Window* window = PaneGetWindow(pane);
  return window ? dynamic_cast<SubPane*>(window->GetContentPane()) : nullptr;
}

// The control takes its new parent's enabling and visibility, as far as its own allow.
void FollowParent(RuntimeObjectHeader* control, RuntimeObjectHeader* parent) {
  const ControlObject* self = AsControlObject(control);
  // A control that is itself disabled gets no broadcast, so an enabled parent cannot enable it;
  // the visible test below works the same way.
  if (self->enabled) {
    ControlBroadcastState(control, controlEnabledGetter(parent, 0) ? kPaneStateEnable : kPaneStateDisable);
  }
  if (self->visible) {
    ControlBroadcastState(control, ControlVisibleGetter(parent, 0) ? kPaneStateShow : kPaneStateHide);
  }
}

void ReturnToContentPane(RuntimeObjectHeader* control) {
  const ControlObject* self = AsControlObject(control);
  SubPane* content = ContentPaneOf(self->pane);
  // A pane already directly in the content pane needs no move and no broadcasts.
  if (!content || self->pane->GetParent() == content) return;
  self->pane->SetParent(content);
  // Undoes a disabling or hiding that came from the old container, while a control whose own field
  // is 0 stays as it was.
  if (self->enabled) ControlBroadcastState(control, kPaneStateEnable);
  if (self->visible) ControlBroadcastState(control, kPaneStateShow);
}

}  // namespace

// Searches the window's map for the control whose pane has this pane as a child; the design-time
// parentControl field is not consulted. The result is locked and the caller must unlock it. Null
// means no pane, no window or no containing control.
RuntimeObjectHeader* ControlParentGetter(RuntimeObjectHeader* control, int32_t) {
  const ControlObject* self = control ? AsControlObject(control) : nullptr;
  ControlMap* map = self ? MapOf(self) : nullptr;
  if (!map || !self->pane) return nullptr;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    // The map can hold other objects too, and AsControlObject is an unchecked cast, so the class
    // test must come before the pane is read.
    if (!IsControl(object)) continue;
    SubPane* pane = AsControlObject(object)->pane;
    if (!pane || !pane->HasChild(self->pane, false)) continue;
    RuntimeLockObject(object);
    return object;
  }
  return nullptr;
}

void ControlParentSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* parent) {
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  if (!pane) return;
  SubPane* parentPane = parent ? AsControlObject(parent)->pane : nullptr;
  // A null parent and a parent without a pane are treated alike: the control goes back to the
  // window's content pane.
  if (!parentPane) {
    ReturnToContentPane(control);
    return;
  }
  // Tested before anything changes, so after the exception is raised the control still has its old
  // parent.
  if (PaneGetWindow(pane) != PaneGetWindow(parentPane)) {
    RaiseNewExceptionOfDefinition(InvalidParentExceptionClassDefinition());
    return;
  }
  pane->SetParent(parentPane);
  FollowParent(control, parent);
}

// Records the design-time container by name and moves no pane. An empty or unknown name, or one
// that belongs to something other than a control, leaves parentControl unchanged. The map must
// already contain the parent when this runs.
void ControlInitialParentSetter(RuntimeObjectHeader* control, int32_t, TULOstring name) {
  ControlMap* map = control ? MapOf(AsControlObject(control)) : nullptr;
  RuntimeObjectHeader* parent = nullptr;
  if (StringLength(name) == 0 || !map || !map->Lookup(name, &parent) || !IsControl(parent)) return;
  AsControlObject(control)->parentControl = parent;
}

}  // namespace kq
