/*
 * Carries text between the current row of a DataControl and the controls bound to it. Loading
 * reads each binding's field and puts it in the control, and the changed test compares the two
 * again. Saving writes back only the fields that differ, between cursorEdit and cursorUpdate,
 * while inserting builds a new record from all bound controls. The part code of a binding tells
 * which kind of control it is and picks the branch in each switch. The walks go over a
 * BindingSnapshot, since setters and delegate calls can run application code; after a delegate
 * call that may close the pane, Live is asked before work goes on.
 */
#include "database/DataControlRecord.h"

#include <cctype>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/PopupMenu.h"
#include "controls/StaticText.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseRecord.h"
#include "database/SQLChangeText.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxObject.h"
#include "text/EditField.h"
#include "ui/ControlAccessors.h"
#include "ui/DataSourceBinding.h"

namespace kq {
namespace {

// A string with one reference that goes at the end of the scope.
struct HeldText {
  TULOstring s;
  explicit HeldText(TULOstring taken = nullptr) : s(taken) {}
  // A copy would release the same single reference a second time, so copying is ruled out.
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;
  ~HeldText() { RuntimeUnlockString(s); }
};

// The string still belongs to the control: callers must not release it. An unknown part gives
// nullptr, which FieldOf treats as a binding without a field.
TULOstring FieldNameOf(const DataControlBinding& binding) {
  RuntimeObjectHeader* control = binding.control;
  switch (binding.part) {
    case 0:
      return AsEditField(control)->dataField;
    case kBoundPartStaticText:
      return AsStaticText(control)->dataField;
    case kBoundPartListBox:
      return AsListbox(control)->dataField;
    case kBoundPartComboBox:
      return AsPopupMenu(control)->dataField;
    case kBoundPartCheckBox:
      return AsCheckBox(control)->dataField;
    default:
      return nullptr;
  }
}

// These two words are also what CheckBoxChanged looks for in the field, so a stored check box
// value reads back as true or false.
TULOstring BooleanText(bool value) { return StringFromLiteral(value ? "true" : "false"); }

// What the control shows, with one reference.
TULOstring ControlText(const DataControlBinding& binding) {
  RuntimeObjectHeader* control = binding.control;
  switch (binding.part) {
    case 0:
      return editTextGetter(control, 0);
    case kBoundPartStaticText:
      // The text is read straight from the control's own field, so a reference is added here to
      // match the other branches, whose results the caller releases.
      return StringShare(AsStaticText(control)->text);
    case kBoundPartListBox:
      return listTextGetter(control, 0);
    case kBoundPartComboBox:
      return RuntimeComboBoxTextGetter(control, 0);
    case kBoundPartCheckBox:
      return BooleanText(checkBoxGetBoolean(control));
    default:
      return nullptr;
  }
}

TextEncodingCode TargetEncoding(DataControlObject* dataControl) {
  // Without an encoding object the result is kEncodingUnspecified, which InEncoding takes as
  // "leave the text as it is".
  return dataControl->encoding ? GetEncodingFromTEObject(dataControl->encoding) : kEncodingUnspecified;
}

// The text converted to the target encoding, with one reference.
TULOstring InEncoding(TULOstring text, TextEncodingCode target) {
  return target == kEncodingUnspecified || !text ? StringShare(text) : ConvertStringEncoding(text, target);
}

// The field of the current row for the binding, with one reference; nil
// when the row lacks it.
DatabaseCursorFieldObject* FieldOf(DataControlObject* dataControl, const DataControlBinding& binding) {
  DataControl* pane = DataControlPaneOf(&dataControl->control.header);
  DatabaseCursorObject* cursor = pane ? pane->Cursor() : nullptr;
  TULOstring name = FieldNameOf(binding);
  // A control with an empty field name isn't tied to a column, so it's treated like one whose
  // field the row lacks.
  if (!cursor || StringLength(name) == 0) return nullptr;
  return reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByName(cursor, name));
}

// The field's text in the current row, tagged with the DataControl's
// encoding when it has none; false when the row lacks the field.
bool FieldText(DataControlObject* dataControl, const DataControlBinding& binding, HeldText* text) {
  DatabaseCursorFieldObject* field = FieldOf(dataControl, binding);
  if (!field) return false;
  text->s = cursorFieldStringValueGetter(field, 0);
  // The field is given back as soon as its text is read; the text has its own reference in the
  // HeldText.
  RuntimeUnlockObject(&field->header);
  // Only the tag changes, not the bytes, and a text that already has an encoding keeps it.
  if (text->s && text->s->encoding == kEncodingUnspecified && dataControl->encoding) {
    text->s->encoding = GetEncodingFromTEObject(dataControl->encoding);
  }
  // A field that exists but has a nil text still counts as found.
  return true;
}

// The bindings as they are now, each control held: an event of a bound
// control may bind or unbind controls while the list is walked.
class BindingSnapshot {
 public:
  explicit BindingSnapshot(DataControlObject* dataControl) {
    for (DataControlBinding* binding = dataControl->bindings; binding; binding = binding->next) {
      RuntimeLockObject(binding->control);
      // The next pointer is left null because the vector holds the order. The lock taken just
      // before is matched by the unlock in the destructor, so the control outlives an unbind
      // during the walk.
      mBindings.push_back(DataControlBinding{binding->control, binding->part, nullptr});
    }
  }
  BindingSnapshot(const BindingSnapshot&) = delete;
  BindingSnapshot& operator=(const BindingSnapshot&) = delete;
  ~BindingSnapshot() {
    for (const DataControlBinding& binding : mBindings) RuntimeUnlockObject(binding.control);
  }
  const std::vector<DataControlBinding>& Bindings() const { return mBindings; }

