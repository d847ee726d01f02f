// Window properties kept in the window object, handed to the view while the
// window is open.
#include "ui/WindowAccessors.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/MenuBarVisibility.h"
#include "ui/MenuDispatch.h"
#include "ui/MouseCursor.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Passed to ReportFailure with a line number to say where a check failed.
const char kSourcePath[] = "../Common/ClassLib/RuntimeWindow";

// The line comes in as a parameter so that __LINE__ expands in the accessor: the report then
// points at the accessor and not at this helper. False means that a nil window has been reported
// and the caller must leave without touching the object.
bool CheckWindow(RuntimeObjectHeader* window, int line, const char* condition, const char* message = nullptr) {
  if (window) return true;
  ReportFailure(kSourcePath, line, condition, message);
  return false;
}

// The getter and the setter of the limits both go through here, so a selector means the same field
// in each. The result points into the window object itself; a selector outside 0 to 3 gives
// nullptr, which both callers check before they use it.
int16_t* LimitField(WindowObject* window, int32_t selector) {
  switch (selector) {
    case kWindowMinWidth:
      return &window->minWidth;
    case kWindowMinHeight:
      return &window->minHeight;
    case kWindowMaxWidth:
      return &window->maxWidth;
    case kWindowMaxHeight:
      return &window->maxHeight;
    default:
      return nullptr;
  }
}

}  // namespace

// A nil window counts as one without a view, so callers that need only the view can leave out
// their own nil check.
RuntimeViewWindow* WindowView(RuntimeObjectHeader* window) { return window ? AsWindowObject(window)->pane : nullptr; }

bool WindowVisibleGetter(RuntimeObjectHeader* window, int32_t) {
  if (!window) return false;
  RuntimeViewWindow* view = WindowView(window);
  // An open window is asked for its actual state; the stored byte answers only while there is no
  // view.
  return view ? WindowIsVisible(view) : AsWindowObject(window)->visible != 0;
}

// Embedded ContainerControls show through their EmbeddedWindowControl, which
// the run-time does not have yet: without a view only the byte changes.
void WindowVisibleSetter(RuntimeObjectHeader* window, int32_t, bool visible) {
  if (!CheckWindow(window, __LINE__, "view")) return;
  AsWindowObject(window)->visible = visible;
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  if (visible) {
    WindowShow(view);
  } else {
    WindowHide(view);
  }
}

int32_t windowPlacementGetter(RuntimeObjectHeader* window, int32_t) {
  return window ? AsWindowObject(window)->placement : 0;
}

void windowPlacementSetter(RuntimeObjectHeader* window, int32_t, int32_t placement) {
  // Only the field in the object changes; an open view is not told. The setters for the frame, the
  // close box, the grow icon and the zoom icon work the same way.
  if (window) AsWindowObject(window)->placement = placement;
}

int32_t windowFrameGetter(RuntimeObjectHeader* window, int32_t) { return window ? AsWindowObject(window)->frame : 0; }

void windowFrameSetter(RuntimeObjectHeader* window, int32_t, int32_t frame) {
  if (window) AsWindowObject(window)->frame = frame;
}

bool windowCloseBoxGetter(RuntimeObjectHeader* window, int32_t) { return window && AsWindowObject(window)->closeBox; }

void windowCloseBoxSetter(RuntimeObjectHeader* window, int32_t, bool closeBox) {
  if (window) AsWindowObject(window)->closeBox = closeBox;
}

bool windowGrowIconGetter(RuntimeObjectHeader* window, int32_t) { return window && AsWindowObject(window)->growIcon; }

void windowGrowIconSetter(RuntimeObjectHeader* window, int32_t, bool growIcon) {
  if (window) AsWindowObject(window)->growIcon = growIcon;
}

bool windowZoomIconGetter(RuntimeObjectHeader* window, int32_t) { return window && AsWindowObject(window)->zoomIcon; }

void windowZoomIconSetter(RuntimeObjectHeader* window, int32_t, bool zoomIcon) {
  if (window) AsWindowObject(window)->zoomIcon = zoomIcon;
}

TULOstring windowTitleGetter(RuntimeObjectHeader* window, int32_t) {
  if (!window) return nullptr;
  TULOstring title = AsWindowObject(window)->title;
  // The caller gets a reference of its own, so the string stays valid when a later
  // windowTitleSetter replaces the one in the window object.
  StringAddRef(&title);
  return title;
}

// Unlike the plain setters above, which ignore a nil window, this one reports it with a message.
// The title goes into the object first, so it is kept whether or not there is a view to show it.
void windowTitleSetter(RuntimeObjectHeader* window, int32_t, TULOstring title) {
  if (!CheckWindow(window, __LINE__, "view", "Trying to set the window's title, but there was no window")) return;
  StringAssign(&AsWindowObject(window)->title, &title);
  if (RuntimeViewWindow* view = WindowView(window)) WindowSetTitle(view, title);
}

