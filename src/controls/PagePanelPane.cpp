// The page panel's pane: no widget, only a current page.
#include "controls/Panels.h"
#include "ui/PaneChainHold.h"

namespace kq {

PagePanel::PagePanel(RuntimeObjectHeader* owner, SubPane* window, int32_t panelIndex, const Rect& bounds)
    : SubPane(window, panelIndex, bounds), mOwner(owner) {}

bool PagePanel::ContainsPane(SubPane* other, bool, bool) { return PanelHoldsPane(this, other); }

void PagePanel::SetPanelShown(bool shown) { PanelShowPages(this, shown); }

// The pages are brought up to date before the base class shows the pane. Hiding leaves them to the
// base class.
void PagePanel::ApplyVisibility(bool visible) {
  if (visible) PanelShowPages(this, mPanelShown);
  SubPane::ApplyVisibility(visible);
}

bool PagePanel::IsPagePanel() { return true; }

bool PagePanel::PassesClicksThrough() { return true; }

int32_t PagePanel::PanelCurrentPage() { return mCurrentPage; }

// The page count lives in the owning control, not in the pane, so adding a page only raises that
// number. Without an owner nothing is counted.
RuntimeObjectHeader* PagePanel::AppendPage() {
  if (mOwner) ++AsPagePanel(mOwner)->panelCount;
  return mOwner;
}

int32_t PagePanel::PageCount() { return mOwner ? AsPagePanel(mOwner)->panelCount : 0; }

// The current page number stays, so the new, empty page shows when it took
// the current page's place.
void PagePanel::InsertPage(int32_t index) {
  if (!mOwner) return;
  AppendPage();
  if (index < 0 || index > PageCount()) return;
  // Children at or after the index move up one page, which leaves the new page empty.
  PanelRenumberChildren(this, index, 1);
  if (index == mCurrentPage - 1) PanelShowPages(this, IsVisible());
}

void PagePanel::RemovePage(int32_t index) {
  if (!mOwner) return;
  --AsPagePanel(mOwner)->panelCount;
  PaneChainHold hold(this);
  if (PanelCloseChildrenOfPage(this, index)) return;
  // Closes the gap in the numbers after the removed page's children are closed.
  PanelRenumberChildren(this, index, -1);
  if (PageCount() > 0 && index == mCurrentPage - 1) SetPage(index);
}

// Takes an index from 0 but keeps the page from 1: index 2 stores value 2 and page 3. A hidden
// pane only records it, and ApplyVisibility shows the page later.
void PagePanel::SetPage(int32_t index) {
  if (mOwner) AsPagePanel(mOwner)->value = index;
  mCurrentPage = index + 1;
  if (mVisible) PanelShowPages(this, mPanelShown);
}

}  // namespace kq
