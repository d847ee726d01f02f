/* Opens the database that its "DBAS" resource names (the SQLite plug-in's
   "SQLiteTables" source, which the application carries), creates two tables,
   inserts 1,000 people and three pets, renames the first three people
   through an edited record set, and prints a join, an ordering and a
   grouping that the run-time's own SELECT engine answers. An edit through
   the ordering is refused with an error; WHEREs of 200,000 terms end with
   nil and an error, not a crash; a record set it closed, and then the
   closed database, answer neutrally. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
int LibcSnprintf(char* buffer, uint32_t size, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "snprintf");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* block) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

static KQObject* gDatabase;

static void Execute(const char* sql);
static void InsertPeople(void);
static void InsertPet(int32_t owner, const char* kind);
static void RenameFirstPeople(void);
static void PrintRows(const char* title, const char* sql);
static void EditOrdered(void);
static void WalkClosed(void);
static void DeepWhere(const char* title, const char* otherJoiner);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  gDatabase = RuntimeGetDatabaseFromResource(128);
  if (!gDatabase) {
    LibcPrintf("no database\n");
    return;
  }
  Execute("create table people (id integer, name text, grp integer)");
  Execute("create table pets (owner integer, kind text)");
  InsertPeople();
  InsertPet(2, "cat");
  InsertPet(1, "dog");
  InsertPet(2, "newt");
  RenameFirstPeople();
  PrintRows("join", "select people.name, pets.kind from people, pets where people.id = pets.owner");
  PrintRows("order", "select id, name from people where id > 995 or id < 3 order by name desc");
  PrintRows("group", "select grp, count(*), sum(id), min(id), max(id) from people group by grp");
  EditOrdered();
  DeepWhere("long where", " or ");
  DeepWhere("alternating where", " and ");
  WalkClosed();
  databaseClose(gDatabase);
  databaseCommit(gDatabase);
  LibcPrintf("after close: error %d\n", databaseErrorCodeGetter(gDatabase, 0));
  RuntimeUnlockObject(gDatabase);
  LibcPrintf("closed\n");
}

static void Execute(const char* sql) {
  KQString* text = StringFromCString(sql);
  databaseSQLExecute(gDatabase, text);
  RuntimeUnlockString(text);
  if (databaseErrorCodeGetter(gDatabase, 0)) LibcPrintf("error %d after %s\n", databaseErrorCodeGetter(gDatabase, 0), sql);
}

static KQObject* Select(const char* sql) {
  KQString* text = StringFromCString(sql);
  KQObject* cursor = databaseSQLSelect(gDatabase, text);
  RuntimeUnlockString(text);
  if (!cursor) {
    KQString* message = databaseErrorStringGetter(gDatabase, 0);
    LibcPrintf("no rows for %s: %d %s\n", sql, databaseErrorCodeGetter(gDatabase, 0), StringToCString(message));
    RuntimeUnlockString(message);
  }
  return cursor;
}

static void SetColumn(KQObject* record, const char* name, const char* value) {
  KQString* n = StringFromCString(name);
  KQString* v = StringFromCString(value);
  setDatabaseRecordColumn(record, n, v);
  RuntimeUnlockString(n);
  RuntimeUnlockString(v);
}

static void SetIntegerColumn(KQObject* record, const char* name, int32_t value) {
  KQString* n = StringFromCString(name);
  setDatabaseRecordIntegerColumn(record, n, value);
  RuntimeUnlockString(n);
}

static void Insert(const char* table, KQObject* record) {
  KQString* t = StringFromCString(table);
  databaseInsertRecord(gDatabase, t, record);
  RuntimeUnlockString(t);
}

/* The DatabaseRecord class as compiled code declares it. */
static KQObject* NewRecord(void) {
  static KQClass* record;
  if (!record) {
    record = RuntimeNewClass(0, 0, 0, 0, 0, 0, 0);
    record->name = StringFromCString("DatabaseRecord");
    record->instanceSize = 28;
    record->finalizer = databaseRecordDestructor;
  }
  return RuntimeNewObject(record);
}

static void InsertPeople(void) {
  Execute("begin");
  for (int32_t id = 1; id <= 1000; ++id) {
    char name[16];
    LibcSnprintf(name, sizeof name, "person%04d", id);
    KQObject* record = NewRecord();
    SetIntegerColumn(record, "id", id);
    SetColumn(record, "name", name);
    SetIntegerColumn(record, "grp", id % 3);
    Insert("people", record);
    RuntimeUnlockObject(record);
  }
  databaseCommit(gDatabase);
}

