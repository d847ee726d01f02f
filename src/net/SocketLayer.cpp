#include "net/SocketLayer.h"

#include <algorithm>

#include "kernel/containers/SimpleVector.h"
#include "net/SocketFunctionTable.h"

namespace kq {

namespace {

bool gLayerStarted = false;
int32_t gEventHoldBacks = 0;

SimpleVector<SocketCore*>& SocketList() {
  // Never destroyed: sockets may leave the list from destructors that run at exit.
  static SimpleVector<SocketCore*>* sockets = new SimpleVector<SocketCore*>;
  return *sockets;
}

}  // namespace

int32_t SocketLayerInit() {
  if (gLayerStarted) return 0;
  if (!SocketFunctionTableInit()) return kSocketErrorSetup;
  gLayerStarted = true;
  return 0;
}

// Linux needs nothing undone.
int32_t SocketLayerShutdown() { return 0; }

// Listed once however often it starts: a socket that binds or connects again
// without closing first must not stay listed after it is gone.
void SocketListAdd(SocketCore* socket) {
  SimpleVector<SocketCore*>& sockets = SocketList();
  for (uint32_t i = 0; i < sockets.Count(); ++i) {
    if (sockets[i] == socket) return;
  }
  sockets.Append(socket);
}

void SocketListRemove(SocketCore* socket) {
  SimpleVector<SocketCore*>& sockets = SocketList();
  for (uint32_t i = sockets.Count(); i > 0; --i) {
    if (sockets[i - 1] == socket) {
      sockets.RemoveAt(i - 1);
      return;
    }
  }
}

uint32_t SocketListCount() { return SocketList().Count(); }

SocketCore* SocketListAt(uint32_t index) { return SocketList()[index]; }

namespace {

void PollListed(bool ownerlessOnly, bool busyOnly) {
  if (!gLayerStarted) return;
  SimpleVector<SocketCore*>& sockets = SocketList();
  // From the end, so that a socket leaving the list during its poll does not
  // move the ones still to be visited.
  for (uint32_t i = sockets.Count(); i > 0; i = std::min(i - 1, sockets.Count())) {
    SocketCore* socket = sockets[i - 1];
    if (ownerlessOnly && socket->Owner()) continue;
    if (busyOnly && !socket->HasWorkOfItsOwn()) continue;
    socket->Poll();
  }
}

}  // namespace

void SocketPollAll(bool ownerlessOnly) { PollListed(ownerlessOnly, !ownerlessOnly); }

void SocketPollEvery() { PollListed(false, false); }

void SocketEventsSuspend() { ++gEventHoldBacks; }

void SocketEventsResume() { --gEventHoldBacks; }

bool SocketEventsSuspended() { return gEventHoldBacks > 0; }

}  // namespace kq
