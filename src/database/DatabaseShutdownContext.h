// What closes the databases and result sets that the application leaves open
// when the program ends. Objects are tracked, not retained: each removes
// itself when it closes.
#pragma once

#include "database/DatabaseObjects.h"
#include "kernel/application/ShutdownTask.h"

namespace kq {

struct DatabaseTrackNode {
  DatabaseTrackNode* next;
  RuntimeObjectHeader* object;
};
static_assert(sizeof(DatabaseTrackNode) == 8, "track node");

class dbShutdownContext : public runShutdownTask {
 public:
  dbShutdownContext();
  // Closes the cursors first (each unlinks itself), then the databases.
  ~dbShutdownContext() override;

  dbShutdownContext* nextContext;
  DatabaseTrackNode* databases = nullptr;
  DatabaseTrackNode* cursors = nullptr;
};

// The current context, made on first use.
dbShutdownContext* DatabaseShutdownContextGet();

void DatabaseTrackDatabase(DatabaseObject* database);
void DatabaseTrackCursor(DatabaseCursorObject* cursor);
// Each removes the object from every context.
void DatabaseForgetDatabase(DatabaseObject* database);
void DatabaseForgetCursor(DatabaseCursorObject* cursor);
// Closes every tracked cursor that the database owns.
void DatabaseCloseCursorsOf(DatabaseObject* database);

}  // namespace kq
