// The DataControl pane's record set: opening and counting it, the current
// row and the moves between rows, deleting and the empty new record.
#include <algorithm>

#include "database/DataControlRecord.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLChangeText.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {

// The counterpart of EditCurrent: it ends the edit state before the cursor moves or closes. Both
// do nothing without a cursor or when the pane is read-only.
void DataControl::UpdateCurrent() {
  if (Cursor() && !IsReadOnly()) cursorUpdate(mCursor);
}

void DataControl::EditCurrent() {
  if (Cursor() && !IsReadOnly()) cursorEdit(mCursor);
}

void DataControl::CloseCursor() {
  DatabaseCursorObject* cursor = mCursor;
  if (!cursor) return;
  // The member is cleared before the close, so code reached from it can't find a cursor that is
  // half closed.
  mCursor = nullptr;
  cursorClose(cursor);
  RuntimeUnlockObject(&cursor->header);
}

void DataControl::DropCursor() {
  UpdateCurrent();
  CloseCursor();
  // Zero stands for "not counted", so the next CountRows counts afresh.
  mRowCount = 0;
}

void DataControl::OpenCursor() {
  if (mCursor) {
    UpdateCurrent();
    CloseCursor();
  }
  // The old cursor is already gone here, so without a database, table name or query the pane stays
  // without one.
  if (!mDatabase || StringLength(mTableName) == 0 || StringLength(mQuery) == 0) return;
  mCursor = reinterpret_cast<DatabaseCursorObject*>(databaseSQLSelect(mDatabase, mQuery));
  // A new cursor is left in edit state, which is why ReopenAndStep calls UpdateCurrent before it
  // steps.
  EditCurrent();
}

// Returns the row index reached, which callers store as mCurrentRow. With 3 rows and 5 moves
// asked, two steps succeed and the third meets the end: the result is 2, but the cursor is past
// the end, so LandIfPastEnd must follow.
int32_t DataControl::ReopenAndStep(int32_t moves) {
  OpenCursor();
  if (!Cursor()) return 0;
  UpdateCurrent();
  int32_t made = 0;
  while (made < moves) {
    cursorMoveNext(mCursor);
    if (mCursor->eof) break;
    ++made;
  }
  return made;
}

bool DataControl::PastEnd() const { return !Cursor() || cursorEOFGetter(mCursor, 0); }

void DataControl::LandIfPastEnd() {
  if (!Cursor() || !PastEnd()) return;
  // Rows may have gone since the last count, so the cached one is dropped. With 3 rows left the
  // cursor is opened again and stepped twice, to row 2; with none it stays at 0.
  mRowCount = 0;
  const int32_t count = CountRows();
  if (!Cursor() || (!PastEnd() && mCurrentRow < count)) return;
  mCurrentRow = ReopenAndStep(std::max(count - 1, 0));
}

bool DataControl::HasCurrentRow(const char* action) {
  if (!Cursor()) return false;
  mRowCount = 0;
  // CountRows comes before PastEnd because counting can open the cursor again and so change where
  // it stands.
  if (mCurrentRow < CountRows() && !PastEnd()) return true;
  DatabaseSetRuntimeError(mDatabase, kDatabaseErrorUnwritable, std::string("Cannot ") + action + ": there is no current row");
  return false;
}

// Without a row-count entry the rows are walked once; the cursor then comes
// back to the current row, as the walk left it at the end.
int32_t DataControl::CountRows() {
  if (!Cursor()) return 0;
  // An empty result isn't cached, since 0 means unknown; it's counted again on each call.
  if (mRowCount > 0) return mRowCount;
  if (mCursor->cursor && mCursor->cursor->rowCount) {
    const int32_t count = RecordSetRecordCount(mCursor);
    if (count > 0) mRowCount = count;
    return std::max(count, 0);
  }
  UpdateCurrent();
  // A cursor past its first row is walked from the start, so that the rows
  // before it count too.
  if (mCurrentRow > 0) ReopenAndStep(0);
  if (!Cursor()) return 0;
  int32_t count = 0;
  for (; !mCursor->eof; ++count) cursorMoveNext(mCursor);
  mRowCount = count;
  ReopenAndStep(mCurrentRow);
  return count;
}

