// The drag loop. It waits for events rather than spinning, with a timer that
// wakes it often enough to follow a pointer that sends no motion, and it ends
// when button 1 is up even if the release went elsewhere.
#include "ui/DragLoop.h"

#include "ui/DragOutlinesGTK.h"
#include "ui/DropTargets.h"
#include "ui/GTKHelpers.h"
#include "ui/MouseCursor.h"
#include "ui/PaneMouse.h"
#include "ui/WindowCallbacksGTK.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

// At 20 ms the loop wakes up to about 50 times a second, even when no event arrives.
constexpr guint kTrackingPeriodMs = 20;

// Windows and panes may close during the application's drag events: the
// watchers forget them then.
struct DragState {
  // Carries no reference of its own; DragItemDrag holds the object for as long as it is set here.
  DragItem* item = nullptr;
  PaneWatcher window{};  // the window under the pointer
  PaneWatcher target{};  // the highlighted drop target
  // In the coordinates of the watched window, and meaningful only while hasLast is true.
  Point last{};
  bool hasLast = false;
};

DragState& State() {
  static DragState state;
  return state;
}

bool ButtonOneDown() {
  GdkModifierType mask = GdkModifierType(0);
  gdk_window_get_pointer(gdk_get_default_root_window(), nullptr, nullptr, &mask);
  return (mask & GDK_BUTTON1_MASK) != 0;
}

struct WindowSearch {
  GdkWindow* toplevel;
  Window* found;
};

// Answering true goes on to the next window and false ends the search. Closing windows are passed
// over before their widget is touched.
bool MatchToplevel(Window* window, void* argument) {
  auto* search = static_cast<WindowSearch*>(argument);
  if (window->mClosing || GTK_WIDGET(window->GetGtkWindow())->window != search->toplevel) return true;
  search->found = window;
  return false;
}

// GDK reports the innermost window, often that of a child widget, so its toplevel is what gets
// compared. Over another program's window GDK gives null, and the result is nil.
Window* WindowUnderPointer() {
  GdkWindow* under = gdk_window_at_pointer(nullptr, nullptr);
  if (!under) return nullptr;
  WindowSearch search{gdk_window_get_toplevel(under), nullptr};
  WindowListForEach(&MatchToplevel, &search);
  return search.found;
}

void Watch(PaneWatcher* watcher, Pane* pane) {
  PaneWatcherUnregister(watcher);
  watcher->pane = nullptr;
  if (pane) PaneWatcherRegister(watcher, pane);
}

void Highlight(Pane* pane, bool on) {
  GtkWidget* widget = pane->GetWidget();
  if (!widget) return;
  if (on) {
    gtk_drag_highlight(widget);
  } else {
    gtk_drag_unhighlight(widget);
  }
}

Point TargetOrigin(Pane* pane) {
  Rect bounds{};
  pane->GetBounds(&bounds);
  // Point takes v before h, so top comes first.
  return Point{bounds.top, bounds.left};
}

void LeaveTarget(DragItem* item) {
  Pane* previous = State().target.pane;
  // The target is forgotten before DragExit runs application code, so a tracking step made from
  // inside that event does not send a second exit.
  Watch(&State().target, nullptr);
  if (!previous) return;
  Highlight(previous, false);
  previous->DragExit(item);
}

// DragEnter answers true to refuse the drag.
Pane* EnterTarget(DragItem* item, Pane* target) {
  LeaveTarget(item);
  Watch(&State().target, target);
  const bool refused = target->DragEnter(item);
  // The handler may have closed the pane. The watcher is then empty and target must not be used
  // again.
  if (!State().target.pane) return nullptr;
  target->SetAcceptsCurrentDrag(!refused);
  return target;
}

void OverTarget(DragItem* item, Pane* target, const Point& position, bool entered) {
  if (!target->AcceptsCurrentDrag()) return;
  const Point origin = TargetOrigin(target);
  // Repeated at every step, so each DragOver starts at the first item and with offsets that fit
  // the pane's present place.
  DragItemEnterTarget(item, origin.h, origin.v);
  const bool accepts = target->DragOver(position.h - origin.h, position.v - origin.v, item);
  if (accepts && entered && State().target.pane == target) Highlight(target, true);
}

void TrackTarget(DragItem* item, Window* window, const Point& position) {
  Pane* target = window->FindDropTarget(position.h, position.v, item);
  if (!target) {
    LeaveTarget(item);
    return;
  }
  // A pane that refused the drag stays the watched target, so it is not asked again at each step;
  // OverTarget returns early for it until the pointer leaves.
  const bool entered = target != State().target.pane;
  if (entered && !EnterTarget(item, target)) return;
  OverTarget(item, target, position, entered);
}

