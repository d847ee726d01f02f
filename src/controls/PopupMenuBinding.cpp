// The pop-up menu as a source of data binding: its receivers, a list bound
// to its rows, and the row-tag object that hands on the selected row's tag.
#include "controls/PopupMenu.h"
#include "kernel/objects/MemberLookup.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// The cast is unchecked, so callers pass only objects made from PopupRowTagClassDefinition.
PopupRowTagObject* AsRowTag(RuntimeObjectHeader* object) { return reinterpret_cast<PopupRowTagObject*>(object); }

using CountMethod = int32_t (*)(RuntimeObjectHeader*);
using RowMethod = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t);
using IndexedStringMethod = TULOstring (*)(RuntimeObjectHeader*, int32_t);

// One row of a bound list: its first field is the text, its second the tag.
void AddBoundRow(RuntimeObjectHeader* control, RuntimeObjectHeader* row) {
  // Both methods are looked up on the row itself and tested before use, so a row that lacks either
  // one adds nothing to the menu.
  auto fieldCount = reinterpret_cast<CountMethod>(DataBindingMethod(row, TupleInterface(), "FieldCount"));
  auto field = reinterpret_cast<IndexedStringMethod>(DataBindingMethod(row, TupleInterface(), "getIndString"));
  if (!field || !fieldCount) return;
  const int32_t fields = fieldCount(row);
  if (fields <= 0) return;
  // The count is read before the row is added, so it is the index the new row will have: with 3
  // rows present, the tag goes to row 3.
  const int32_t index = RuntimeComboBoxCountGetter(control, 0);
  // The string returned by the field call is owned here and released once the row is added.
  TULOstring text = field(row, 0);
  RuntimeComboBoxAddRow(control, text);
  StringRelease(text);
  // A row with a single field gets its text but no tag.
  if (fields < 2) return;
  TULOstring tagText = field(row, 1);
  RuntimeObjectHeader* tag = StringToVariant(tagText);
  StringRelease(tagText);
  setPopupRowTag(control, index, tag);
  // Drops the reference made by StringToVariant; the pane holds a tag on its own account.
  RuntimeUnlockObject(tag);
}

}  // namespace

void popupAddDNR(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListAdd(&AsPopupMenu(control)->dataReceivers, receiver);
}

void popupRemoveDNR(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListRemove(&AsPopupMenu(control)->dataReceivers, receiver);
}

// Data is available only while a pane exists and a row is selected; an index of -1 answers false.
bool popupDataAvailable(RuntimeObjectHeader* control) {
  ComboBox* pane = AsPopupMenu(control)->combo;
  return pane && pane->GetListIndex() >= 0;
}

// Answers one part name, compared without regard to case, and nil for any other. Each successful
// call makes a new row-tag object and registers it as a receiver of the menu, so a selection
// change reaches popupRowTagDataChanged and through it the object's own receivers.
RuntimeObjectHeader* popupGetBoundPart(RuntimeObjectHeader* control, TULOstring name) {
  TULOstring provider = StringFromLiteral("RowTagProvider");
  const bool wanted = StringCompareNoCase(name, provider) == 0;
  StringRelease(provider);
  if (!wanted) return nullptr;
  RuntimeObjectHeader* rowTag = RuntimeNewObject(ObjectDefinitionConvert(PopupRowTagClassDefinition()));
  // This back pointer takes no lock on the control; popupMenuDestructor sets it to null when the
  // control goes first.
  AsRowTag(rowTag)->control = control;
  popupAddDNR(control, rowTag);
  return rowTag;
}

void popupBindList(RuntimeObjectHeader* control, RuntimeObjectHeader* data) {
  PopupMenuObject* self = AsPopupMenu(control);
  // The new list is locked before the old one is unlocked, so binding the same list again cannot
  // free it in between.
  if (data) RuntimeLockObject(data);
  RuntimeObjectHeader* old = self->boundList;
  self->boundList = data;
  if (old) RuntimeUnlockObject(old);
  // Rows are cleared even for nil data, so binding nil leaves an empty menu.
  RuntimeComboBoxEmpty(control);
  if (!data) return;
  auto count = reinterpret_cast<CountMethod>(DataBindingMethod(data, ListDataProviderInterface(), "GetCount"));
  auto getRow = reinterpret_cast<RowMethod>(DataBindingMethod(data, ListDataProviderInterface(), "GetRow"));
  if (!count) return;
  const int32_t rows = count(data);
  for (int32_t i = 0; i < rows && getRow; ++i) {
    RuntimeObjectHeader* row = getRow(data, i);
    // A missing row is skipped, after which i runs ahead of the menu's own row numbers;
    // AddBoundRow therefore asks the menu for the index.
    if (!row) continue;
    AddBoundRow(control, row);
    RuntimeUnlockObject(row);
  }
}

TULOstring popupRowTagGetString(RuntimeObjectHeader* rowTag) {
  RuntimeObjectHeader* control = AsRowTag(rowTag)->control;
  if (!control) return nullptr;
  // The selection is read at the time of the call, so one object follows the menu from row to row.
  // Without a control or a selected row the answer is a null string.
  const int32_t index = RuntimeComboBoxSelectionGetter(control, 0);
  if (index < 0) return nullptr;
  RuntimeObjectHeader* tag = getPopupRowTag(control, index);
  TULOstring text = VariantToString(tag);
  // getPopupRowTag hands over a reference, which is dropped after the conversion.
  if (tag) RuntimeUnlockObject(tag);
  return text;
}

void popupRowTagAddDNR(RuntimeObjectHeader* rowTag, RuntimeObjectHeader* receiver) {
  ObjectListAdd(&AsRowTag(rowTag)->receivers, receiver);
}

void popupRowTagRemoveDNR(RuntimeObjectHeader* rowTag, RuntimeObjectHeader* receiver) {
  ObjectListRemove(&AsRowTag(rowTag)->receivers, receiver);
}

bool popupRowTagDataAvailable(RuntimeObjectHeader* rowTag) {
  RuntimeObjectHeader* control = AsRowTag(rowTag)->control;
  return control && popupDataAvailable(control);
}

// Runs when the menu notifies its receivers, and passes the notice on to the objects bound to this
// one.
void popupRowTagDataChanged(RuntimeObjectHeader* rowTag) { NotifyDataReceivers(AsRowTag(rowTag)->receivers); }

// Only the receiver list is cleared; the control was never locked, so there is nothing to unlock.
void popupRowTagDestructor(RuntimeObjectHeader* rowTag) { ObjectListClear(&AsRowTag(rowTag)->receivers); }

}  // namespace kq
