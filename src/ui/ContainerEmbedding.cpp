// Placing a ContainerControl into a window, a control or a page of a panel:
// its EmbeddedWindowControl joins the host window's controls, and the
// container's own controls get their panes inside that control's pane, in
// the coordinates of the outermost window.
#include "ui/ContainerEmbedding.h"

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/CommonRunView";

// Kept in 32 bits so that a sum such as 30000 + 30000 reaches Clamped16 as 60000 and is cut to
// 32767 instead of wrapping.
struct Offset {
  int32_t x = 0;
  int32_t y = 0;
};

int16_t Clamped16(int32_t value) {
  return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

void OffsetControl(ControlObject* control, const Offset& by) {
  control->left = Clamped16(control->left + by.x);
  control->right = Clamped16(control->right + by.x);
  control->top = Clamped16(control->top + by.y);
  control->bottom = Clamped16(control->bottom + by.y);
}

// The window at the end of the chain of containing windows.
RuntimeObjectHeader* OutermostWindow(RuntimeObjectHeader* host) {
  RuntimeObjectHeader* window = host;
  while (AsWindowObject(window)->containingWindow) window = AsWindowObject(window)->containingWindow;
  return window;
}

// The pane is made as a control of the outermost window, which has the
// view; afterwards the control belongs to the window that holds it.
void CreatePaneInOutermost(RuntimeObjectHeader* control, RuntimeObjectHeader* outermost, RuntimeObjectHeader* owner) {
  ControlObject* self = AsControlObject(control);
  // The outermost window stands in only while the pane is made; the parent setter below still runs
  // under it, before the owner is put back.
  self->window = outermost;
  self->windowPane = AsWindowObject(outermost)->pane;
  RuntimeCreateControlPane(control);
  if (!self->parentControl) ControlParentSetter(control, 0, nullptr);
  self->window = owner;
}

// The menu handlers of a container reached through its focused control.
void CopyMenuHandlers(RuntimeObjectHeader* container, RuntimeObjectHeader* embedded) {
  MenuHandlerMap* handlers = AsWindowObject(container)->menuHandlers;
  if (!handlers) return;
  StringMapIterator<void*> iterator(handlers);
  void* handler = nullptr;
  while (iterator.Next(&handler)) ControlAddMenuHandler(embedded, iterator.CurrentKey(), handler);
}

RuntimeObjectHeader* UnembeddedContainerIn(RuntimeObjectHeader* window) {
  StringMapIterator<RuntimeObjectHeader*> iterator(AsWindowObject(window)->controls);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (IsContainerControl(object) && ContainerAwaitsEmbedding(object)) return object;
  }
  return nullptr;
}

// The container's controls get their panes inside the embedded control's,
// nested containers being embedded in turn; each embedding may change the
// map, so the walk starts again after it.
void CreateContainedPanes(RuntimeObjectHeader* container, RuntimeObjectHeader* embedded,
                          RuntimeObjectHeader* outermost) {
  const ControlObject* host = AsControlObject(embedded);
  // EmbedWithinImpl has already moved the embedded control into the outermost window's
  // coordinates, so its corner converts the contained controls: one at left 5 inside a container
  // at 110 goes to 115.
  const Offset origin{host->left, host->top};
  SimpleVector<RuntimeObjectHeader*> controls;
  HoldControlsWithoutPane(container, controls);
  for (uint32_t i = 0; i < controls.Count(); ++i) {
    ControlObject* control = AsControlObject(controls[i]);
    // The list was gathered before this loop made any pane, so the pane is tested again. Embedded
    // window controls are left to the walk below, which embeds them with their containers.
    if (!control->pane && !IsEmbeddedWindowControl(controls[i])) {
      if (!control->parentControl) {
        control->parentControl = embedded;
        control->tabPanelIndex = host->tabPanelIndex;
      }
      OffsetControl(control, origin);
      CreatePaneInOutermost(controls[i], outermost, container);
    }
    RuntimeUnlockObject(controls[i]);
  }
  while (RuntimeObjectHeader* inner = UnembeddedContainerIn(container)) {
    // Offset 0 and size -1 leave the inner container where its own bounds put it, and nested
    // leaves its opening to the outer embedding.
    EmbedWithinImpl(inner, container, 0, 0, -1, -1, true);
    // Still no pane means that the embedding failed; the walk would find the same container again
    // and loop forever.
    if (ContainerAwaitsEmbedding(inner)) return;
  }
}

