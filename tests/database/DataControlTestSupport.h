// A DataControl in an open window over a table of an engine in the test
// process, with an edit field, a static text, a check box, a pop-up menu and
// a list box bound to it, and handlers that record its events and answer as
// the test says.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/ControlsTestSupport.h"
#include "controls/PopupMenu.h"
#include "controls/StaticText.h"
#include "database/DataControlPane.h"
#include "database/DatabaseClass.h"
#include "database/FakeEngine.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "text/EditField.h"

namespace kq::test {

// The engine half gives the run-time a record of functions that read and log against an in-memory
// table, and the fixture half puts a DataControl and its bound controls over that table. Data has
// to run before the other helpers, since bound controls name it as their source and the rest read
// data_. A select hands out a copy of the rows, executed SQL is only logged, and a delete changes
// the table itself. The event handlers share Answer, which uses the process-wide EventAnswers and
// EventAction that SetUp resets.
struct TableEngine;

struct TableCursor : FakeCursor {
  // Leads DeleteRow back to the table. Select sets it; the cursors made by FieldSchema keep it
  // null.
  TableEngine* engine = nullptr;
};

// One table, "people", of text values; what the run-time sends it is logged.
struct TableEngine {
  // Column names, in the order in which each row holds its values.
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> log;  // SQL text, "select", "delete <row>"
  // Keeps each cursor handed out until the engine goes, because the run-time holds raw pointers to
  // them. The unique_ptr keeps a cursor at its address when the vector grows.
  std::vector<std::unique_ptr<TableCursor>> opened;
  int32_t failWith = 0;  // the error code of every statement from now on
  // Holds the outcome of the last Execute; a select leaves it as it was.
  int32_t errorCode = 0;
  // When false, Select hands out a record with no rowCount, for which the run-time reports a count
  // of -1.
  bool countsRows = true;
};

namespace table_engine {

inline TableEngine* E(EngineHandle h) { return static_cast<TableEngine*>(h); }
// Handles are made from a FakeCursor pointer, so the cast has to go back through FakeCursor before
// it goes down to TableCursor.
inline TableCursor* TC(EngineHandle h) { return static_cast<TableCursor*>(static_cast<FakeCursor*>(h)); }

// Erases from the table but not from the rows any open cursor copied, so the change shows only
// after another select. With Ann, Bob and Cid, row 1 logs "delete 1" and leaves Ann and Cid. A row
// out of range is logged too, but erases nothing.
inline void DeleteRow(EngineHandle h) {
  TableCursor* cursor = TC(h);
  TableEngine* engine = cursor->engine;
  engine->log.push_back("delete " + std::to_string(cursor->row));
  if (cursor->row >= 0 && cursor->row < static_cast<int32_t>(engine->rows.size())) {
    engine->rows.erase(engine->rows.begin() + cursor->row);
  }
}

// Both records are static because cursors keep their address. The second starts as a copy of the
// first, so it supports deleting as well and differs only in the missing rowCount.
inline DatabaseCursorRecord* CursorRecord(bool countsRows) {
  static DatabaseCursorRecord counting = [] {
    DatabaseCursorRecord record = FakeCursorRecord();
    record.deleteRecord = &DeleteRow;
    return record;
  }();
  static DatabaseCursorRecord walking = [] {
    DatabaseCursorRecord record = counting;
    record.rowCount = nullptr;
    return record;
  }();
  return countsRows ? &counting : &walking;
}

// Ignores the SQL text: whatever is asked, the cursor gets the whole table in its stored order,
// each value as text.
inline RuntimeObjectHeader* Select(EngineHandle h, TULOstring) {
  TableEngine* engine = E(h);
  engine->log.push_back("select");
  auto cursor = std::make_unique<TableCursor>();
  cursor->names = engine->names;
  // The origin joins table and column, as in "people!city" for the third column of the fixture's
  // table.
  for (const std::string& name : engine->names) cursor->origins.push_back("people!" + name);
  for (const auto& row : engine->rows) {
    std::vector<FakeValue> values;
    for (const std::string& value : row) values.push_back({kDBText, value});
    cursor->rows.push_back(values);
  }
  cursor->engine = engine;
  engine->opened.push_back(std::move(cursor));
  return TULOdbCursorFromDBCursor(static_cast<FakeCursor*>(engine->opened.back().get()),
                                  CursorRecord(engine->countsRows));
}

// The statement is not carried out, so a select after an UPDATE still reads the old values. Each
// call overwrites the error code, which returns to 0 once failWith is 0 again.
inline void Execute(EngineHandle h, TULOstring sql) {
  TableEngine* engine = E(h);
  engine->log.push_back(BytesOf(sql));
  engine->errorCode = engine->failWith;
}

inline int32_t ErrorCode(EngineHandle h) { return E(h)->errorCode; }

// Describes the table as a cursor with one column, "name", and one row for each table column:
// "name", "paid" and "city" for the fixture's table. Any other table name gives null.
inline RuntimeObjectHeader* FieldSchema(EngineHandle h, TULOstring table) {
  TableEngine* engine = E(h);
  if (BytesOf(table) != "people") return nullptr;
  auto schema = std::make_unique<TableCursor>();
  schema->names = {"name"};
  schema->origins = {""};
  for (const std::string& name : engine->names) schema->rows.push_back({{kDBText, name}});
  engine->opened.push_back(std::move(schema));
  return TULOdbCursorFromDBCursor(static_cast<FakeCursor*>(engine->opened.back().get()), CursorRecord(true));
}

}  // namespace table_engine

inline DatabaseEngineRecord* TableEngineRecord() {
  static DatabaseEngineRecord record = [] {
    // The braces start the entries not set below at their empty defaults instead of leaving them
    // undefined.
    DatabaseEngineRecord made{};
    made.firstWord = 4;
    made.sqlSelect = &table_engine::Select;
    made.sqlExecute = &table_engine::Execute;
    made.fieldSchema = &table_engine::FieldSchema;
    made.errorCode = &table_engine::ErrorCode;
    return made;
  }();
  return &record;
}

// What the DataControl's handlers answer, by event name; false when unset.
inline std::map<std::string, bool>& EventAnswers() {
  static std::map<std::string, bool> answers;
  return answers;
}

// Run by a handler after it records its event, when set.
inline std::function<void(RuntimeObjectHeader*)>& EventAction() {
  static std::function<void(RuntimeObjectHeader*)> action;
  return action;
}

// The answer is looked up after the action has run, so an action can still change the answer to
// its own event. An unset name is inserted as false. False is returned as 0x100, which is not
// zero, so a caller that tested the whole word would take it for true.
inline int32_t Answer(RuntimeObjectHeader* control, const std::string& what, const std::string& name) {
  WindowTrace().push_back(what);
  if (EventAction()) EventAction()(control);
  // Only the low byte counts.
  return EventAnswers()[name] ? 0x101 : 0x100;
}

inline int32_t OnMoveNext(RuntimeObjectHeader* c) { return Answer(c, "MoveNext", "MoveNext"); }
inline int32_t OnMovePrevious(RuntimeObjectHeader* c) { return Answer(c, "MovePrevious", "MovePrevious"); }
inline int32_t OnMoveFirst(RuntimeObjectHeader* c) { return Answer(c, "MoveFirst", "MoveFirst"); }
inline int32_t OnMoveLast(RuntimeObjectHeader* c) { return Answer(c, "MoveLast", "MoveLast"); }
// Events without a result pass an empty name and drop what Answer returns.
inline void OnReposition(RuntimeObjectHeader* c, int32_t index) { Answer(c, "Reposition " + std::to_string(index), ""); }
// The action number is part of the name looked up, so a test can answer true to "Validate 1" and
// leave the other actions false.
inline int32_t OnValidate(RuntimeObjectHeader* c, int32_t action) {
  return Answer(c, "Validate " + std::to_string(action), "Validate " + std::to_string(action));
}
inline int32_t OnInsert(RuntimeObjectHeader* c) { return Answer(c, "Insert", "Insert"); }
inline void OnUpdate(RuntimeObjectHeader* c) { Answer(c, "Update", ""); }
inline void OnDelete(RuntimeObjectHeader* c) { Answer(c, "Delete", ""); }

// The rows of the DataControl's own events follow RectControl's fifteen.
inline RuntimeClass* TracedDataControlClass() {
  // Static, so the subclass is built once and shared by the tests of the process.
  static RuntimeClass* const c =
      NewSubclass(DataControlClassDefinition(), "TestDataControl",
                  {{15, reinterpret_cast<void*>(&OnMoveNext)},
                   {16, reinterpret_cast<void*>(&OnMovePrevious)},
                   {17, reinterpret_cast<void*>(&OnMoveFirst)},
                   {18, reinterpret_cast<void*>(&OnMoveLast)},
                   {19, reinterpret_cast<void*>(&OnReposition)},
                   {20, reinterpret_cast<void*>(&OnValidate)},
                   {21, reinterpret_cast<void*>(&OnInsert)},
                   {22, reinterpret_cast<void*>(&OnUpdate)},
                   {23, reinterpret_cast<void*>(&OnDelete)}});
  return c;
}

class DataControlTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    InstallDataSourceServices();
    EventAnswers().clear();
    EventAction() = nullptr;
    engine_.names = {"name", "paid", "city"};
    engine_.rows = {{"Ann", "T", "Oslo"}, {"Bob", "false", "Rome"}, {"Cid", "1", "Oslo"}};
  }
  void TearDown() override {
    // Cleared before the base teardown, so an event raised while things come down cannot run a
    // lambda whose captured locals have gone.
    EventAction() = nullptr;
    StandardControlTest::TearDown();
    // The fixture's own reference goes last, so the database outlasts the base teardown.
    if (database_) RuntimeUnlockObject(database_);
  }

  // The DataControl "Data" over the table "people" of the database (taken
  // over; the test process's engine when nil), at the window's top.
  RuntimeObjectHeader* Data(const Rect& bounds = MakeRect(10, 10, 290, 30), RuntimeObjectHeader* database = nullptr) {
    data_ = Add(TracedDataControlClass(), "Data", bounds);
    // A test may call Data again after a restart; the reference from the earlier call is dropped
    // first.
    if (database_) RuntimeUnlockObject(database_);
    database_ = database ? database : TULOdbDatabaseFromDBDatabase(&engine_, TableEngineRecord());
    DataControlDBSetter(data_, 0, database_);
    SetText(&DataControlTableNameSetter, "people");
    SetText(&DataControlQuerySetter, "select * from people");
    return data_;
  }
  void SetText(void (*setter)(RuntimeObjectHeader*, int32_t, TULOstring), const std::string& text) {
    OwnedString value(MakeString(text));
    setter(data_, 0, value.s);
  }

  // Controls bound to Data, each to a field.
  RuntimeObjectHeader* Bound(RuntimeClass* c, const char* name, const char* field, int16_t top,
                             void (*source)(RuntimeObjectHeader*, int32_t, TULOstring),
                             void (*column)(RuntimeObjectHeader*, int32_t, TULOstring)) {
    // Each control is 24 high and the default tops are 30 apart: the edit field covers 40 to 64
    // and the label starts at 70. The sum is an int, hence the cast back.
    RuntimeObjectHeader* control = Add(c, name, MakeRect(10, top, 200, static_cast<int16_t>(top + 24)));
    // Has to match the name under which Data adds the DataControl.
    OwnedString data(StringFromLiteral("Data"));
    OwnedString columnName(StringFromLiteral(field));
    source(control, 0, data.s);
    column(control, 0, columnName.s);
    return control;
  }
  RuntimeObjectHeader* Edit(const char* field = "name", int16_t top = 40) {
    static RuntimeClass* const c = NewSubclass(EditFieldClassDefinition(), "DCEditField");
    return Bound(c, "Edit", field, top, &EditDataSourceSetter, &EditDataFieldSetter);
  }
  RuntimeObjectHeader* Label(const char* field = "city", int16_t top = 70) {
    static RuntimeClass* const c = NewSubclass(StaticTextClassDefinition(), "DCStaticText");
    return Bound(c, "Label", field, top, &StaticTextDataSourceSetter, &StaticTextDataFieldSetter);
  }
  RuntimeObjectHeader* Check(const char* field = "paid", int16_t top = 100) {
    static RuntimeClass* const c = NewSubclass(CheckBoxClassDefinition(), "DCCheckBox");
    return Bound(c, "Check", field, top, &CheckBoxDataSourceSetter, &CheckBoxDataFieldSetter);
  }
  RuntimeObjectHeader* Popup(const char* field = "city", int16_t top = 130) {
    static RuntimeClass* const c = NewSubclass(PopupMenuClassDefinition(), "DCPopupMenu");
    RuntimeObjectHeader* popup = Bound(c, "Popup", field, top, &PopupDataSourceSetter, &PopupDataFieldSetter);
    // Oslo, the city of the first table row, is second here, so the menu's order differs from the
    // table's.
    for (const char* city : {"Rome", "Oslo"}) {
      OwnedString row(StringFromLiteral(city));
      RuntimeComboBoxAddRow(popup, row.s);
    }
    return popup;
  }
  RuntimeObjectHeader* List(const char* field = "name", int16_t top = 160) {
    static RuntimeClass* const c = NewSubclass(ListboxClassDefinition(), "DCListbox");
    return Bound(c, "List", field, top, &ListboxDataSourceSetter, &ListboxDataFieldSetter);
  }
  // A list takes rows once its pane exists.
  void FillList(RuntimeObjectHeader* list) {
    for (const char* name : {"Ann", "Bob", "Cid"}) {
      OwnedString row(StringFromLiteral(name));
      RuntimeListAddRow(list, row.s);
    }
    // The rows arrive after the list was bound, so the bound controls are loaded once more.
    DataSourceReloadBoundControls(data_);
  }

  // Looked up on each call because the pane goes away with its window; the result is null after a
  // close.
  DataControl* Pane() const { return DataControlPaneOf(data_); }
  std::string EditText(RuntimeObjectHeader* edit) {
    OwnedString text(editTextGetter(edit, 0));
    return BytesOf(text.s);
  }
  void Type(RuntimeObjectHeader* edit, const std::string& text) {
    OwnedString value(MakeString(text));
    editTextSetter(edit, 0, value.s);
  }
  // In the order first, previous, next, last. Needs an open window, since the pane is used without
  // a check.
  std::vector<GtkStateType> States() const {
    std::vector<GtkStateType> states;
    for (DataControlButton b : {kFirstButton, kPreviousButton, kNextButton, kLastButton}) {
      states.push_back(Pane()->ButtonState(b));
    }
    return states;
  }
  // The statements that changed the table.
  std::vector<std::string> Written() const {
    std::vector<std::string> written;
    for (const std::string& line : engine_.log) {
      if (line != "select") written.push_back(line);
    }
    return written;
  }

  // The database holds this member's address; as a member it outlives TearDown, where the database
  // is released.
  TableEngine engine_;
  RuntimeObjectHeader* data_ = nullptr;
  // Holds one reference, given up by the next Data or by TearDown.
  RuntimeObjectHeader* database_ = nullptr;
};

// The two states expected from States when no button is hovered; a usable button under the pointer
// reports GTK_STATE_PRELIGHT instead.
constexpr GtkStateType kOff = GTK_STATE_INSENSITIVE;
constexpr GtkStateType kOn = GTK_STATE_NORMAL;

}  // namespace kq::test
