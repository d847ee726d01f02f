/*
 * Walks a window's control map to relate a control to its neighbours: those whose panes nest
 * inside its pane, those still without a pane, and the map entries that hold it. For a state
 * change, ControlBroadcastState tells the control's own pane first, then ControlPropagateState
 * collects the contained controls through ControlsInside and sends them a code that respects their
 * own flags. Those calls can close controls, so references are taken before the first and given
 * back after the last.
 */
#include "ui/ControlWindow.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/Pane.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Null both for a control outside a window and for a window without a map, so callers need a
// single test.
ControlMap* MapOf(RuntimeObjectHeader* control) {
  RuntimeObjectHeader* window = AsControlObject(control)->window;
  return window ? AsWindowObject(window)->controls : nullptr;
}

// How many panes lie between the inner pane and the outer one.
uint32_t Depth(SubPane* inner, SubPane* outer) {
  // A pane directly inside the outer one gives 1, a pane inside that gives 2. If outer is not an
  // ancestor, the count runs up to the root.
  uint32_t depth = 0;
  for (SubPane* pane = inner; pane && pane != outer; pane = pane->GetParent()) ++depth;
  return depth;
}

}  // namespace

void ControlsInside(RuntimeObjectHeader* control, ControlList& list) {
  SubPane* pane = AsControlObject(control)->pane;
  ControlMap* map = MapOf(control);
  if (!pane || !map) return;
  std::vector<std::pair<uint32_t, RuntimeObjectHeader*>> found;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (object == control || !IsControl(object)) continue;
    SubPane* inner = AsControlObject(object)->pane;
    if (!inner || !pane->HasChild(inner, true)) continue;
    // A control stored under two keys is one control.
    const bool seen =
        std::any_of(found.begin(), found.end(), [&](const auto& entry) { return entry.second == object; });
    if (!seen) found.emplace_back(Depth(inner, pane), object);
  }
  // Sorting by depth puts containers ahead of their contents: depths found as 2, 1, 2 come out as
  // 1, 2, 2. The stable sort keeps controls of equal depth in the map's order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : found) list.Append(entry.second);
  // An embedded control holds every control of the window it shows.
  if (RuntimeObjectHeader* shown = EmbeddedTemplateWindow(control)) RuntimeViewWindowDetachControls(shown, list);
}

void HoldControlsWithoutPane(RuntimeObjectHeader* window, ControlList& list) {
  ControlMap* map = AsWindowObject(window)->controls;
  if (!map) return;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (!IsControl(object) || AsControlObject(object)->pane) continue;
    RuntimeLockObject(object);
    list.Append(object);
  }
}

Point WindowEmbeddingOffset(RuntimeObjectHeader* window) {
  Point offset{0, 0};
  // The loop stops at the window that has no container, so the outermost position is not added. A
  // window at 10, 20 inside one at 5, 5 of a top-level window gives 15, 25.
  for (; window && AsWindowObject(window)->containingWindow; window = AsWindowObject(window)->containingWindow) {
    offset.h += AsWindowObject(window)->bounds.left;
    offset.v += AsWindowObject(window)->bounds.top;
  }
  return offset;
}

Point ControlEmbeddingOffset(RuntimeObjectHeader* control) {
  return WindowEmbeddingOffset(AsControlObject(control)->window);
}

uint32_t ControlMapRemoveEntriesOf(RuntimeObjectHeader* control) {
  ControlMap* map = MapOf(control);
  if (!map) return 0;
  uint32_t removed = 0;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (object != control) continue;
    // The walk goes on after a removal, since the same control may be stored under further keys.
    iterator.RemoveCurrent();
    ++removed;
  }
  return removed;
}

void ControlPropagateState(RuntimeObjectHeader* control, int32_t code) {
  const bool enabling = code == kPaneStateEnable || code == kPaneStateDisable;
  if (!enabling && code != kPaneStateShow && code != kPaneStateHide) {
    const std::string message = "Not prepared to deal with this action " + std::to_string(code);
    ReportFailure(kControlSource, __LINE__, "0", message.c_str());
    return;
  }
  ControlList inside;
  ControlsInside(control, inside);
  // A pane that hears of the change may close a later control, and drop it:
  // each is held across the loop, and one closed meanwhile has no pane.
  for (uint32_t i = 0; i < inside.Count(); ++i) RuntimeLockObject(inside[i]);
  for (uint32_t i = 0; i < inside.Count(); ++i) {
    const ControlObject* other = AsControlObject(inside[i]);
    if (!other->pane) continue;
    // Showing a container sends the hide code to a contained control whose visible is false;
    // hiding the container sends hide whatever the flag says. Enabling works alike.
    const bool own = enabling ? other->enabled : other->visible;
    const int32_t offCode = enabling ? kPaneStateDisable : kPaneStateHide;
    other->pane->BroadcastState(own ? code : offCode);
  }
  for (uint32_t i = 0; i < inside.Count(); ++i) RuntimeUnlockObject(inside[i]);
}

// A pane that hears of the change may close the control on the way.
void ControlBroadcastState(RuntimeObjectHeader* control, int32_t code) {
  RuntimeLockObject(control);
  if (SubPane* pane = AsControlObject(control)->pane) pane->BroadcastState(code);
  ControlPropagateState(control, code);
  RuntimeUnlockObject(control);
}

}  // namespace kq