// Width and height -1 keep the container's designed size.
void SizeEmbeddedControl(RuntimeObjectHeader* container, ControlObject* control, int32_t width, int32_t height) {
  const Rect& designed = AsWindowObject(container)->bounds;
  // Measured from the control's own left edge, since the bounds are relative to the host: designed
  // 20 to 220 with the control at 50 gives right 250, and a width of 300 gives 350.
  control->right = Clamped16(width == -1 ? designed.right + control->left - designed.left : control->left + width);
  control->bottom = Clamped16(height == -1 ? designed.bottom + control->top - designed.top : control->top + height);
}

}  // namespace

// The embedded control takes its state and place again now that the
// container's Open may have changed them.
void ContainerControlFinishOpen(RuntimeObjectHeader* container) {
  RuntimeObjectHeader* embedded = AsWindowObject(container)->embeddedControl;
  ControlObject* control = embedded ? AsControlObject(embedded) : nullptr;
  if (!control || !control->pane) return;
  controlEnabledSetter(embedded, 0, control->enabled);
  ControlVisibleSetter(embedded, 0, control->visible);
  if (control->pane) control->pane->MoveTo(Rect{control->top, control->left, control->bottom, control->right}, false);
}

bool ContainerAwaitsEmbedding(RuntimeObjectHeader* container) {
  RuntimeObjectHeader* embedded = AsWindowObject(container)->embeddedControl;
  return embedded && !AsControlObject(embedded)->pane;
}

// The checks come first, so a refused call changes nothing here. Then the embedded control is
// placed and entered in the host, gets its parent and its pane, and the contained controls follow
// inside it. Only an embedding that is not nested opens the container, once all those panes have
// been dealt with.
void EmbedWithinImpl(RuntimeObjectHeader* container, RuntimeObjectHeader* host, int32_t left, int32_t top,
                     int32_t width, int32_t height, bool nested) {
  if (!container) {
    ReportFailure(kSourcePath, __LINE__, "templateWindow");
    return;
  }
  if (!host) {
    RaiseNilObjectException();
    return;
  }
  WindowObject* self = AsWindowObject(container);
  RuntimeObjectHeader* embedded = self->embeddedControl;
  if (!embedded) return;
  RuntimeObjectHeader* outermost = OutermostWindow(host);
  // CreatePaneInOutermost hands this pane to the controls it makes, so a host container must
  // itself be embedded before anything goes into it.
  if (!AsWindowObject(outermost)->pane) {
    ReportFailure(kSourcePath, __LINE__, "trueWindow->m_wnd",
                  "Cannot embed within a ContainerControl that has not yet been embedded on the Window");
    return;
  }
  // Both are held to the end because code run by the opening may drop them. The embedded control
  // needs a hold of its own: ContainerForgetEmbedding gives up the container's reference, while
  // control is still read below.
  RuntimeLockObject(container);
  RuntimeLockObject(embedded);
  self->containingWindow = host;
  OffsetRect(&self->bounds, Clamped16(left), Clamped16(top));
  // Taken from the left edge after the shift: designed left 0, moved by 10 with width 200, gives
  // right 210.
  if (width != -1) self->bounds.right = Clamped16(self->bounds.left + width);
  if (height != -1) self->bounds.bottom = Clamped16(self->bounds.top + height);
  const Point hostOffset = WindowEmbeddingOffset(host);
  const Offset position{hostOffset.h + self->bounds.left, hostOffset.v + self->bounds.top};

  ControlObject* control = AsControlObject(embedded);
  OffsetControl(control, position);
  control->window = host;
  WindowAddControl(host, container->classPtr->name, embedded);
  ControlInitialParentSetter(embedded, 0, self->initialParent);
  RuntimeObjectHeader* hostControl = IsContainerControl(host) ? AsWindowObject(host)->embeddedControl : nullptr;
  // A parent set earlier, by EmbedWithinControl or from the initial parent, wins; otherwise the
  // control goes under the host container's embedded control, on the same page.
  if (!control->parentControl && hostControl) {
    control->parentControl = hostControl;
    control->tabPanelIndex = AsControlObject(hostControl)->tabPanelIndex;
  }
  CreatePaneInOutermost(embedded, outermost, host);

  // With ownHandlers set the container keeps its menu handlers to itself: the copy onto the
  // embedded control is skipped when that control does not accept focus.
  if (!EmbeddedControlAcceptsFocus(embedded)) self->ownHandlers = 1;
  // Must precede the copy, which takes only what the container's map holds at that moment.
  WindowFireAddMenuHandlers(container, container);
  if (!self->ownHandlers) CopyMenuHandlers(container, embedded);

  CreateContainedPanes(container, embedded, outermost);
  SizeEmbeddedControl(container, control, width, height);
  if (SubPane* pane = control->pane) {
    pane->SetPanelShown(pane->mPanelShown);
    if (SubPane* parent = pane->GetParent()) parent->SetPanelShown(parent->mPanelShown);
    pane->MoveTo(Rect{control->top, control->left, control->bottom, control->right}, false);
    if (!nested) {
      WindowOpenControls(container);
      ContainerControlFinishOpen(container);
      // Opening may run handlers that close the control, so its pane is read anew before each use.
      if (control->pane) control->pane->Activate();
      if (control->pane && control->pane->IsVisible()) control->pane->Refresh(true);
    }
  }
  RuntimeUnlockObject(embedded);
  RuntimeUnlockObject(container);
}

