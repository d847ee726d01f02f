// The pop-up menu's and combo box's exported accessors. Before the pane
// exists the control is a plain record: rows gather in InitialValue, the
// ListIndex is only kept, and everything else answers its neutral value.
#include <cmath>

#include "controls/ControlTextStyle.h"
#include "controls/PopupMenu.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

// Null until the pane exists, so each caller has to test the result.
ComboBox* PaneOf(RuntimeObjectHeader* control) { return AsPopupMenu(control)->combo; }

// A row index the pane holds; anything else raises OutOfBoundsException.
bool RowInRange(ComboBox* pane, int32_t index) {
  // With 3 rows, 0 to 2 pass while -1 and 3 raise. The false result matters too: callers use it to
  // skip the pane call after the raise.
  if (index >= 0 && index < pane->ComboRowCount()) return true;
  RaiseOutOfBoundsException();
  return false;
}

// Writes one style byte in both places. The record is set first and without condition, so the
// value is kept when no pane exists; a live pane then gets the same value and applies its style.
// The two member pointers must name matching fields, since nothing here checks that they do.
template <typename Field>
void StoreStyleByte(RuntimeObjectHeader* control, Field PopupMenuObject::*field, uint8_t TextStyle::*styleField,
                    uint8_t value) {
  AsPopupMenu(control)->*field = value;
  if (ComboBox* pane = PaneOf(control)) {
    pane->mStyle.*styleField = value;
    pane->ComboApplyTextStyle();
  }
}

uint8_t StyleByte(RuntimeObjectHeader* control, uint8_t PopupMenuObject::*field, uint8_t TextStyle::*styleField) {
  // Once there is a pane its style is the one that counts, and the record serves only before that.
  if (ComboBox* pane = PaneOf(control)) return pane->mStyle.*styleField;
  return AsPopupMenu(control)->*field;
}

}  // namespace

int32_t RuntimeComboBoxCountGetter(RuntimeObjectHeader* control, int32_t) {
  ComboBox* pane = PaneOf(control);
  return pane ? pane->ComboRowCount() : 0;
}

int32_t RuntimeComboBoxSelectionGetter(RuntimeObjectHeader* control, int32_t) {
  ComboBox* pane = PaneOf(control);
  // An index set before the pane exists is not echoed: after setting 2 this still answers -1.
  return pane ? pane->GetListIndex() : -1;
}

void RuntimeComboBoxSelectionSetter(RuntimeObjectHeader* control, int32_t, int32_t index) {
  if (ComboBox* pane = PaneOf(control)) {
    // True asks for notification, as for a selection that is reported.
    pane->SetListIndex(index, true);
  } else {
    AsPopupMenu(control)->listIndex = index;
  }
}

TULOstring RuntimeComboBoxTextGetter(RuntimeObjectHeader* control, int32_t) {
  ComboBox* pane = PaneOf(control);
  // A null string is the empty string here.
  return pane ? pane->ComboGetText() : nullptr;
}

TULOstring RuntimeComboBoxGetString(RuntimeObjectHeader* control) { return RuntimeComboBoxTextGetter(control, 0); }

void RuntimeComboBoxTextSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  // Without a pane the text is dropped, as the record has no field for it.
  if (ComboBox* pane = PaneOf(control)) pane->ComboSetText(text);
}

TULOstring RuntimeComboBoxTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  // The caller receives a reference of its own, so the font name outlives a later change of the
  // style.
  if (ComboBox* pane = PaneOf(control)) return StringAddRef(&pane->mStyle.fontName);
  return StringAddRef(&AsPopupMenu(control)->textFont);
}

void RuntimeComboBoxTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  // Record and pane style each hold the name separately, so both are assigned.
  StringAssign(&AsPopupMenu(control)->textFont, &font);
  if (ComboBox* pane = PaneOf(control)) {
    StringAssign(&pane->mStyle.fontName, &font);
    pane->ComboApplyTextStyle();
  }
}

float RuntimeComboBoxTextSizeGetter(RuntimeObjectHeader* control, int32_t) {
  if (ComboBox* pane = PaneOf(control)) return pane->mStyle.size;
  return AsPopupMenu(control)->textSize;
}

