// The TabPanel class's functions, its creation and its router.
#include "controls/ControlTextStyle.h"
#include "controls/HandlerCalls.h"
#include "controls/Panels.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/strings/ExportedStrings.h"
#include "lang/EndOfLine.h"

namespace kq {
namespace {

// Indexes passed to TabPanelEventHook by the router's focus methods.
enum : int32_t { kGotFocus = 0, kLostFocus };

// Null while the control has no pane; callers must test it before use.
TabPanel* PaneOf(RuntimeObjectHeader* control) {
  return static_cast<TabPanel*>(AsControlObject(control)->pane);
}

// Index errors change nothing.
bool InRange(int32_t index, int32_t count) {
  // The upper bound is exclusive, so a count of 0 rejects each index. The exception is raised here
  // and the caller only has to return.
  if (index >= 0 && index < count) return true;
  RaiseOutOfBoundsException();
  return false;
}

// Without a pane the fields simply keep their values, and TabPanelSetUp builds the first style
// from them.
void ForwardTextStyle(TabPanelObject* self) {
  TabPanel* pane = static_cast<TabPanel*>(self->panel.control.pane);
  if (!pane) return;
  const ControlTextStyle style(self->textFont, static_cast<float>(self->textSize), self->bold, self->italic,
                               self->underline, self->textUnit);
  pane->SetTextStyle(style.Style());
}

// For plain value fields only: a string field needs StringAssign to manage its reference, as in
// tabPanelTextFontSetter.
template <typename Field>
void StoreStyleField(RuntimeObjectHeader* control, Field TabPanelObject::*field, Field value) {
  TabPanelObject* self = AsTabPanel(control);
  self->*field = value;
  ForwardTextStyle(self);
}

}  // namespace

// Line endings are first made carriage returns, so one byte ends each caption; a zero byte ends
// one too. "A\r\rB" gives A, an empty caption and B, while "A\rB\r" gives just A and B because
// nothing follows the last separator.
void TabPanelAppendDefinedPages(TabPanel* pane, TULOstring definition) {
  TULOstring carriageReturn = StringFromLiteral("\r");
  TULOstring text = RuntimeReplaceLineEndings(definition, carriageReturn);
  StringRelease(carriageReturn);
  const uint8_t* bytes = StringBytes(&text);
  const uint32_t length = StringLength(text);
  uint32_t cut = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (bytes[i] != 0x0D && bytes[i] != 0) continue;
    TULOstring caption = StringMid(text, cut, i - cut);
    pane->AppendPage(caption);
    StringRelease(caption);
    // The next caption starts after the separator.
    cut = i + 1;
  }
  if (cut < length) {
    TULOstring caption = StringMid(text, cut, length - cut);
    pane->AppendPage(caption);
    StringRelease(caption);
  }
  StringRelease(text);
}

// Order matters: the router must exist before the pane that reports to it, and the pages must be
// appended before the initial value can be checked against their count. A router left from an
// earlier set-up is deleted first.
void TabPanelSetUp(RuntimeObjectHeader* control) {
  TabPanelObject* self = AsTabPanel(control);
  delete self->router;
  self->router = new RuntimeTabPanelRouter(control);
  ControlObject& base = self->panel.control;
  const Rect bounds{base.top, base.left, base.bottom, base.right};
  const ControlTextStyle style(self->textFont, static_cast<float>(self->textSize), self->bold, self->italic,
                               self->underline);
  TabPanel* pane = new TabPanel(self->router, style.Style(), base.windowPane, base.tabPanelIndex, bounds);
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  pane->mOwner = control;
  TabPanelAppendDefinedPages(pane, self->tabDefinition);
  // The object's value counts from 0 and the pane's pages from 1. ShowFirstPage blocks the switch
  // signal, so the initial page fires no Change.
  if (InRange(self->panel.value, pane->PageCount())) pane->ShowFirstPage(self->panel.value + 1);
}

// Clears each pointer after releasing it, so the object keeps no dangling reference.
void tabPanelDestructor(RuntimeObjectHeader* control) {
  TabPanelObject* self = AsTabPanel(control);
  StringRelease(self->tabDefinition);
  StringRelease(self->textFont);
  self->tabDefinition = self->textFont = nullptr;
  delete self->router;
  self->router = nullptr;
}

