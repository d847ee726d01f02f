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
  // An AddSocket handler may stop the listener, whose pool must outlive the
  // loop that fires the event: it is marked abandoned, and the fill frees it.
  uint8_t filling = 0;
  uint8_t abandoned = 0;
};

// A pool read from the ServerSocket's settings.
ServerSocketPool* ServerSocketPoolNew(RuntimeObjectHeader* control);
// Frees the pool, or, while it is being filled, leaves that to the fill. The
// waiting sockets must have been given back.
void ServerSocketPoolDelete(ServerSocketPool* pool);
// Asks the control's socket for a fill at its next dispatch.
void ServerSocketPoolMarkFill(ServerSocketPool* pool);
// Whether the waiting list holds the minimum after one batch of AddSocket;
// false, and no further AddSocket, once a handler stopped the listener (the
// pool is then freed) or when a fill is already running.
bool ServerSocketPoolFill(ServerSocketPool* pool);
// Takes the socket the AddSocket event gives, unless it is in use already.
void ServerSocketPoolAddSocket(ServerSocketPool* pool);

}  // namespace kq