bool windowMenusVisibleGetter(RuntimeObjectHeader* window, int32_t) {
  return window && AsWindowObject(window)->menuBarVisible;
}

void windowMenusVisibleSetter(RuntimeObjectHeader* window, int32_t, bool visible) {
  if (!window) return;
  AsWindowObject(window)->menuBarVisible = visible;
  Window* front = FrontWindow();
  // The menu bar follows the front window only. Hiding the menus of a window further back stores
  // the setting and leaves the bar as it is, and the same goes when there is no front window.
  if (!front || WindowObjectOfPane(front) != window) return;
  if (visible) {
    MenuBarShow();
  } else {
    MenuBarHide();
  }
}

bool windowLiveResizeGetter(RuntimeObjectHeader* window, int32_t) {
  // The check comes first in the && so that a nil window is reported and reads false before the
  // object is touched.
  return CheckWindow(window, __LINE__, "window") && AsWindowObject(window)->liveResize;
}

// The GTK window resizes live in any case; the setting is only kept.
void windowLiveResizeSetter(RuntimeObjectHeader* window, int32_t, bool liveResize) {
  if (CheckWindow(window, __LINE__, "window")) AsWindowObject(window)->liveResize = liveResize;
}

// A nil window is reported and reads 0; an unknown selector also reads 0, but without a report.
int32_t windowMinMaxWidthHeightGetter(RuntimeObjectHeader* window, int32_t selector) {
  if (!CheckWindow(window, __LINE__, "window")) return 0;
  const int16_t* field = LimitField(AsWindowObject(window), selector);
  return field ? *field : 0;
}

// The limits take effect when the window is next shown.
void windowMinMaxWidthHeightSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value) {
  if (!CheckWindow(window, __LINE__, "window")) return;
  // The limits are 16-bit fields, so only values from -32768 to 32767 come back from the getter
  // unchanged. An unknown selector stores nothing.
  if (int16_t* field = LimitField(AsWindowObject(window), selector)) *field = static_cast<int16_t>(value);
}

bool windowHasBackColorGetter(RuntimeObjectHeader* window, int32_t) {
  return window && AsWindowObject(window)->hasBackColor;
}

// Works together with windowBackColorSetter: this flag decides whether the color is used, the
// other setter which color it is. Turning the flag off clears the color from the view but leaves
// backColor in the object, so turning it on again brings the same color back.
void windowHasBackColorSetter(RuntimeObjectHeader* window, int32_t, bool hasBackColor) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  self->hasBackColor = hasBackColor;
  RuntimeViewWindow* view = self->pane;
  if (!view) return;
  if (hasBackColor) {
    WindowSetBackColor(view, self->backColor);
  } else {
    WindowClearBackColor(view);
  }
}

uint32_t windowBackColorGetter(RuntimeObjectHeader* window, int32_t) {
  return window ? AsWindowObject(window)->backColor : 0;
}

void windowBackColorSetter(RuntimeObjectHeader* window, int32_t, uint32_t color) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  self->backColor = color;
  // The color is stored in any case but reaches the view only while the flag is on. Setting
  // 0x00FF00 with the flag off changes nothing on the screen; a later windowHasBackColorSetter
  // with true then applies 0x00FF00.
  if (self->hasBackColor && self->pane) WindowSetBackColor(self->pane, color);
}

RuntimeObjectHeader* windowBackdropGetter(RuntimeObjectHeader* window, int32_t) {
  if (!window) return nullptr;
  RuntimeObjectHeader* backdrop = AsWindowObject(window)->backdrop;
  // The lock belongs to the caller, so the picture outlives a change of backdrop while the caller
  // still uses it.
  RuntimeLockObject(backdrop);
  return backdrop;
}

void windowBackdropSetter(RuntimeObjectHeader* window, int32_t, RuntimeObjectHeader* picture) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  // This must come before the assignment: it needs the old picture from the field to give up the
  // window's lock on it, and takes one on the new picture instead.
  RuntimeLockUnlockObjects(picture, self->backdrop);
  self->backdrop = picture;
  // Drawn again with erasing, so that nothing of the old backdrop stays where the new one does not
  // cover it.
  if (self->pane) self->pane->Refresh(true);
}

void formMouseCursorSetter(RuntimeObjectHeader* window, int32_t, RuntimeObjectHeader* cursor) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  RuntimeLockUnlockObjects(cursor, self->mouseCursor);
  self->mouseCursor = cursor;
  // The object keeps the locked cursor, while the view gets only its record. WindowMotionCallback
  // reads that record when no pane under the pointer and no current cursor supplies one.
  if (self->pane) self->pane->mMouseCursor = MouseCursorRecordOf(cursor);
}

RuntimeObjectHeader* WindowDockItemGetter(RuntimeObjectHeader* window, int32_t) {
  CheckWindow(window, __LINE__, "win");
  return nullptr;
}

}  // namespace kq