// With no pages GTK reports -1, CurrentPage gives 0 and the value is -1; without a pane the value
// is 0.
int32_t tabPanelValueGetter(RuntimeObjectHeader* control, int32_t) {
  return PaneOf(control) ? PaneOf(control)->CurrentPage() - 1 : 0;
}

// A value outside the pages would reach GTK, which picks some page itself,
// and Change would fire for it.
void tabPanelValueSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  TabPanel* pane = PaneOf(control);
  if (pane && !InRange(value, pane->PageCount())) return;
  // Stored before the pane switches, so a Change handler already finds the new value in the
  // object. Without a pane the value waits unchecked for TabPanelSetUp.
  AsTabPanel(control)->panel.value = value;
  if (pane) pane->SetCurrentPage(value + 1);
}

// The caller gets a reference it must release, or null for an empty caption, a closing pane or a
// bad index.
TULOstring tabPanelCaptionGetter(RuntimeObjectHeader* control, int32_t index) {
  TabPanel* pane = PaneOf(control);
  if (!pane || pane->mClosing || !InRange(index, pane->PageCount())) return nullptr;
  return pane->GetPageCaption(index);
}

void tabPanelCaptionSetter(RuntimeObjectHeader* control, int32_t index, TULOstring caption) {
  TabPanel* pane = PaneOf(control);
  if (!pane || pane->mClosing || !InRange(index, pane->PageCount())) return;
  pane->SetPageCaption(index, caption);
}

void TabPanelAppendTab(RuntimeObjectHeader* control, TULOstring name) {
  TabPanel* pane = PaneOf(control);
  if (!pane) return;
  pane->AppendPage(name);
  // AppendPage does not invalidate the pane itself, whereas InsertPage does.
  PaneInvalidate(pane);
}

void TabPanelInsertTab(RuntimeObjectHeader* control, int32_t index, TULOstring name) {
  TabPanel* pane = PaneOf(control);
  // One more than the page count is allowed as the limit: with 3 pages, index 3 is valid and adds
  // the tab at the end.
  if (!pane || !InRange(index, pane->PageCount() + 1)) return;
  pane->InsertPage(index, name);
}

void TabPanelRemoveTab(RuntimeObjectHeader* control, int32_t index) {
  TabPanel* pane = PaneOf(control);
  if (!pane || !InRange(index, pane->PageCount())) return;
  pane->RemovePage(index);
}

// Gives -1 without a pane or when the point lies on no tab.
int32_t TabPanelTabClickedOn(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  return PaneOf(control) ? PaneOf(control)->TabAt(x, y) : -1;
}

void tabPanelTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  TabPanelObject* self = AsTabPanel(control);
  // The object owns its font name and the destructor releases it, so it is assigned through
  // StringAssign.
  StringAssign(&self->textFont, &font);
  ForwardTextStyle(self);
}

void tabPanelTextSizeSetter(RuntimeObjectHeader* control, int32_t, int32_t size) {
  StoreStyleField(control, &TabPanelObject::textSize, size);
}

void tabPanelBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  // The explicit uint8_t is needed: the bool argument and the uint8_t field would otherwise deduce
  // different types for Field.
  StoreStyleField<uint8_t>(control, &TabPanelObject::bold, bold);
}

void tabPanelItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleField<uint8_t>(control, &TabPanelObject::italic, italic);
}

void tabPanelUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleField<uint8_t>(control, &TabPanelObject::underline, underline);
}

uint8_t TabPanelTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsTabPanel(control)->textUnit; }

void TabPanelTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  StoreStyleField(control, &TabPanelObject::textUnit, unit);
}

// The children of the new page show before the application hears of it.
void RuntimeTabPanelRouter::Change(TabPanel* pane) {
  // Uses the pane before the handler runs and not after it, since the handler may close the
  // window; SetCurrentPage holds the pane during this call.
  PanelShowPages(pane, pane->IsVisible());
  FireHandler(mOwner, PagePanelChangeHook());
}

void RuntimeTabPanelRouter::GotFocus(TabPanel* pane) { FireFocusHandler(mOwner, TabPanelEventHook(kGotFocus), pane); }

void RuntimeTabPanelRouter::LostFocus(TabPanel* pane) {
  FireFocusHandler(mOwner, TabPanelEventHook(kLostFocus), pane);
}

}  // namespace kq
