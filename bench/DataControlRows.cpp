// The DataControl's MoveNext with bound controls loaded against walking the
// same record set directly.
#include <memory>
#include <string>
#include <vector>

#include "BenchRow.h"
#include "controls/StaticText.h"
#include "database/DataControlPane.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseEngine.h"
#include "kernel/objects/RuntimeClass.h"
#include "text/EditField.h"
#include "ui/DataSourceBinding.h"
#include "ui/Window.h"

namespace kqbench {
namespace {

// An engine of one table held in memory, rows of a name and a city.
struct BenchTable {
  // Column order: each entry in rows lists its values in this same order, since ColumnName and
  // ColumnValue index both by the same column number.
  std::vector<std::string> names{"name", "city"};
  std::vector<std::vector<std::string>> rows;
};

// The state behind one cursor handle. It borrows the table, which has to outlive it, and row
// starts at -1, before the first row, so one MoveNext has to come before a value is read.
struct BenchCursor {
  const BenchTable* table;
  int32_t row = -1;
};

BenchCursor* CursorOf(kq::EngineHandle h) { return static_cast<BenchCursor*>(h); }

int32_t ColumnCount(kq::EngineHandle h) { return static_cast<int32_t>(CursorOf(h)->table->names.size()); }
kq::TULOstring ColumnName(kq::EngineHandle h, int32_t column) {
  return kq::StringFromLiteral(CursorOf(h)->table->names.at(static_cast<size_t>(column)).c_str());
}
int32_t RowCount(kq::EngineHandle h) { return static_cast<int32_t>(CursorOf(h)->table->rows.size()); }
// Hands out a pointer into the table's own string with its length, without copying, so the bytes
// stay valid only while the table's rows are left unchanged. Both at calls throw if the cursor
// stands before the first row or past the last.
void ColumnValue(kq::EngineHandle h, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  const std::string& value = CursorOf(h)->table->rows.at(static_cast<size_t>(CursorOf(h)->row)).at(static_cast<size_t>(column));
  *bytes = value.data();
  *type = kq::kDBText;
  *length = static_cast<uint32_t>(value.size());
}
// Returns 1 while the cursor stands on a row. The position stops at rows.size(), so further calls
// at the end are harmless: with 3 rows, row goes 0, 1, 2 with result 1, then 3 with result 0, and
// stays at 3.
uint8_t MoveNext(kq::EngineHandle h) {
  BenchCursor* cursor = CursorOf(h);
  if (cursor->row < static_cast<int32_t>(cursor->table->rows.size())) ++cursor->row;
  return cursor->row < static_cast<int32_t>(cursor->table->rows.size());
}
// Frees the BenchCursor that Select allocated; the table is left alone because the cursor only
// borrows it.
void CloseCursor(kq::EngineHandle h) { delete CursorOf(h); }

// One static record serves all cursors, as the per-cursor state travels in the handle. Callbacks
// not assigned here stay zero from the value initialisation.
kq::DatabaseCursorRecord* BenchCursorRecord() {
  static kq::DatabaseCursorRecord record = [] {
    kq::DatabaseCursorRecord made{};
    made.firstWord = 4;
    made.close = &CloseCursor;
    made.columnCount = &ColumnCount;
    made.columnName = &ColumnName;
    made.rowCount = &RowCount;
    made.columnValue = &ColumnValue;
    made.moveNext = &MoveNext;
    return made;
  }();
  return &record;
}

// The query text is ignored: any select yields a new cursor over the whole table, placed before
// its first row. Here h is the database handle, a BenchTable, while the cursor callbacks receive a
// BenchCursor.
kq::RuntimeObjectHeader* Select(kq::EngineHandle h, kq::TULOstring) {
  return kq::TULOdbCursorFromDBCursor(new BenchCursor{static_cast<BenchTable*>(h)}, BenchCursorRecord());
}

kq::DatabaseEngineRecord* BenchEngineRecord() {
  static kq::DatabaseEngineRecord record = [] {
    kq::DatabaseEngineRecord made{};
    made.firstWord = 4;
    made.sqlSelect = &Select;
    return made;
  }();
  return &record;
}

// Names are unique while cities repeat every 97 rows, so row 100 holds "Name 100" and "City 3".
std::shared_ptr<BenchTable> TableOf(int size) {
  auto table = std::make_shared<BenchTable>();
  for (int i = 0; i < size; ++i) table->rows.push_back({"Name " + std::to_string(i), "City " + std::to_string(i % 97)});
  return table;
}

kq::RuntimeObjectHeader* OpenDatabase(BenchTable* table) {
  return kq::TULOdbDatabaseFromDBDatabase(table, BenchEngineRecord());
}

// Takes the running hash and returns the new one, so calls can be nested to fold several strings
// in order.
uint64_t FoldText(kq::TULOstring text, uint64_t hash) {
  return Fold(kq::StringCStringConst(&text), kq::StringLength(text), hash);
}

// An instance as compiled code makes one, with its class's event table.
kq::RuntimeObjectHeader* NewOf(kq::ObjectDefinition* definition) {
  return kq::RuntimeNewObject(kq::ObjectDefinitionConvert(definition));
}

// The field owns its string, so the old one is released before the new one takes its place.
void SetText(kq::TULOstring* field, const char* text) {
  kq::StringRelease(*field);
  *field = kq::StringFromLiteral(text);
}

// A DataControl in the shared window with a pane-less edit field and static
// text bound to its two fields; MoveNext to the last row.
Side OursMoveNext() {
  // Builds nothing until the returned function is called with a size. The Trial's first function
  // runs the moves; its second reads the result and tears everything down.
  return [](int size) {
    auto table = TableOf(size);
    kq::RuntimeObjectHeader* database = OpenDatabase(table.get());
    kq::RuntimeObjectHeader* control = NewOf(kq::DataControlClassDefinition());
    kq::DataControlObject* self = kq::AsDataControl(control);
    self->control.windowPane = SharedBenchWindow();
    self->control.top = 10;
    self->control.left = 10;
    self->control.bottom = 30;
    self->control.right = 290;
    kq::DataControlDBSetter(control, 0, database);
    SetText(&self->tableName, "people");
    SetText(&self->sqlQuery, "select * from people");
    kq::RuntimeObjectHeader* edit = NewOf(kq::EditFieldClassDefinition());
    SetText(&kq::AsEditField(edit)->dataField, "name");
    kq::RuntimeObjectHeader* label = NewOf(kq::StaticTextClassDefinition());
    SetText(&kq::AsStaticText(label)->dataField, "city");
    kq::DataSourceAddBinding(control, edit, 0);
    kq::DataSourceAddBinding(control, label, kq::kBoundPartStaticText);
    kq::DataControlCreatePane(control);
    // The trial holds the table: the engine's cursors read it until the pane closes.
    return Trial{[control, size] {
                   // Makes size - 1 moves, because the walk starts on the first row: 5 rows take 4
                   // moves.
                   for (int i = 1; i < size; ++i) kq::DataControlMoveNext(control);
                 },
                 [table, control, self, edit, label, database] {
                   // The getter's string is released below, whereas the label's text is read in
                   // place and stays the label's. Name is folded before city from seed 1, as in
                   // TheirsWalk, so equal last rows give equal results.
                   kq::TULOstring name = kq::editTextGetter(edit, 0);
                   const uint64_t result = FoldText(kq::AsStaticText(label)->text, FoldText(name, 1));
                   kq::StringRelease(name);
                   // The pane is kept in a local so that the control's pointer can be cleared
                   // before Close runs. The objects are unlocked only afterwards.
                   kq::SubPane* pane = self->control.pane;
                   self->control.pane = nullptr;
                   pane->Close();
                   for (kq::RuntimeObjectHeader* object : {control, edit, label, database}) kq::RuntimeUnlockObject(object);
                   return result;
                 }};
  };
}

// The same query's record set walked to its last row, the two fields read at each.
Side TheirsWalk() {
  return [](int size) {
    auto table = TableOf(size);
    kq::RuntimeObjectHeader* database = OpenDatabase(table.get());
    const Text query("select * from people");
    auto* cursor = reinterpret_cast<kq::DatabaseCursorObject*>(
        kq::databaseSQLSelect(reinterpret_cast<kq::DatabaseObject*>(database), query.s));
    // Shared between the Trial's two functions, so the strings left by the walk are the ones
    // folded and released at the end.
    auto last = std::make_shared<std::pair<kq::TULOstring, kq::TULOstring>>(nullptr, nullptr);
    // The column names are made once here, outside the walk, and released with the last values.
    kq::TULOstring nameColumn = kq::StringFromLiteral("name");
    kq::TULOstring cityColumn = kq::StringFromLiteral("city");
    // Replaces the previous row's string, releasing it first; on the first call that is the
    // initial null. The field object is fetched anew for each read and unlocked once its string is
    // taken.
    auto read = [cursor](kq::TULOstring column, kq::TULOstring* into) {
      auto* field = reinterpret_cast<kq::DatabaseCursorFieldObject*>(kq::cursorGetFieldByName(cursor, column));
      kq::StringRelease(*into);
      *into = kq::cursorFieldStringValueGetter(field, 0);
      kq::RuntimeUnlockObject(&field->header);
    };
    return Trial{[size, read, cursor, last, nameColumn, cityColumn] {
                   // Reads before it moves, so it relies on the cursor standing on the first row
                   // once databaseSQLSelect has returned. The check on i skips the move after the
                   // last row.
                   for (int i = 0; i < size; ++i) {
                     read(nameColumn, &last->first);
                     read(cityColumn, &last->second);
                     if (i + 1 < size) kq::cursorMoveNext(cursor);
                   }
                 },
                 [table, database, cursor, last, nameColumn, cityColumn] {
                   const uint64_t result = FoldText(last->second, FoldText(last->first, 1));
                   for (kq::TULOstring text : {last->first, last->second, nameColumn, cityColumn}) kq::StringRelease(text);
                   // The cursor is closed before its object is unlocked, and the database goes
                   // last. The captured table keeps the borrowed rows alive throughout.
                   kq::cursorClose(cursor);
                   kq::RuntimeUnlockObject(&cursor->header);
                   kq::RuntimeUnlockObject(database);
                   return result;
                 }};
  };
}

}  // namespace

std::vector<Row> DataControlRows() {
  return {
      Row{"DataControl MoveNext through every row, an edit field and a static text bound",
          "the same record set walked with cursorMoveNext, both fields read by name at each row", 0, 12, 10000, 20,
          OursMoveNext(), TheirsWalk()},
  };
}

}  // namespace kqbench
