/*
 * Picks the connection type from the host text, counts references to its holder, and destroys both
 * when the count reaches zero. The last release puts the holder on a list that a single loop
 * empties, so destructors that release further holders lengthen the list instead of nesting
 * deletes. List and flag are plain shared state, so calls must not overlap between threads.
 */
#include "debugger/DebuggerConnectionHolder.h"

#include <strings.h>

#include "debugger/IPCSocketConnectionPosix.h"
#include "debugger/TCPSocketConnectionPosix.h"

namespace kq {
namespace {

constexpr char kSmartRefPath[] = "../Common/SmartRef.h";

DebuggerConnectionHolder* sDeferredDeletes = nullptr;
bool sDeletePassRunning = false;

// A connection destructor that releases another holder only queues it;
// the running pass picks it up.
void DeferredDelete(DebuggerConnectionHolder* holder) {
  // The pass takes this reference away again, so a retain made while the holder waits shows up as
  // a nonzero count.
  holder->refCount = 1;
  holder->next = sDeferredDeletes;
  sDeferredDeletes = holder;
  if (sDeletePassRunning) return;
  sDeletePassRunning = true;
  while (sDeferredDeletes) {
    DebuggerConnectionHolder* doomed = sDeferredDeletes;
    // Unlinked before the deletes, because the connection's destructor may push a new head.
    sDeferredDeletes = doomed->next;
    if (--doomed->refCount != 0) ReportFailure(kSmartRefPath, 0, "not mRefCount");
    delete doomed->connection;
    delete doomed;
  }
  sDeletePassRunning = false;
}

}  // namespace

DebuggerConnectionHolder* DebuggerConnectionCreate(const std::string& host) {
  DebuggerConnection* connection;
  if (strcasecmp(host.c_str(), kDebuggerLocalHost) == 0) {
    connection = new IPCSocketConnection();
  } else {
    connection = new TCPSocketConnection(host);
  }
  return new DebuggerConnectionHolder{connection, 1, nullptr};
}

void DebuggerConnectionHolderRetain(DebuggerConnectionHolder* holder) { ++holder->refCount; }

void DebuggerConnectionHolderRelease(DebuggerConnectionHolder* holder) {
  if (--holder->refCount < 0) ReportFailure(kSmartRefPath, 0, "mRep->mRefCount >= 0");
  if (holder->refCount != 0) return;
  if (reinterpret_cast<uintptr_t>(holder) < 0x1000) {
    ReportFailure(kSmartRefPath, 0, "(unsigned long)mRep >= 0x1000");
    return;
  }
  DeferredDelete(holder);
}

}  // namespace kq
