// The PagePanel class's functions. TabPanel derives from PagePanel, so each
// of them first hands a TabPanel to the tab panel's own functions.
#include "controls/HandlerCalls.h"
#include "controls/Panels.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

PagePanel* PaneOf(RuntimeObjectHeader* control) { return static_cast<PagePanel*>(AsControlObject(control)->pane); }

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

// A PagePanel clamps the value, counting it unsigned, so -1 means the last page.
void PagePanelValueSetter(RuntimeObjectHeader* control, int32_t param, int32_t value) {
  if (IsTabPanelObject(control)) {
    tabPanelValueSetter(control, param, value);
    return;
  }
  PagePanel* pane = PaneOf(control);
  if (!pane) return;
  PagePanelObject* self = AsPagePanel(control);
  self->value = value;
  if (static_cast<uint32_t>(value) >= static_cast<uint32_t>(self->panelCount)) value = self->panelCount - 1;
  pane->SetPage(value);
  FireHandler(control, PagePanelChangeHook());
}

}  // namespace kq