void TrackInWindow(DragItem* item, Window* window) {
  DragState& state = State();
  if (window != state.window.pane) {
    Watch(&state.window, window);
    // The last position belongs to the old window's coordinates. Dropping it makes the first
    // movement in the new window zero instead of a jump.
    state.hasLast = false;
  }
  if (!window) {
    LeaveTarget(item);
    DragOutlinesFollow(item, nullptr, 0, 0);
    return;
  }
  WindowHold hold(window);
  const Point position = WindowMousePosition(window);
  TrackTarget(item, window, position);
  if (!state.window.pane) return;
  // The outlines are moved by the difference: from h 100 to h 108 gives 8.
  const Point moved = state.hasLast ? Point{position.v - state.last.v, position.h - state.last.h} : Point{};
  state.last = position;
  state.hasLast = true;
  DragOutlinesFollow(item, window, moved.h, moved.v);
}

bool ApplyCursor(Window* window, void* cursor) {
  if (GdkWindow* gdkWindow = GTK_WIDGET(window->GetGtkWindow())->window)
    gdk_window_set_cursor(gdkWindow, static_cast<GdkCursor*>(cursor));
  return true;
}

// The cursor goes to the listed windows, not just the one under the pointer, because the drag may
// cross from one to another.
void ShowDragCursor(DragItem* item) {
  MouseCursorRecord* record = MouseCursorRecordOf(item->mouseCursor);
  if (!record || !record->cursor) return;
  WindowListForEach(&ApplyCursor, record->cursor);
  WindowForgetShownCursor();
}

// TRUE keeps the timer alive. Its only task is to make the blocking main loop iteration return.
gboolean KeepWaking(gpointer) { return TRUE; }

void WaitForRelease() {
  const guint timer = g_timeout_add(kTrackingPeriodMs, &KeepWaking, nullptr);
  while (DragInProgress()) {
    gtk_main_iteration_do(TRUE);
    // Once the button is up, one more tracking step still runs before the loop ends, so the target
    // is the one under the pointer at that moment.
    if (!ButtonOneDown()) SetDragInProgress(false);
    DragTrackPointer();
  }
  g_source_remove(timer);
}

// Only the target that took the drag at the last step gets the drop.
void DropOnTarget(DragItem* item) {
  Pane* target = State().target.pane;
  Window* window = static_cast<Window*>(State().window.pane);
  if (!target || !window || !target->AcceptsCurrentDrag()) {
    LeaveTarget(item);
    return;
  }
  // Forgetting the target first, without LeaveTarget, means that a drop is not also reported as an
  // exit.
  Watch(&State().target, nullptr);
  Highlight(target, false);
  WindowHold hold(window);
  const Point position = WindowMousePosition(window);
  const Point origin = TargetOrigin(target);
  DragItemEnterTarget(item, origin.h, origin.v);
  // Set before DropObject so that the handler can already read Destination.
  DragItemSetDestination(item, PaneApplicationObject(target));
  target->DropObject(position.h, position.v);
}

}  // namespace

DragItem* DragCurrentItem() { return State().item; }

void DragSetCurrentItem(DragItem* item) { State().item = item; }

void DragTrackPointer() {
  if (DragItem* item = State().item) TrackInWindow(item, WindowUnderPointer());
}

void DragItemDrag(RuntimeObjectHeader* object) {
  DragState& state = State();
  // A drag begun from a handler while another is running is ignored, as there is only one state.
  if (!object || state.item || !ButtonOneDown()) return;
  DragItem* item = AsDragItem(object);
  // Handlers may let go of the application's references during the drag; this one keeps the item
  // until the end.
  RuntimeLockObject(object);
  state.item = item;
  SetDragInProgress(true);
  DragOutlinesCreate(item, WindowUnderPointer());
  ShowDragCursor(item);
  DragTrackPointer();
  WaitForRelease();
  DragOutlinesDestroy();
  DropOnTarget(item);
  Watch(&state.window, nullptr);
  state.hasLast = false;
  // Cleared only after the drop, so DragCurrentItem still answers inside DropObject. The unlock
  // comes last because it may free the item.
  state.item = nullptr;
  WindowForgetShownCursor();
  RuntimeUnlockObject(object);
}

}  // namespace kq
