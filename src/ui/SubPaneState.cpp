// Visibility, enabling, activation and the pages of enclosing panels, each
// passed down the tree.
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

namespace {

bool OwnsChild(SubPane* pane, SubPane* child) { return child->mNode->parent == pane; }

void ClearFocusWhenFocused(Pane* pane) {
  if (GetFocusPane() == pane) RuntimeClearFocus();
}

// The query runs on each child and, where the child is a SubPane using this same search, goes down
// its tree first. A button that is hidden or disabled is passed over and the next child is asked.
Pane* FirstShownButton(SubPane* pane, Pane* (Pane::*query)()) {
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) {
    SubPane* child = pane->ChildAt(i);
    if (Pane* button = (child->*query)()) {
      if (button->IsVisible() && static_cast<SubPane*>(button)->mEnabled) return button;
    }
  }
  return nullptr;
}

// Passes a change to each child, the children held: a child's handler (a
// plug-in's state callback) may close another child, the pane or its window.
// False when the pane or its window closed on the way, which stops the passing.
template <typename Pass>
bool PassToChildren(SubPane* pane, const PaneChainHold& hold, Pass pass) {
  PaneChildrenHold children(pane);
  for (uint32_t i = 0; i < children.Count() && !hold.ClosedMeanwhile(); ++i) {
    SubPane* child = children.At(i);
    // The hold keeps a child reachable after an earlier child's handler closed it, so closing
    // children have to be skipped here.
    if (!child->mClosing) pass(child);
  }
  return !hold.ClosedMeanwhile();
}

}  // namespace

// A pane is visible only if it and each pane above it are: mVisible may be set while a hidden
// parent or a page out of sight makes the result false.
bool SubPane::IsVisible() {
  if (!mVisible || !mPanelShown) return false;
  SubPane* parent = GetParent();
  return !parent || parent->IsVisible();
}

// A pane that is already active returns at once, and its children are then not visited either.
void SubPane::Activate() {
  if (mClosing || mActive) return;
  mActive = 1;
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->Activate();
}

void SubPane::Deactivate() {
  if (mClosing || !mActive) return;
  mActive = 0;
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->Deactivate();
}

void SubPane::SetEnabled(bool enabled, bool redraw) {
  if (mEnabled == enabled) return;
  SubPane* parent = GetParent();
  // Enabling is refused, and not remembered, while the parent is disabled. This is why mEnabled is
  // stored before the children are visited: they test it here on their way to being enabled.
  if (enabled && parent && !parent->mEnabled) return;
  mEnabled = enabled;
  PaneChainHold hold(this);
  const bool open = PassToChildren(this, hold, [this, enabled, redraw](SubPane* child) {
    if (OwnsChild(this, child)) child->SetEnabled(enabled, redraw);
  });
  // The pane or its window closed in a child's handler, so the widget and the focus must not be
  // touched any more.
  if (!open) return;
  if (mWidget) gtk_widget_set_sensitive(mWidget, enabled);
  if (redraw && !mNoRedrawOnEnable) Refresh(true);
  // Only disabling the focus pane goes on from here. The window's record of its focus pane and the
  // run-time's focus are both dropped.
  if (enabled || GetFocusPane() != this) return;
  if (Window* window = PaneGetWindow(this)) window->mFocusPane = nullptr;
  RuntimeClearFocus();
}

void SubPane::Show(bool visible) {
  if (mVisible == visible) return;
  if (!mPanelShown) {
    // On a panel page that is out of sight only the wish is stored; SetPanelShown applies it when
    // the page comes back. With an index of 0 or below no page governs the pane, so mPanelShown
    // follows the call.
    if (mPanelIndex > 0) {
      mVisible = visible;
      return;
    }
    mPanelShown = visible;
  }
  SubPane* parent = GetParent();
  // Under a hidden parent the call leaves mVisible as it was. Below, mVisible is set before the
  // children are visited, so that they find this pane visible when they make the same test.
  if (visible && parent && !parent->IsVisible()) return;
  if (!visible) ClearFocusWhenFocused(this);
  mVisible = visible;
  PaneChainHold hold(this);
  if (!PassToChildren(this, hold, [visible](SubPane* child) { child->Show(visible); })) return;
  ApplyVisibility(visible);
}

void SubPane::SetPanelShown(bool shown) {
  // The children come before the early return, so they are told even when this pane's own flag
  // already matches.
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->SetPanelShown(shown);
  if (mPanelShown == shown) return;
  mPanelShown = shown;
  // A pane hidden by Show records the page's state but stays hidden.
  if (!mVisible) return;
  if (!shown) ClearFocusWhenFocused(this);
  ApplyVisibility(shown);
}

void SubPane::ApplyVisibility(bool visible) {
  Refresh(true);
  if (!mWidget) return;
  if (visible) {
    gtk_widget_show(mWidget);
    return;
  }
  ClearFocusWhenFocused(this);
  gtk_widget_hide(mWidget);
}

void SubPane::SetPanelIndex(int32_t index) {
  mPanelIndex = index;
  // A tab or page panel keeps its children's indexes, since those refer to its own pages and not
  // to the pages of the panel around it.
  if (!IsTabPanel() && !IsPagePanel()) {
    for (uint32_t i = ChildCount(); i-- > 0;) {
      if (OwnsChild(this, ChildAt(i))) ChildAt(i)->SetPanelIndex(index);
    }
  }
  // The nearest enclosing panel alone decides: with index 2 while its current page is 1, the pane
  // goes out of sight. Without such a panel mPanelShown stays as it is.
  for (Pane* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (!ancestor->IsTabPanel() && !ancestor->IsPagePanel()) continue;
    SetPanelShown(index == ancestor->PanelCurrentPage());
    return;
  }
}

// The pane changes its own state first, then hands the code on, even a code it does not act on
// itself. Children that SetEnabled or Show already changed return early, as their state matches.
void SubPane::BroadcastState(int32_t code) {
  PaneChainHold hold(this);
  switch (code) {
    case kPaneStateEnable: SetEnabled(true, true); break;
    case kPaneStateDisable: SetEnabled(false, true); break;
    case kPaneStateShow: Show(true); break;
    case kPaneStateHide: Show(false); break;
    default: break;
  }
  if (hold.ClosedMeanwhile()) return;
  PassToChildren(this, hold, [code](SubPane* child) { child->BroadcastState(code); });
}

Pane* SubPane::GetDefaultButton() { return FirstShownButton(this, &Pane::GetDefaultButton); }

Pane* SubPane::GetCancelButton() { return FirstShownButton(this, &Pane::GetCancelButton); }

void SubPane::EnableMenuItems() {
  if (SubPane* parent = GetParent()) parent->EnableMenuItems();
}

bool SubPane::MenuItemQuery(Menu* item) {
  SubPane* parent = GetParent();
  return parent && parent->MenuItemQuery(item);
}

bool SubPane::MenuItemAction(Menu* item) {
  SubPane* parent = GetParent();
  return parent && parent->MenuItemAction(item);
}

void SubPane::SetHelpTag(TULOstring text) {
  // Empty text switches the tips off and leaves the tip set earlier in place; the next non-empty
  // text replaces it and switches them on again.
  if (StringLength(text) == 0) {
    gtk_tooltips_disable(mTooltips);
    return;
  }
  if (mWidget) {
    TULOstring utf8 = StringToUTF8(text);
    gtk_tooltips_set_tip(mTooltips, mWidget, StringCString(&utf8), nullptr);
    // GTK keeps its own copy of the tip, so the converted string can go at once.
    StringRelease(utf8);
  }
  gtk_tooltips_enable(mTooltips);
}

}  // namespace kq