 private:
  std::vector<DataControlBinding> mBindings;
};

// Letter case counts here, unlike in NoCaseIs: changing "abc" to "Abc" in an edit field is a
// change to save.
bool SameText(TULOstring a, TULOstring b) { return StringCompareBinary(a, b) == 0; }
bool NoCaseIs(TULOstring text, const char* word) {
  HeldText other(StringFromLiteral(word));
  return StringCompareNoCase(text, other.s) == 0;
}

// The first row whose text equals the field text in any letter case; -1 for none.
template <typename RowText>
int32_t MatchingRow(TULOstring text, int32_t count, RowText rowText) {
  // An empty field text selects nothing, even when the list has an empty row.
  if (StringLength(text) == 0) return -1;
  for (int32_t row = 0; row < count; ++row) {
    // The row's text is released at the end of each pass, also when the match returns from inside
    // the loop.
    HeldText candidate(rowText(row));
    if (StringCompareNoCase(candidate.s, text) == 0) return row;
  }
  return -1;
}

void LoadEditField(RuntimeObjectHeader* control, TULOstring text, bool locked) {
  // The setter is called only when the read-only state really differs, and before the new text
  // goes in.
  if ((AsEditField(control)->readOnly != 0) != locked) editReadOnlySetter(control, 0, locked);
  editTextSetter(control, 0, text);
}

void LoadListBox(RuntimeObjectHeader* control, TULOstring text, bool locked) {
  // A list box is locked by disabling it, where an edit field is made read-only.
  controlEnabledSetter(control, 0, !locked);
  // Only the first column, cell 0, is compared. Without a match row is -1, the same value
  // DataControlClearBound uses to clear the selection.
  const int32_t row = MatchingRow(text, listCountGetter(control, 0),
                                  [control](int32_t r) { return listGetCell(control, r, 0); });
  listSelectionSetter(control, 0, row);
}

void LoadComboBox(RuntimeObjectHeader* control, TULOstring text, bool locked) {
  controlEnabledSetter(control, 0, !locked);
  const int32_t row = MatchingRow(text, RuntimeComboBoxCountGetter(control, 0),
                                  [control](int32_t r) { return RuntimeComboBoxGetRow(control, r); });
  RuntimeComboBoxSelectionSetter(control, 0, row);
}

void LoadCheckBox(RuntimeObjectHeader* control, TULOstring text, bool locked) {
  controlEnabledSetter(control, 0, !locked);
  checkBoxValueSetter(control, 0, DataControlTextChecks(text));
}

void LoadBinding(const DataControlBinding& binding, TULOstring text, bool locked) {
  switch (binding.part) {
    case 0:
      return LoadEditField(binding.control, text, locked);
    // The locked flag has no use here: a static text isn't typed into.
    case kBoundPartStaticText:
      return staticCaptionSetter(binding.control, 0, text);
    case kBoundPartListBox:
      return LoadListBox(binding.control, text, locked);
    case kBoundPartComboBox:
      return LoadComboBox(binding.control, text, locked);
    case kBoundPartCheckBox:
      return LoadCheckBox(binding.control, text, locked);
    default:
      return;
  }
}

// A check box changes its field only across true and false.
bool CheckBoxChanged(const DataControlBinding& binding, TULOstring fieldText) {
  const bool checked = checkBoxGetBoolean(binding.control);
  // With field text "TRUE" and the box cleared the second test reports a change. With "1" or an
  // empty text neither test can match, so the field is left alone whatever the box shows.
  return (checked && NoCaseIs(fieldText, "false")) || (!checked && NoCaseIs(fieldText, "true"));
}

bool BindingChanged(DataControlObject* dataControl, const DataControlBinding& binding) {
  HeldText fieldText;
  // A field the row lacks can't be written, so it doesn't count as a change and doesn't set off a
  // save by itself.
  if (!FieldText(dataControl, binding, &fieldText)) return false;
  if (binding.part == kBoundPartCheckBox) return CheckBoxChanged(binding, fieldText.s);
  HeldText shown(ControlText(binding));
  return !SameText(shown.s, fieldText.s);
}

void StoreBinding(DataControlObject* dataControl, const DataControlBinding& binding, TextEncodingCode target) {
  HeldText fieldText;
  if (!FieldText(dataControl, binding, &fieldText)) return;
  HeldText shown(ControlText(binding));
  // Both tests work on the text as shown, before any conversion, and an unchanged field is skipped
  // so that only differing columns are set. They are the same tests as in BindingChanged and must
  // stay in step with it.
  if (binding.part == kBoundPartCheckBox ? !CheckBoxChanged(binding, fieldText.s) : SameText(shown.s, fieldText.s)) {
    return;
  }
  // FieldText has already given back its field, so it's looked up again for writing and unlocked
  // after the setter.
  DatabaseCursorFieldObject* field = FieldOf(dataControl, binding);
  HeldText stored(InEncoding(shown.s, target));
  cursorFieldStringValueSetter(field, 0, stored.s);
  RuntimeUnlockObject(&field->header);
}

bool EngineFailed(DatabaseObject* database) { return databaseErrorCodeGetter(database, 0) != 0; }

}  // namespace