void DataControl::SetSides(bool back, bool forward) {
  // The new values are compared with the old before they are stored, so only a pair of buttons
  // that changes is redrawn.
  if (back != (mCanGoBack != 0)) {
    InvalidateButton(kFirstButton);
    InvalidateButton(kPreviousButton);
  }
  if (forward != (mCanGoForward != 0)) {
    InvalidateButton(kNextButton);
    InvalidateButton(kLastButton);
  }
  mCanGoBack = back;
  mCanGoForward = forward;
}

void DataControl::UpdateNavigability() {
  mCanGoBack = 0;
  // The record set is taken to stand on its first row, so going back is off and going forward
  // needs at least two rows.
  mCanGoForward = Cursor() && CountRows() >= 2;
  Refresh(true);
}

void DataControl::ResetPosition() {
  mCurrentRow = 0;
  mRowCount = 0;
  OpenCursor();
}

void DataControl::ShowRecord(int32_t n) {
  EditCurrent();
  const int32_t count = CountRows();
  // Row 0 is tested first because with a single row it's also the last: n = 0 and count = 1 must
  // switch off both sides.
  if (n == 0) {
    SetSides(false, count >= 2);
  } else if (n == count - 1) {
    SetSides(true, false);
  } else {
    SetSides(true, true);
  }
  if (!mOwner) return;
  DataControlLoadBoundControls(mOwner);
  // Loading the controls can run their events, so the pane must still be live before Reposition is
  // fired.
  if (Live() && mDataDelegate) mDataDelegate->Reposition(&mOwner->control.header, n);
}

// A row past the end is the last row.
void DataControl::MoveToRow(int32_t n) {
  if (n == mCurrentRow || !Cursor()) return;
  // With 10 rows, n = 50 becomes 9. The move then opens the cursor again and steps from the start,
  // whichever direction it goes.
  n = std::min(n, std::max(CountRows() - 1, 0));
  if (n == mCurrentRow) return;
  mCurrentRow = ReopenAndStep(n);
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
}

void DataControl::MoveFirst() {
  if (!Cursor() || mCurrentRow < 1) return;
  // The save comes before mCurrentRow changes, as the controls still show the row being left. Its
  // handlers may close the pane or the cursor, so both are checked before moving.
  const DataControlSave saved = SaveRecord();
  if (saved == DataControlSave::kFailed || !Live() || !Cursor()) return;
  mCurrentRow = 0;
  // The cursor's own entry is used only when nothing was saved and the engine has it. Otherwise
  // the query runs again, which also lands on the first row.
  if (saved == DataControlSave::kNothing && mCursor->cursor && mCursor->cursor->moveFirst) {
    CursorMoveFirst(mCursor);
  } else {
    OpenCursor();
  }
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
}

void DataControl::MovePrevious() {
  if (!Cursor() || mCurrentRow < 1) return;
  const DataControlSave saved = SaveRecord();
  if (saved == DataControlSave::kFailed || !Live() || !Cursor()) return;
  --mCurrentRow;
  if (saved == DataControlSave::kNothing && mCursor->cursor && mCursor->cursor->movePrevious) {
    CursorMovePrev(mCursor);
  } else {
    mCurrentRow = ReopenAndStep(mCurrentRow);
  }
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
}

void DataControl::MoveNext() {
  if (!Cursor()) return;
  const int32_t count = CountRows();
  const DataControlSave saved = SaveRecord();
  if (saved == DataControlSave::kFailed || !Live() || !Cursor()) return;
  // The save has already run, so pressing Next on the last row still stores the typed values.
  if (mCurrentRow >= count - 1) return;
  ++mCurrentRow;
  UpdateCurrent();
  cursorMoveNext(mCursor);
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
}

