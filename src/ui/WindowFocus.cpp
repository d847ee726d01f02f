// The Tab order of a window and the keys that the window itself answers:
// Tab and Shift+Tab, Escape and Return or Enter.
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

namespace {

constexpr uint32_t kTab = 9;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kEnter = 3;

Pane* FocusableIn(SubPane* pane, bool backward) {
  if (pane->AcceptsFocus() && pane->IsTabStop()) return pane;
  return pane->FindFocusable(backward);
}

int32_t IndexIn(SubPane* parent, Pane* child) {
  for (uint32_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->ChildAt(i) == child) return static_cast<int32_t>(i);
  }
  return -1;
}

// The siblings after (or before) current, then those of each ancestor in turn.
// An ancestor that takes the focus itself is passed by backward as forward:
// it would hand the focus straight back to its own last pane, and Shift+Tab
// would go round a tab panel's page for ever.
Pane* WalkFrom(Window* window, Pane* current, bool backward) {
  SubPane* parent = current->GetParent();
  while (parent) {
    const int32_t count = static_cast<int32_t>(parent->ChildCount());
    const int32_t step = backward ? -1 : 1;
    for (int32_t i = IndexIn(parent, current) + step; i >= 0 && i < count; i += step) {
      SubPane* sibling = parent->ChildAt(static_cast<uint32_t>(i));
      if (sibling->GetOwnerPane() == parent) continue;
      if (Pane* found = FocusableIn(sibling, backward)) return found;
    }
    if (parent == window) return nullptr;
    current = parent;
    parent = parent->GetParent();
  }
  return nullptr;
}

Pane* FocusWalk(Window* window, Pane* pane, bool backward) {
  Pane* found = pane ? WalkFrom(window, pane->GetOwnerPane(), backward) : nullptr;
  if (!found) found = window->FindFocusable(backward);
  return found ? InnermostFocusable(found, backward) : nullptr;
}

bool IsTopLevelPane(Window* window, Pane* pane) {
  for (uint32_t i = 0; i < window->mTopLevelPanes.Count(); ++i) {
    if (window->mTopLevelPanes[i] == pane) return true;
  }
  return false;
}

bool RouteTab(Window* window, uint16_t modifiers) {
  if (modifiers & (kModifierCommand | kModifierAlt | kModifierControl)) return false;
  Pane* focus = GetFocusPane();
  if (focus && !IsTopLevelPane(window, focus)) return false;
  Pane* next = focus && (modifiers & kModifierShift) ? window->PreviousFocusPane(focus) : window->NextFocusPane(focus);
  if (!next || next == focus) return false;
  next->TabFocused();
  PaneTakeFocus(next);
  return true;
}

bool PushButton(Pane* button) {
  if (!button) return false;
  button->Push();
  return true;
}

}  // namespace

Pane* InnermostFocusable(Pane* pane, bool backward) {
  while (Pane* inner = pane->FindFocusable(backward)) pane = inner;
  return pane;
}

Pane* Window::NextFocusPane(Pane* pane) { return FocusWalk(this, pane, false); }

Pane* Window::PreviousFocusPane(Pane* pane) { return FocusWalk(this, pane, true); }

bool WindowRouteKey(Window* window, uint32_t character, int32_t, uint16_t modifiers) {
  switch (character) {
    case kTab: return RouteTab(window, modifiers);
    case kEscape: return PushButton(window->GetCancelButton());
    case kReturn:
    case kEnter: return PushButton(window->GetDefaultButton());
    default: return false;
  }
}

}  // namespace kq
