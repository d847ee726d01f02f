// What page panels and tab panels share: showing the children of the
// current page, renumbering pages and closing the children of a page.
#include <vector>

#include "controls/Panels.h"
#include "ui/ControlAccessors.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

std::vector<SubPane*> ChildrenOf(SubPane* panel) {
  std::vector<SubPane*> children;
  for (uint32_t i = 0; i < panel->ChildCount(); ++i) children.push_back(panel->ChildAt(i));
  return children;
}

}  // namespace

void PanelShowPages(SubPane* panel, bool shown) {
  const int32_t current = panel->PanelCurrentPage();
  for (uint32_t i = 0; i < panel->ChildCount(); ++i) {
    SubPane* child = panel->ChildAt(i);
    child->SetPanelShown(shown && child->mPanelIndex == current);
  }
  if (panel->mPanelShown == shown) return;
  if (!panel->mVisible) {
    panel->mPanelShown = shown;
    return;
  }
  if (!shown && GetFocusPane() == panel) RuntimeClearFocus();
  panel->mPanelShown = shown;
  panel->ApplyVisibility(shown);
}

// Over a copy of the child list, which a control's own page setter may change.
void PanelRenumberChildren(SubPane* panel, int32_t index, int32_t delta) {
  for (SubPane* child : ChildrenOf(panel)) {
    if (child->mClosing || child->mPanelIndex <= index) continue;
    const int32_t page = child->mPanelIndex + delta;
    if (child->mRunControl) {
      ControlTabPanelIndexSetter(child->mRunControl, 0, page);
    } else {
      child->mPanelIndex = page;
    }
  }
}

// A child's Close event may close a sibling, the panel or the whole window:
// every child is held until all are closed, and none is closed twice.
bool PanelCloseChildrenOfPage(SubPane* panel, int32_t index) {
  std::vector<SubPane*> doomed;
  for (SubPane* child : ChildrenOf(panel)) {
    if (child->mPanelIndex != index + 1) continue;
    child->Retain();
    doomed.push_back(child);
  }
  for (SubPane* child : doomed) {
    if (child->mClosing) continue;
    if (child->mRunControl) {
      ControlClose(child->mRunControl);
    } else {
      child->Close();
    }
  }
  for (SubPane* child : doomed) child->Release();
  return panel->mClosing;
}

bool PanelHoldsPane(SubPane* panel, SubPane* other) {
  const Rect& outer = panel->mBounds;
  const Rect& inner = other->mBounds;
  return other->mPanelIndex >= 1 && panel->mPanelShown && outer.top <= inner.top && outer.left <= inner.left &&
         outer.bottom >= inner.bottom && outer.right >= inner.right;
}

}  // namespace kq