/* Pointers in initialised data are not relocated by the loader: the pets
   are inserted one call each. */
static void InsertPet(int32_t owner, const char* kind) {
  KQObject* record = NewRecord();
  SetIntegerColumn(record, "owner", owner);
  SetColumn(record, "kind", kind);
  Insert("pets", record);
  RuntimeUnlockObject(record);
}

static const char* NewName(uint32_t i) { return i == 0 ? "Ada" : i == 1 ? "Brendan" : "Chloe's"; }

static void RenameFirstPeople(void) {
  KQObject* cursor = Select("select id, name from people where id <= 3");
  for (uint32_t i = 0; cursor && !cursorEOFGetter(cursor, 0); ++i) {
    cursorEdit(cursor);
    KQObject* field = cursorGetFieldByIndex(cursor, 2);
    KQString* value = StringFromCString(NewName(i));
    cursorFieldStringValueSetter(field, 0, value);
    RuntimeUnlockString(value);
    RuntimeUnlockObject(field);
    cursorUpdate(cursor);
    cursorMoveNext(cursor);
  }
  if (cursor) RuntimeUnlockObject(cursor);
}

static void PrintRows(const char* title, const char* sql) {
  LibcPrintf("%s:\n", title);
  KQObject* cursor = Select(sql);
  if (!cursor) return;
  int32_t columns = cursorFieldCount(cursor, 0);
  for (; !cursorEOFGetter(cursor, 0); cursorMoveNext(cursor)) {
    for (int32_t column = 1; column <= columns; ++column) {
      KQObject* field = cursorGetFieldByIndex(cursor, column);
      KQString* text = cursorFieldStringValueGetter(field, 0);
      LibcPrintf("%s%s", column > 1 ? " " : "  ", StringToCString(text));
      RuntimeUnlockString(text);
      RuntimeUnlockObject(field);
    }
    LibcPrintf("\n");
  }
  cursorClose(cursor);
  RuntimeUnlockObject(cursor);
}

/* An ordered result keeps no way back to its rows: the edit is refused. */
static void EditOrdered(void) {
  KQObject* cursor = Select("select id, name from people order by id desc");
  if (!cursor) return;
  cursorEdit(cursor);
  KQObject* field = cursorGetFieldByIndex(cursor, 2);
  KQString* value = StringFromCString("lost");
  cursorFieldStringValueSetter(field, 0, value);
  RuntimeUnlockString(value);
  RuntimeUnlockObject(field);
  cursorUpdate(cursor);
  LibcPrintf("ordered edit: error %d\n", databaseErrorCodeGetter(gDatabase, 0));
  RuntimeUnlockObject(cursor);
}

/* While Not rs.EOF over a record set closed before the loop. */
static void WalkClosed(void) {
  KQObject* cursor = Select("select id, name from people");
  if (!cursor) return;
  KQObject* field = cursorGetFieldByIndex(cursor, 1);
  cursorClose(cursor);
  int32_t rows = 0;
  for (; !cursorEOFGetter(cursor, 0) && rows < 10; cursorMoveNext(cursor)) ++rows;
  KQString* text = cursorFieldStringValueGetter(field, 0);
  LibcPrintf("closed walk: %d rows, %d fields, %s\n", rows, cursorFieldCount(cursor, 0), text ? "a value" : "no value");
  RuntimeUnlockString(text);
  RuntimeUnlockObject(field);
  RuntimeUnlockObject(cursor);
}

/* 200,000 comparisons joined by OR, or by AND and OR in turn: SQLite takes
   no such tree, nor the run-time so many changes between AND and OR. */
static void DeepWhere(const char* title, const char* otherJoiner) {
  enum { kTerms = 200000, kTermSize = 24 };
  char* sql = LibcMalloc(kTerms * kTermSize + 64);
  int32_t at = LibcSnprintf(sql, 64, "select id from people where id = 0");
  for (int32_t i = 1; i < kTerms; ++i) at += LibcSnprintf(sql + at, kTermSize, "%sid = %d", i % 2 ? otherJoiner : " or ", i);
  KQString* text = StringFromCString(sql);
  LibcFree(sql);
  KQObject* cursor = databaseSQLSelect(gDatabase, text);
  RuntimeUnlockString(text);
  LibcPrintf("%s: %s, error %d\n", title, cursor ? "rows" : "nil", databaseErrorCodeGetter(gDatabase, 0));
  if (cursor) RuntimeUnlockObject(cursor);
}
