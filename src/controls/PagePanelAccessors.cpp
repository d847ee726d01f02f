// The PagePanel class's functions. TabPanel derives from PagePanel, so each
// of them first hands a TabPanel to the tab panel's own functions.
#include "controls/HandlerCalls.h"
#include "controls/Panels.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

PagePanel* PaneOf(RuntimeObjectHeader* control) { return static_cast<PagePanel*>(AsControlObject(control)->pane); }

// Counted unsigned, so -1 means the last page.
int32_t ClampedPage(int32_t value, int32_t pageCount) {
  return static_cast<uint32_t>(value) >= static_cast<uint32_t>(pageCount) ? pageCount - 1 : value;
}

}  // namespace

void PagePanelCreatePane(RuntimeObjectHeader* control) {
  if (IsTabPanelObject(control)) {
    TabPanelSetUp(control);
    return;
  }
  ControlObject& base = *AsControlObject(control);
  const Rect bounds{base.top, base.left, base.bottom, base.right};
  PagePanel* pane = new PagePanel(control, base.windowPane, base.tabPanelIndex, bounds);
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  // A Value set before the window opened names the first page shown.
  const PagePanelObject* self = AsPagePanel(control);
  if (self->value != 0) pane->SetPage(ClampedPage(self->value, self->panelCount));
}

void PagePanelAppendPage(RuntimeObjectHeader* control) {
  if (IsTabPanelObject(control)) {
    TabPanelAppendTab(control, nullptr);
  } else if (PagePanel* pane = PaneOf(control)) {
    pane->AppendPage();
  }
}

void PagePanelInsertPage(RuntimeObjectHeader* control, int32_t index) {
  if (IsTabPanelObject(control)) {
    TabPanelInsertTab(control, index, nullptr);
    return;
  }
  PagePanel* pane = PaneOf(control);
  if (!pane) return;
  if (index < 0 || index > pane->PageCount()) {
    RaiseOutOfBoundsException();
    return;
  }
  pane->InsertPage(index);
}

void PagePanelRemovePage(RuntimeObjectHeader* control, int32_t index) {
  PagePanel* pane = PaneOf(control);
  if (!pane || IsTabPanelObject(control)) return;
  if (index < 0 || index >= pane->PageCount()) {
    RaiseOutOfBoundsException();
    return;
  }
  pane->RemovePage(index);
}

int32_t PagePanelCountGetter(RuntimeObjectHeader* control, int32_t) {
  if (!AsControlObject(control)->pane) return 0;
  if (IsTabPanelObject(control)) return static_cast<TabPanel*>(AsControlObject(control)->pane)->PageCount();
  return PaneOf(control)->PageCount();
}

int32_t PagePanelValueGetter(RuntimeObjectHeader* control, int32_t param) {
  if (IsTabPanelObject(control)) return tabPanelValueGetter(control, param);
  return PaneOf(control) ? PaneOf(control)->CurrentPage() - 1 : 0;
}

// A PagePanel keeps a value set before its pane for the pane to show.
void PagePanelValueSetter(RuntimeObjectHeader* control, int32_t param, int32_t value) {
  if (IsTabPanelObject(control)) {
    tabPanelValueSetter(control, param, value);
    return;
  }
  PagePanelObject* self = AsPagePanel(control);
  self->value = value;
  PagePanel* pane = PaneOf(control);
  if (!pane) return;
  pane->SetPage(ClampedPage(value, self->panelCount));
  FireHandler(control, PagePanelChangeHook());
}

}  // namespace kq