// Besides the two words only leading digits count: "-0" and "000" are false, "007" is true at the
// 7, "12abc" is true at the 1, and "0.5" is false because the scan stops at the point.
bool DataControlTextChecks(TULOstring text) {
  const uint32_t length = StringLength(text);
  if (length == 0) return false;
  if (NoCaseIs(text, "true") || NoCaseIs(text, "t")) return true;
  const char* bytes = StringCStringConst(&text);
  // A sign is stepped over, so a lone "-" leaves no digits and gives false.
  uint32_t at = bytes[0] == '-' || bytes[0] == '+' ? 1 : 0;
  // std::isdigit is undefined for negative values other than EOF, hence the cast for bytes above
  // 127 where char is signed.
  for (; at < length && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at) {
    if (bytes[at] != '0') return true;
  }
  return false;
}

void DataControlLoadBoundControls(DataControlObject* dataControl) {
  DataControl* pane = DataControlPaneOf(&dataControl->control.header);
  // Without a cursor the controls keep what they show; emptying them is left to
  // DataControlClearBound.
  if (!pane || !pane->Cursor()) return;
  // RecordLocked may count the rows and open the cursor again, so it's asked once, before any
  // field is read, and not at all when the DataControl is read-only.
  const bool locked = dataControl->readOnly || pane->RecordLocked();
  BindingSnapshot snapshot(dataControl);
  for (const DataControlBinding& binding : snapshot.Bindings()) {
    HeldText text;
    // The result is ignored on purpose of the load: when the row lacks the field, text stays nil
    // and the control is emptied instead of keeping the previous row's value.
    FieldText(dataControl, binding, &text);
    LoadBinding(binding, text.s, locked);
  }
}

bool DataControlRecordChanged(DataControlObject* dataControl) {
  BindingSnapshot snapshot(dataControl);
  for (const DataControlBinding& binding : snapshot.Bindings()) {
    // One difference is enough, so the walk ends at the first.
    if (BindingChanged(dataControl, binding)) return true;
  }
  return false;
}

