// The TCPSocket objects a ServerSocket keeps ready for incoming connections,
// and those it handed a connection.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct ServerSocketPool {
  // Each holds the reference its AddSocket returned, as its socket's owner lock.
  SimpleVector<RuntimeObjectHeader*> waiting;
  // Not counted.
  SimpleVector<RuntimeObjectHeader*> active;
  int32_t minimum = 1;
  int32_t connectionsLeft = 1;
  // The ServerSocket object; not counted.
  RuntimeObjectHeader* control = nullptr;
  uint8_t filledOnce = 0;
};

// A pool read from the ServerSocket's settings.
ServerSocketPool* ServerSocketPoolNew(RuntimeObjectHeader* control);
// Asks the control's socket for a fill at its next dispatch.
void ServerSocketPoolMarkFill(ServerSocketPool* pool);
// Whether the waiting list holds the minimum after one batch of AddSocket.
bool ServerSocketPoolFill(ServerSocketPool* pool);
void ServerSocketPoolAddSocket(ServerSocketPool* pool);

}  // namespace kq
