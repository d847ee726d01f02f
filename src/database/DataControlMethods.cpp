// The DataControl's methods. Before the pane exists each does nothing; the
// moves run the pane's own moves without asking the Move events, and every
// call that may reach a handler holds the pane and the object.
#include <functional>

#include "database/DataControlHold.h"
#include "database/DataControlRecord.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

// Runs the step on the held pane; nothing without a pane.
void WithPane(RuntimeObjectHeader* control, const std::function<void(DataControl*)>& step) {
  DataControl* pane = DataControlPaneOf(control);
  if (!pane) return;
  // Lives until the step has returned, so the pane pointer stays valid in the step even when a
  // handler closes the window. It does not keep the pane live, which is why longer steps test
  // Live().
  DataControlHold hold(pane);
  step(pane);
}

// The same for the steps that change the table, which ReadOnly forbids.
void WithWritablePane(RuntimeObjectHeader* control, const std::function<void(DataControl*)>& step) {
  // A read-only control ignores the call without an error, and DataControlUpdateRecord then
  // answers false.
  if (!AsDataControl(control)->readOnly) WithPane(control, step);
}

}  // namespace

// Gives null when there is no pane or the record set is closed. Otherwise the cursor is locked
// once more for the caller, apart from the pane's own reference.
RuntimeObjectHeader* DataControlGetCursor(RuntimeObjectHeader* control) {
  DataControl* pane = DataControlPaneOf(control);
  DatabaseCursorObject* cursor = pane ? pane->Cursor() : nullptr;
  if (!cursor) return nullptr;
  RuntimeLockObject(&cursor->header);
  return &cursor->header;
}

// v counts from 0: with three fields, 0 to 2 give names, while -1 and 3 give null. Negatives are
// turned away before the cast to size_t, which would make them huge.
TULOstring DataControlGetField(RuntimeObjectHeader* control, int32_t v) {
  DataControl* pane = DataControlPaneOf(control);
  if (!pane || v < 0) return nullptr;
  const std::vector<TULOstring>& names = pane->FieldNames();
  return static_cast<size_t>(v) < names.size() ? StringShare(names[static_cast<size_t>(v)]) : nullptr;
}

int32_t DataControlFieldCount(RuntimeObjectHeader* control) {
  DataControl* pane = DataControlPaneOf(control);
  return pane ? static_cast<int32_t>(pane->FieldNames().size()) : 0;
}

void DataControlMoveNext(RuntimeObjectHeader* control) {
  WithPane(control, [](DataControl* pane) { pane->MoveNext(); });
}

void DataControlMovePrev(RuntimeObjectHeader* control) {
  WithPane(control, [](DataControl* pane) { pane->MovePrevious(); });
}

void DataControlMoveFirst(RuntimeObjectHeader* control) {
  WithPane(control, [](DataControl* pane) { pane->MoveFirst(); });
}

void DataControlMoveLast(RuntimeObjectHeader* control) {
  WithPane(control, [](DataControl* pane) { pane->MoveLast(); });
}

// Callers count rows from 1 and the pane from 0, so MoveTo 3 goes to row 2; 0 and below are
// ignored.
void DataControlMoveTo(RuntimeObjectHeader* control, int32_t v) {
  if (v >= 1) WithPane(control, [v](DataControl* pane) { pane->MoveToRow(v - 1); });
}

int32_t DataControlRowCount(RuntimeObjectHeader* control) {
  int32_t count = 0;
  WithPane(control, [&count](DataControl* pane) { count = pane->CountRows(); });
  return count;
}

// Turns the pane's row into one counted from 1, which leaves 0 free to mean no pane or no open
// record set.
int32_t DataControlRow(RuntimeObjectHeader* control) {
  DataControl* pane = DataControlPaneOf(control);
  return pane && pane->Cursor() ? pane->CurrentRow() + 1 : 0;
}

void DataControlRunQuery(RuntimeObjectHeader* control) {
  WithPane(control, [](DataControl* pane) {
    // The names and the position are renewed before the bound controls load. Live() is tested
    // twice because both resetting and loading may close the pane or lose the owner: the first
    // test guards the use of Owner(), the second the steps after loading.
    pane->LoadFieldNames();
    pane->ResetPosition();
    if (pane->Live()) DataControlLoadBoundControls(pane->Owner());
    if (!pane->Live()) return;
    pane->UpdateNavigability();
    pane->ShowRecord(0);
  });
}

void DataControlAddNewRecord(RuntimeObjectHeader* control) {
  WithWritablePane(control, [](DataControl* pane) { DataControlInsertRecord(pane->Owner()); });
}

void DataControlDeleteRecord(RuntimeObjectHeader* control) {
  WithWritablePane(control, [](DataControl* pane) { pane->DeleteCurrent(); });
}

bool DataControlUpdateRecord(RuntimeObjectHeader* control) {
  bool saved = false;
  WithWritablePane(control, [&saved](DataControl* pane) {
    // True also when Validate vetoed the save, as that counts as kSaved; kNothing and kFailed both
    // give false.
    saved = DataControlSaveRecord(pane->Owner()) == DataControlSave::kSaved;
  });
  return saved;
}

// Goes straight to the object, with no pane test or hold here and without regard to ReadOnly.
void DataControlClearBoundControls(RuntimeObjectHeader* control) { DataControlClearBound(AsDataControl(control)); }

void DataControlNewRecord(RuntimeObjectHeader* control) {
  WithWritablePane(control, [](DataControl* pane) { pane->NewRecord(); });
}

}  // namespace kq
