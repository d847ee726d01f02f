// The canvas's exported accessors, its pane creation and Scroll.
#include <algorithm>

#include "controls/Canvas.h"
#include "graphics/GraphicsObject.h"
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Holds at the limit instead of wrapping: 40000 becomes 32767, where a plain cast would give
// -25536.
int16_t ClampToShort(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // Rect lists top before left and bottom before right, while the parameters come left first; the
  // swap here is intended.
  return Rect{ClampToShort(top), ClampToShort(left), ClampToShort(bottom), ClampToShort(right)};
}

}  // namespace

void RuntimeCanvasInitializer(RuntimeObjectHeader*) {}

void RuntimeCanvasDestructor(RuntimeObjectHeader* control) {
  CanvasObject* self = AsCanvas(control);
  // The pane can outlive this object, so its link to the owner is cut before anything is released.
  if (self->control.pane) RuntimeCanvasForgetOwner(self->control.pane);
  // The drawing context is taken out and deleted apart from its object, since the application may
  // still hold a lock on the Graphics object after the canvas is gone.
  if (self->graphics) GraphicsDelete(GraphicsObjectTakeGraphics(self->graphics));
  RuntimeUnlockObject(self->graphics);
  RuntimeUnlockObject(self->backdrop);
  self->graphics = self->backdrop = nullptr;
}

// An embedded control takes the size of the window it shows, and takes tabs.
void CanvasCreatePane(RuntimeObjectHeader* control) {
  CanvasObject* self = AsCanvas(control);
  const ControlObject& base = self->control;
  Rect bounds{base.top, base.left, base.bottom, base.right};
  if (RuntimeObjectHeader* shown = EmbeddedTemplateWindow(control)) {
    const Rect& size = AsWindowObject(shown)->bounds;
    // Keeps the control's own top left corner and takes just the window's width and height: a
    // window from 100 to 400 shown at left 20 gives a right edge of 320. The 64-bit sums cannot
    // overflow before the clamp.
    bounds = ClampedRect(base.left, base.top, int64_t{base.left} + size.right - size.left,
                         int64_t{base.top} + size.bottom - size.top);
    self->acceptTabs = 1;
  }
  SubPane* pane = NewRuntimeCanvas(control, base.windowPane, base.tabPanelIndex, bounds);
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // A parent control whose pane does not exist yet is passed over, and the pane stays with the
  // window pane it was created in.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
}

// A context left without its pane (the window closed) is replaced by one of
// the current pane.
RuntimeObjectHeader* canvasGraphicsGetter(RuntimeObjectHeader* control, int32_t) {
  CanvasObject* self = AsCanvas(control);
  SubPane* pane = self->control.pane;
  if (!pane) return nullptr;
  if (self->graphics && GraphicsOf(self->graphics) && GraphicsOf(self->graphics)->mOwner != pane) {
    GraphicsDelete(GraphicsObjectTakeGraphics(self->graphics));
  }
  // Also catches the object emptied just above. The canvas drops its lock and makes a new object,
  // so a Graphics the application kept from the old pane is not revived.
  if (self->graphics && !GraphicsOf(self->graphics)) {
    RuntimeUnlockObject(self->graphics);
    self->graphics = nullptr;
  }
  if (!self->graphics) self->graphics = NewGraphicsObject(pane->NewGraphics());
  // Each read sets the clip back to the whole pane, so a narrower clip set through an earlier read
  // does not last.
  GraphicsOf(self->graphics)->SetClipRect(pane->mBounds);
  // This lock goes to the caller; the canvas keeps its own until the destructor or a replacement.
  RuntimeLockObject(self->graphics);
  return self->graphics;
}

void canvasBackdropSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* picture) {
  CanvasObject* self = AsCanvas(control);
  // Locked before the old picture is unlocked, so assigning the current backdrop again cannot free
  // it.
  RuntimeLockObject(picture);
  RuntimeUnlockObject(self->backdrop);
  self->backdrop = picture;
  if (self->control.pane) self->control.pane->Refresh(true);
}

// Computed in 32 bits and kept within the 16-bit coordinates of panes.
void canvasScroll(RuntimeObjectHeader* control, int32_t dx, int32_t dy, int32_t x, int32_t y, int32_t width,
                  int32_t height, bool moveControls) {
  if (dx == 0 && dy == 0) return;
  const ControlObject& base = AsCanvas(control)->control;
  // -10000 is the default in the Scroll parameter table and stands for the canvas's full width or
  // height, so a caller cannot pass it as a real size.
  if (width == -10000) width = base.right - base.left;
  if (height == -10000) height = base.bottom - base.top;
  SubPane* pane = base.pane;
  if (!pane) return;
  // The caller's x and y count from the canvas's corner; adding its position gives the coordinates
  // that panes use.
  const int64_t left = int64_t{base.left} + x;
  const int64_t top = int64_t{base.top} + y;
  // A shift beyond the 16-bit range moves every pixel out of any pane, as
  // the largest 16-bit shift does.
  pane->ScrollPixels(ClampedRect(left, top, left + width, top + height), ClampToShort(dx), ClampToShort(dy));
  if (!moveControls) return;
  // ScrollPixels moves the picture; the child panes are moved here one by one, by the same
  // distance. The bounds are read by reference, but all four new edges are worked out before
  // SetBounds changes them.
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) {
    SubPane* child = pane->ChildAt(i);
    const Rect& bounds = child->mBounds;
    child->SetBounds(ClampedRect(int64_t{bounds.left} + dx, int64_t{bounds.top} + dy, int64_t{bounds.right} + dx,
                                 int64_t{bounds.bottom} + dy),
                     false);
  }
}

}  // namespace kq
