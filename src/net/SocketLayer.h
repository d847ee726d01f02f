// The start and end of the socket layer, and the polling of every socket
// that is listening, connecting or bound.
#pragma once

#include <cstdint>

#include "kernel/RuntimeObject.h"

namespace kq {

// Every network socket: owns one non-blocking descriptor and is polled from
// the main thread without blocking.
class SocketCore {
 public:
  // owner is the compiled object whose events the socket raises, or nil.
  explicit SocketCore(RuntimeObjectHeader* owner);
  // Leaves the list of polled sockets.
  virtual ~SocketCore();
  SocketCore(const SocketCore&) = delete;
  SocketCore& operator=(const SocketCore&) = delete;

  virtual void Poll();

  RuntimeObjectHeader* Owner() const { return mOwner; }

 private:
  RuntimeObjectHeader* mOwner;
};

// 0 once the layer is started, 100 when it cannot start.
int32_t SocketLayerInit();
// Returns 0.
int32_t SocketLayerShutdown();

// Adds the socket to, or takes it off, the list of polled sockets.
void SocketListAdd(SocketCore* socket);
void SocketListRemove(SocketCore* socket);

// Polls the listed sockets, last listed first, when the layer is started;
// with ownerlessOnly, sockets that have an owner are passed over. A socket may
// leave the list while it is polled. True when any socket was polled.
bool SocketPollAll(bool ownerlessOnly);

}  // namespace kq
