// The start and end of the socket layer, and the polling of every socket
// that is listening, connecting or bound.
#pragma once

#include <cstdint>

#include "net/SocketCore.h"

namespace kq {

// 0 once the layer is started, 100 when it cannot start.
int32_t SocketLayerInit();
// Returns 0.
int32_t SocketLayerShutdown();

// Adds the socket to (once), or takes it off, the list of polled sockets.
void SocketListAdd(SocketCore* socket);
void SocketListRemove(SocketCore* socket);

// The listed sockets, in list order, for callers that look them over.
uint32_t SocketListCount();
SocketCore* SocketListAt(uint32_t index);

// Polls the listed sockets, last listed first, when the layer is started;
// with ownerlessOnly, sockets that have an owner are passed over. A socket may
// leave the list while it is polled. The main loop's pass (ownerlessOnly
// false) comes after the watches served every ready descriptor, and polls
// only the sockets with work of their own: idle ones cost nothing there.
void SocketPollAll(bool ownerlessOnly);
// Polls every listed socket, idle or not: for the polling task, which also
// runs where no watch may have served them.
void SocketPollEvery();

// While suspended, sockets hold back events meant for application objects;
// delegates still hear theirs. The calls nest.
void SocketEventsSuspend();
void SocketEventsResume();
bool SocketEventsSuspended();

}  // namespace kq
