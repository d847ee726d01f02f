#include "net/SocketLayer.h"

#include <algorithm>

#include "kernel/SimpleVector.h"

namespace kq {

namespace {

bool gLayerStarted = false;

SimpleVector<SocketCore*>& SocketList() {
  // Never destroyed: sockets may leave the list from destructors that run at exit.
  static SimpleVector<SocketCore*>* sockets = new SimpleVector<SocketCore*>;
  return *sockets;
}

}  // namespace

SocketCore::SocketCore(RuntimeObjectHeader* owner) : mOwner(owner) { SocketLayerInit(); }

SocketCore::~SocketCore() { SocketListRemove(this); }

void SocketCore::Poll() {}

int32_t SocketLayerInit() {
  gLayerStarted = true;
  return 0;
}

// Linux needs nothing undone.
int32_t SocketLayerShutdown() { return 0; }

void SocketListAdd(SocketCore* socket) { SocketList().Append(socket); }

void SocketListRemove(SocketCore* socket) {
  SimpleVector<SocketCore*>& sockets = SocketList();
  for (uint32_t i = sockets.Count(); i > 0; --i) {
    if (sockets[i - 1] == socket) {
      sockets.RemoveAt(i - 1);
      return;
    }
  }
}

bool SocketPollAll(bool ownerlessOnly) {
  if (!gLayerStarted) return false;
  SimpleVector<SocketCore*>& sockets = SocketList();
  bool polled = false;
  for (uint32_t i = sockets.Count(); i > 0; i = std::min(i - 1, sockets.Count())) {
    SocketCore* socket = sockets[i - 1];
    if (ownerlessOnly && socket->Owner()) continue;
    socket->Poll();
    polled = true;
  }
  return polled;
}

}  // namespace kq
