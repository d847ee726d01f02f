/*
 * Lists databases and cursors by context, so that destroying a context closes whatever it still
 * lists. New objects go to the current context, made on first need, while forgetting one searches
 * the whole chain of contexts, since it may be listed in another. The lists take no reference, so
 * an object has to be forgotten before it is freed.
 */
#include "database/DatabaseShutdownContext.h"

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"

namespace kq {
namespace {

dbShutdownContext* gCurrentContext = nullptr;
dbShutdownContext* gContexts = nullptr;

void Push(DatabaseTrackNode** list, RuntimeObjectHeader* object) { *list = new DatabaseTrackNode{*list, object}; }

// Walks by the link that points at each node, so the head needs no special case. An object listed
// twice loses both nodes.
void Remove(DatabaseTrackNode** list, const RuntimeObjectHeader* object) {
  for (DatabaseTrackNode** link = list; *link;) {
    DatabaseTrackNode* node = *link;
    if (node->object != object) {
      link = &node->next;
      continue;
    }
    *link = node->next;
    delete node;
  }
}

}  // namespace

dbShutdownContext::dbShutdownContext() : nextContext(gContexts) { gContexts = this; }

dbShutdownContext::~dbShutdownContext() {
  while (cursors) {
    DatabaseTrackNode* head = cursors;
    cursorClose(reinterpret_cast<DatabaseCursorObject*>(head->object));
    // A cursor without a handle does not unlink itself.
    if (cursors == head) Remove(&cursors, head->object);
  }
  // Databases come after the cursors, which may still use them. A head that remains after its
  // close is removed by hand, or the loop would not end.
  while (databases) {
    DatabaseTrackNode* head = databases;
    databaseClose(reinterpret_cast<DatabaseObject*>(head->object));
    if (databases == head) Remove(&databases, head->object);
  }
  // Otherwise the next object tracked would go into a destroyed context.
  if (gCurrentContext == this) gCurrentContext = nullptr;
  for (dbShutdownContext** link = &gContexts; *link; link = &(*link)->nextContext) {
    if (*link != this) continue;
    *link = nextContext;
    break;
  }
}

dbShutdownContext* DatabaseShutdownContextGet() {
  if (!gCurrentContext) gCurrentContext = new dbShutdownContext();
  return gCurrentContext;
}

void DatabaseTrackDatabase(DatabaseObject* database) {
  Push(&DatabaseShutdownContextGet()->databases, &database->header);
}

void DatabaseTrackCursor(DatabaseCursorObject* cursor) {
  Push(&DatabaseShutdownContextGet()->cursors, &cursor->header);
}

void DatabaseForgetDatabase(DatabaseObject* database) {
  for (dbShutdownContext* context = gContexts; context; context = context->nextContext)
    Remove(&context->databases, &database->header);
}

void DatabaseForgetCursor(DatabaseCursorObject* cursor) {
  for (dbShutdownContext* context = gContexts; context; context = context->nextContext)
    Remove(&context->cursors, &cursor->header);
}

void DatabaseCloseCursorsOf(DatabaseObject* database) {
  for (dbShutdownContext* context = gContexts; context; context = context->nextContext) {
    DatabaseTrackNode* node = context->cursors;
    while (node) {
      auto* cursor = reinterpret_cast<DatabaseCursorObject*>(node->object);
      if (cursor->database != database) {
        node = node->next;
        continue;
      }
      // Closing unlinks the node, so the walk starts over.
      cursorClose(cursor);
      // Covers a cursor that closing left in the list; without it the restarted walk would meet
      // the same cursor forever.
      DatabaseForgetCursor(cursor);
      node = context->cursors;
    }
  }
}

}  // namespace kq