void ContainerForgetEmbedding(RuntimeObjectHeader* container) {
  WindowObject* self = AsWindowObject(container);
  RuntimeObjectHeader* embedded = self->embeddedControl;
  // Both links are cleared before the unlock, which may destroy the embedded control; its teardown
  // then finds the container already detached.
  self->containingWindow = nullptr;
  self->embeddedControl = nullptr;
  RuntimeUnlockObject(embedded);
}

void ContainerReleaseControls(RuntimeObjectHeader* container) {
  ControlMap* map = AsWindowObject(container)->controls;
  if (!map) return;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    // The entry leaves the map and the window is cleared before the unlock, since that may destroy
    // the object. A control that names another window keeps it.
    iterator.RemoveCurrent();
    if (IsControl(object) && AsControlObject(object)->window == container) AsControlObject(object)->window = nullptr;
    RuntimeUnlockObject(object);
  }
}

void EmbedWithin(RuntimeObjectHeader* container, RuntimeObjectHeader* hostWindow, int32_t left, int32_t top,
                 int32_t width, int32_t height) {
  EmbedWithinImpl(container, hostWindow, left, top, width, height, false);
}

void EmbedWithinControl(RuntimeObjectHeader* container, RuntimeObjectHeader* hostControl, int32_t left, int32_t top,
                        int32_t width, int32_t height) {
  if (!container) {
    ReportFailure(kSourcePath, __LINE__, "templateWindow");
    return;
  }
  if (!hostControl) {
    RaiseNilObjectException();
    return;
  }
  if (!IsControl(hostControl) || !AsControlObject(hostControl)->window) {
    RaiseNewExceptionOfDefinition(InvalidParentExceptionClassDefinition());
    return;
  }
  if (RuntimeObjectHeader* embedded = AsWindowObject(container)->embeddedControl) {
    // Set beforehand so that EmbedWithinImpl does not put the host container's embedded control in
    // its place.
    AsControlObject(embedded)->parentControl = hostControl;
  }
  // Left and top are relative to the host control: 10 inside a control at 40 becomes 50 in its
  // window.
  EmbedWithinImpl(container, AsControlObject(hostControl)->window,
                  left + ctlPosGetter(hostControl, kControlLeft), top + ctlPosGetter(hostControl, kControlTop),
                  width, height, false);
}

void EmbedWithinPanel(RuntimeObjectHeader* container, RuntimeObjectHeader* panel, int32_t page, int32_t left,
                      int32_t top, int32_t width, int32_t height) {
  RuntimeObjectHeader* embedded = container ? AsWindowObject(container)->embeddedControl : nullptr;
  if (!embedded) {
    ReportFailure(kSourcePath, __LINE__, "templateWindow and templateWindow->mEmbeddedWindowControl");
    return;
  }
  // Pages count from 0 in the call but from 1 in the index: page 0 is stored as 1. It is stored
  // before the embedding because contained controls copy the index when their panes are made.
  AsControlObject(embedded)->tabPanelIndex = page + 1;
  EmbedWithinControl(container, panel, left, top, width, height);
}

}  // namespace kq