// An engine error keeps the bound controls as they are and fires no Update.
DataControlSave DataControlSaveRecord(DataControlObject* dataControl) {
  RuntimeObjectHeader* self = &dataControl->control.header;
  DataControl* pane = DataControlPaneOf(self);
  // kNothing tells the moves that the record set is untouched, which lets them use the cursor's
  // own move entries instead of running the query again. The comparison comes last as it reads
  // each bound field.
  if (!pane || !pane->Cursor() || dataControl->readOnly || !DataControlRecordChanged(dataControl)) {
    return DataControlSave::kNothing;
  }
  // HasCurrentRow also sets the error on the database. kFailed makes the move that asked for the
  // save stay where it is.
  if (!pane->HasCurrentRow("update")) return DataControlSave::kFailed;
  // A true answer from Validate skips the write, and the kSaved result lets the move go on.
  if (dataControl->delegate && dataControl->delegate->Validate(self, kValidateUpdate)) return DataControlSave::kSaved;
  // Validate runs application code that may close the pane or its cursor, so both are asked again
  // before the cursor is used.
  if (!pane->Live() || !pane->Cursor()) return DataControlSave::kFailed;
  const TextEncodingCode target = TargetEncoding(dataControl);
  DatabaseCursorObject* cursor = pane->Cursor();
  // The row must be in edit state before StoreBinding sets its fields, and cursorUpdate then hands
  // them to the engine together.
  cursorEdit(cursor);
  BindingSnapshot snapshot(dataControl);
  for (const DataControlBinding& binding : snapshot.Bindings()) StoreBinding(dataControl, binding, target);
  cursorUpdate(cursor);
  if (EngineFailed(pane->Database())) {
    // The row reads as the engine has it, so the typed values stay a change.
    CursorDropChanges(cursor);
    return DataControlSave::kFailed;
  }
  // The commit comes only after the error test, and before Update, so the handler runs once the
  // commit has been requested.
  if (dataControl->commit) databaseCommit(pane->Database());
  if (dataControl->delegate) dataControl->delegate->Update(self);
  return DataControlSave::kSaved;
}

// An engine error keeps what the user typed and fires no Insert.
void DataControlInsertRecord(DataControlObject* dataControl) {
  RuntimeObjectHeader* self = &dataControl->control.header;
  DataControl* pane = DataControlPaneOf(self);
  if (!pane || dataControl->readOnly) return;
  if (dataControl->delegate && dataControl->delegate->Validate(self, kValidateInsert)) return;
  if (!pane->Live()) return;
  // The cursor is dropped only after Validate has let the insert through, so a refused insert
  // leaves the record set open.
  pane->DropCursor();
  const TextEncodingCode target = TargetEncoding(dataControl);
  auto* record = reinterpret_cast<DatabaseRecordObject*>(ObjectDefinitionNewInstance(DatabaseRecordClassDefinition()));
  BindingSnapshot snapshot(dataControl);
  for (const DataControlBinding& binding : snapshot.Bindings()) {
    HeldText shown(ControlText(binding));
    // The check box words "true" and "false" go in as they are; other texts are converted to the
    // target encoding. Unlike a save, each bound control adds its column, changed or not.
    HeldText value(binding.part == kBoundPartCheckBox ? StringShare(shown.s) : InEncoding(shown.s, target));
    setDatabaseRecordColumn(record, FieldNameOf(binding), value.s);
  }
  databaseInsertRecord(dataControl->database, dataControl->tableName, record);
  // The record is released before the error test, so both ways out free it.
  RuntimeUnlockObject(&record->header);
  if (EngineFailed(dataControl->database)) return;
  // A true answer from Insert keeps the values in the controls, for instance to enter a similar
  // row next. Without a delegate they are cleared. The handler may also have closed the pane,
  // hence the Live test.
  const bool keep = dataControl->delegate && dataControl->delegate->Insert(self);
  if (!keep && pane->Live()) DataControlClearBound(dataControl);
}

// Texts become nil, selections -1 and check boxes unchecked. The read-only and enabled states stay
// as the last load left them.
void DataControlClearBound(DataControlObject* dataControl) {
  BindingSnapshot snapshot(dataControl);
  for (const DataControlBinding& binding : snapshot.Bindings()) {
    RuntimeObjectHeader* control = binding.control;
    switch (binding.part) {
      case 0:
        editTextSetter(control, 0, nullptr);
        break;
      case kBoundPartStaticText:
        staticCaptionSetter(control, 0, nullptr);
        break;
      case kBoundPartListBox:
        listSelectionSetter(control, 0, -1);
        break;
      case kBoundPartComboBox:
        RuntimeComboBoxSelectionSetter(control, 0, -1);
        break;
      case kBoundPartCheckBox:
        checkBoxValueSetter(control, 0, false);
        break;
      default:
        break;
    }
  }
}

}  // namespace kq