// Whole points of 16 bits; NaN counts as 0.
void RuntimeComboBoxTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  // NaN is tested first because fmin would pass over it and return 32767. Clamping comes before
  // the conversion because a float outside the 16-bit range has no defined result there. So 12.9
  // gives 12, -12.9 gives -12 and 40000 gives 32767.
  const float whole = std::isnan(size) ? 0.0f : std::trunc(std::fmax(std::fmin(size, 32767.0f), -32768.0f));
  // Every 16-bit integer fits a float exactly, so the way back loses nothing.
  const float points = static_cast<float>(static_cast<int16_t>(whole));
  AsPopupMenu(control)->textSize = points;
  if (ComboBox* pane = PaneOf(control)) {
    pane->mStyle.size = points;
    pane->ComboApplyTextStyle();
  }
}

bool RuntimeComboBoxBoldGetter(RuntimeObjectHeader* control, int32_t) {
  // The byte turns into a bool on return, any value but 0 being true.
  return StyleByte(control, &PopupMenuObject::bold, &TextStyle::bold);
}

void RuntimeComboBoxBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  StoreStyleByte(control, &PopupMenuObject::bold, &TextStyle::bold, bold);
}

bool RuntimeComboBoxItalicGetter(RuntimeObjectHeader* control, int32_t) {
  return StyleByte(control, &PopupMenuObject::italic, &TextStyle::italic);
}

void RuntimeComboBoxItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleByte(control, &PopupMenuObject::italic, &TextStyle::italic, italic);
}

bool RuntimeComboBoxUnderlineGetter(RuntimeObjectHeader* control, int32_t) {
  return StyleByte(control, &PopupMenuObject::underline, &TextStyle::underline);
}

void RuntimeComboBoxUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleByte(control, &PopupMenuObject::underline, &TextStyle::underline, underline);
}

uint8_t RuntimeComboBoxTextUnitGetter(RuntimeObjectHeader* control, int32_t) {
  // The record calls this byte textUnit and the style calls it unit; it is returned as stored, not
  // reduced to a bool.
  return StyleByte(control, &PopupMenuObject::textUnit, &TextStyle::unit);
}

void RuntimeComboBoxTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  StoreStyleByte(control, &PopupMenuObject::textUnit, &TextStyle::unit, unit);
}

int32_t RuntimeComboBoxSelStartGetter(RuntimeObjectHeader* control, int32_t) {
  ComboBox* pane = PaneOf(control);
  return pane ? pane->ComboGetSelStart() : 0;
}

void RuntimeComboBoxSelStartSetter(RuntimeObjectHeader* control, int32_t, int32_t start) {
  if (ComboBox* pane = PaneOf(control)) pane->ComboSetSelStart(start);
}

int32_t RuntimeComboBoxSelLengthGetter(RuntimeObjectHeader* control, int32_t) {
  ComboBox* pane = PaneOf(control);
  return pane ? pane->ComboGetSelLength() : 0;
}

void RuntimeComboBoxSelLengthSetter(RuntimeObjectHeader* control, int32_t, int32_t length) {
  if (ComboBox* pane = PaneOf(control)) pane->ComboSetSelLength(length);
}

void RuntimeComboBoxAutoCompleteSetter(RuntimeObjectHeader* control, int32_t, bool on) {
  // Kept in the record as well, so that the setting is not lost when it comes before the pane.
  AsPopupMenu(control)->autoComplete = on;
  if (ComboBox* pane = PaneOf(control)) pane->SetAutoComplete(on);
}

void RuntimeComboBoxEmpty(RuntimeObjectHeader* control) {
  if (ComboBox* pane = PaneOf(control)) pane->DeleteAllRows();
}

void RuntimeComboBoxAddRow(RuntimeObjectHeader* control, TULOstring text) {
  if (ComboBox* pane = PaneOf(control)) {
    pane->AddRow(text, nullptr);
    return;
  }
  TULOstring* rows = &AsPopupMenu(control)->initialValue;
  // The separator goes between rows, not after them: adding "A" and then "B" leaves "A", a
  // carriage return and "B", with no trailing empty row.
  if (StringLength(*rows) > 0) {
    TULOstring separator = StringFromLiteral("\r");
    StringAppend(rows, separator);
    // The append does not take over the separator, so the reference made here is given back.
    StringRelease(separator);
  }
  StringAppend(rows, text);
}

