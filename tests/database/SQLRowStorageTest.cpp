// Row caches whose files find no room: a limit on the size of the files this
// process writes stands for a full disk (writes past it fail, as on a full
// file system, and the limit goes with the test).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseQuery.h"
#include "database/DatabaseRecord.h"
#include "database/FakeTables.h"
#include "database/ScrollableCursor.h"
#include "database/SQLSortedCursor.h"

namespace kq::test {
namespace {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &mOld);
    mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = mOld;
    limited.rlim_cur = bytes;
    mSet = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &mOld);
    std::signal(SIGXFSZ, mOldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Set() const { return mSet; }

 private:
  rlimit mOld{};
  void (*mOldHandler)(int) = nullptr;
  bool mSet = false;
};

// Rows whose texts tell their number, about 3 MB in all.
FakeCursor NumberedRows(int32_t count) {
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    rows.push_back({number + std::string(48 - number.size(), '.')});
  }
  return Table({"n"}, rows);
}

constexpr int32_t kRows = 60000;

// Under the emulator the sanitizer's allocator was seen to fail mapping its
// own memory while these tests fill the row cache under a file-size limit.
#if defined(__SANITIZE_ADDRESS__)
#define KQ_SKIP_ROW_STORAGE_UNDER_SANITIZER() \
  GTEST_SKIP() << "the sanitizer's allocator fails to map memory here under a file-size limit"
#else
#define KQ_SKIP_ROW_STORAGE_UNDER_SANITIZER() static_cast<void>(0)
#endif

// With /tmp full the result had 0 rows and no error; a little later, short
// results whose last row read empty.
TEST(SQLRowStorage, AnOrderingWhoseRowsFindNoRoomFailsWithAnError) {
  KQ_SKIP_ROW_STORAGE_UNDER_SANITIZER();
  FakeTablesDatabase tables;
  tables.tables["t"] = NumberedRows(kRows);
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  for (rlim_t limit : {rlim_t(200) << 10, rlim_t(1) << 20}) {
    for (const char* sql : {"select n from t order by n desc", "select n, count(*) from t group by n"}) {
      OwnedString text(MakeString(sql));
      RuntimeObjectHeader* result = nullptr;
      {
        FileSizeLimit full(limit);
        ASSERT_TRUE(full.Set());
        result = databaseSQLSelect(database.o, text.s);
      }
      Owned<DatabaseCursorObject> owned(result);
      EXPECT_EQ(result, nullptr) << sql << " " << limit;
      EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kSQLErrorStorage) << sql;
      OwnedString message(databaseErrorStringGetter(database.o, 0));
      EXPECT_EQ(BytesOf(message.s), "Cannot keep the rows of the result: temporary storage failed");
    }
  }
  OwnedString text(MakeString("select n from t order by n"));
  Owned<DatabaseCursorObject> room(databaseSQLSelect(database.o, text.s));
  ASSERT_NE(room.o, nullptr) << "with room the same statement runs";
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
}

// The cursor counted 9,082 rows and returned 8,191; then, counting only the
// rows it could return, passed 21,857 of 60,000 rows off as the whole result.
TEST(SQLRowStorage, AScrollableCursorThatCannotKeepEveryRowKeepsNone) {
  KQ_SKIP_ROW_STORAGE_UNDER_SANITIZER();
  FakeCursor rows = NumberedRows(kRows);
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> source(TULOdbCursorFromDBCursor(&rows, &record));
  Owned<ScrollableCursorObject> scrollable(ObjectDefinitionNewInstance(ScrollableCursorClassDefinition()));
  {
    FileSizeLimit full(rlim_t(1) << 20);
    ASSERT_TRUE(full.Set());
    scrollableCursorConstructor(scrollable.o, source.o);
  }
  EXPECT_EQ(scrollableCursorGetCount(scrollable.o), 0);
  EXPECT_EQ(scrollableCursorGetRow(scrollable.o, 1), nullptr);
}

// With a 256 kB /tmp the query counted 0 rows, with 1 MB 21,857 of 60,000,
// and ErrorCode said 0 both times.
TEST(SQLRowStorage, AQueryWhoseRowsFindNoRoomFailsWithAnError) {
  KQ_SKIP_ROW_STORAGE_UNDER_SANITIZER();
  FakeTablesDatabase tables;
  tables.tables["t"] = NumberedRows(kRows);
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  Owned<DatabaseQueryObject> query(ObjectDefinitionNewInstance(DatabaseQueryClassDefinition()));
  RuntimeLockObject(&database.o->header);
  query.o->database = database.o;
  query.o->sqlQuery = MakeString("select n from t");
  for (rlim_t limit : {rlim_t(256) << 10, rlim_t(1) << 20}) {
    {
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.Set());
      databaseQueryRunQuery(query.o);
    }
    EXPECT_EQ(query.o->result, nullptr) << limit;
    EXPECT_EQ(databaseQueryGetCount(query.o), 0) << limit;
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kSQLErrorStorage) << limit;
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    EXPECT_EQ(BytesOf(message.s), "Cannot keep the rows of the result: temporary storage failed");
  }
  databaseQueryRunQuery(query.o);
  EXPECT_EQ(databaseQueryGetCount(query.o), kRows) << "with room the same query runs";
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
}

}  // namespace
}  // namespace kq::test