void DataControl::MoveLast() {
  if (!Cursor()) return;
  // An empty record set gives -1, which returns on the next line.
  const int32_t last = CountRows() - 1;
  if (last <= mCurrentRow) return;
  const DataControlSave saved = SaveRecord();
  if (saved == DataControlSave::kFailed || !Live() || !Cursor()) return;
  if (saved == DataControlSave::kNothing && mCursor->cursor && mCursor->cursor->moveLast) {
    CursorMoveLast(mCursor);
  } else {
    // The steps are counted from the current row, and the eof test stops them if the set has
    // become shorter.
    for (int32_t row = mCurrentRow; row < last && !mCursor->eof; ++row) cursorMoveNext(mCursor);
  }
  mCurrentRow = last;
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
}

// The cursor is opened again and brought to the row that takes the
// deleted one's place, as an engine leaves its cursor anywhere after a
// delete. A delete the result or the engine refuses keeps the row, the
// count and the bound controls, and fires no Delete.
void DataControl::DeleteCurrent() {
  if (!mOwner || !HasCurrentRow("delete")) return;
  if (mDataDelegate && mDataDelegate->Validate(&mOwner->control.header, kValidateDelete)) return;
  if (!Live() || !Cursor()) return;
  // The count is taken before the delete because the target row is worked out from it.
  const int32_t count = CountRows();
  cursorDeleteRecord(mCursor);
  if (mDatabase && databaseErrorCodeGetter(mDatabase, 0) != 0) return;
  mRowCount = std::max(count - 1, 0);
  // Of 5 rows, deleting row 4 leaves 4, so the target is row 3; deleting row 2 keeps 2, where the
  // next row has moved up. Deleting the only row gives -1, raised to 0.
  const int32_t target = std::max(mCurrentRow == mRowCount ? count - 2 : mCurrentRow, 0);
  mCurrentRow = ReopenAndStep(target);
  LandIfPastEnd();
  ShowRecord(mCurrentRow);
  if (Live() && mDataDelegate) mDataDelegate->Delete(&mOwner->control.header);
}

// Leaves no cursor and no way to move; the emptied controls then take the values that
// DataControlInsertRecord reads.
void DataControl::NewRecord() {
  DropCursor();
  if (mOwner) DataControlClearBound(mOwner);
  SetSides(false, false);
  Refresh(true);
}

bool DataControl::RecordLocked() {
  if (!Cursor() || CountRows() < 1) return false;
  // The lock is found by trying: the row is put in edit state and the database's error code tells
  // whether that was refused.
  EditCurrent();
  return mDatabase && databaseErrorCodeGetter(mDatabase, 0) != 0;
}

void DataControl::ReleaseFieldNames() {
  for (TULOstring name : mFieldNames) StringRelease(name);
  mFieldNames.clear();
}

void DataControl::LoadFieldNames() {
  ReleaseFieldNames();
  if (!mDatabase || StringLength(mTableName) == 0 || StringLength(mQuery) == 0) return;
  // Set before the schema is asked for, so a nil schema isn't requested again on each FieldNames
  // call.
  mFieldNamesLoaded = 1;
  auto* schema = reinterpret_cast<DatabaseCursorObject*>(databaseFieldSchema(mDatabase, mTableName));
  if (!schema) return;
  // Each name keeps its reference in mFieldNames until ReleaseFieldNames drops it.
  for (; !schema->eof; cursorMoveNext(schema)) mFieldNames.push_back(CursorColumnText(schema, 0));
  cursorClose(schema);
  RuntimeUnlockObject(&schema->header);
}

const std::vector<TULOstring>& DataControl::FieldNames() {
  if (!mFieldNamesLoaded) LoadFieldNames();
  return mFieldNames;
}

DataControlSave DataControl::SaveRecord() {
  return mOwner ? DataControlSaveRecord(mOwner) : DataControlSave::kNothing;
}

}  // namespace kq