// Without a pane the rows wait in InitialValue, as AddRow's do.
void RuntimeComboBoxAddRows(RuntimeObjectHeader* control, Array* texts) {
  // upperBounds holds the last index, not a count, so a negative value means an empty array.
  if (!texts || texts->dimensions != 1 || texts->upperBounds[0] < 0) return;
  using StringGetter = TULOstring (*)(Array*, int32_t);
  // The method table keeps the getter under a general type; the cast restores the signature for
  // string elements, so the array must hold strings.
  const auto get = reinterpret_cast<StringGetter>(texts->methodTable->get);
  ComboBox* pane = PaneOf(control);
  SimpleVector<TULOstring> rows;
  // The bound is inclusive: an upper bound of 2 gives three rows.
  for (int32_t i = 0; i <= texts->upperBounds[0]; ++i) {
    // Each text fetched is a reference that this function must release exactly once, by one of the
    // three paths below.
    TULOstring text = get(texts, i);
    if (!pane) {
      RuntimeComboBoxAddRow(control, text);
      StringRelease(text);
    } else if (!rows.Append(text)) {
      // A text that could not be appended is missing from rows, so the loop at the end would not
      // release it.
      StringRelease(text);
    }
  }
  // The pane gets the rows in one call, and the references are released only after it has
  // returned.
  if (pane) pane->AddRows(rows);
  for (uint32_t i = 0; i < rows.Count(); ++i) StringRelease(rows[i]);
}

void RuntimeComboBoxAddSeparator(RuntimeObjectHeader* control) {
  if (ComboBox* pane = PaneOf(control)) pane->AddSeparator();
}

void RuntimeComboBoxRemoveRow(RuntimeObjectHeader* control, int32_t index) {
  ComboBox* pane = PaneOf(control);
  // The pane is tested first, so without one the call does nothing and raises nothing, whatever
  // the index.
  if (pane && RowInRange(pane, index)) pane->RemoveRow(index);
}

// A row may be inserted at ListCount, which appends it.
void RuntimeComboBoxInsertRow(RuntimeObjectHeader* control, int32_t row, TULOstring text) {
  ComboBox* pane = PaneOf(control);
  if (!pane) return;
  // Not RowInRange, which would refuse the position just after the last row.
  if (row < 0 || row > pane->ComboRowCount()) {
    RaiseOutOfBoundsException();
    return;
  }
  pane->InsertRow(row, text, nullptr);
}

TULOstring RuntimeComboBoxGetRow(RuntimeObjectHeader* control, int32_t index) {
  ComboBox* pane = PaneOf(control);
  // Null comes back both without a pane and after the exception for a bad row has been raised.
  if (!pane || !RowInRange(pane, index)) return nullptr;
  return pane->GetRowText(index);
}

RuntimeObjectHeader* getPopupRowTag(RuntimeObjectHeader* control, int32_t index) {
  ComboBox* pane = PaneOf(control);
  if (!pane || !RowInRange(pane, index)) return nullptr;
  RuntimeObjectHeader* tag = pane->GetRowTag(index);
  // The pane keeps its own hold on the tag; this lock belongs to the caller, so the tag stays
  // alive even if the row is removed.
  if (tag) RuntimeLockObject(tag);
  return tag;
}

void setPopupRowTag(RuntimeObjectHeader* control, int32_t index, RuntimeObjectHeader* tag) {
  ComboBox* pane = PaneOf(control);
  // A null tag is passed on like any other.
  if (pane && RowInRange(pane, index)) pane->SetRowTag(index, tag);
}

TULOstring PopupDataSourceGetter(RuntimeObjectHeader* control, int32_t) {
  return StringAddRef(&AsPopupMenu(control)->dataSource);
}

void PopupDataSourceSetter(RuntimeObjectHeader* control, int32_t, TULOstring source) {
  StringAssign(&AsPopupMenu(control)->dataSource, &source);
  ComboBox* pane = PaneOf(control);
  if (!pane) return;
  // Unbinding comes before the new name is set, so the binding still carries the old name while it
  // is undone; binding again then uses the new one.
  pane->Unbind();
  DataSourceBindingSetName(&pane->mBinding, source);
  pane->Bind();
}

void PopupDataFieldSetter(RuntimeObjectHeader* control, int32_t, TULOstring field) {
  StringAssign(&AsPopupMenu(control)->dataField, &field);
  // The field is stored before this call, so the binding runs with the new value already in the
  // record.
  if (ComboBox* pane = PaneOf(control)) pane->Bind();
}

}  // namespace kq
