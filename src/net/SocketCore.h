// The root of every network socket: owns one non-blocking descriptor, is
// polled from the main thread without blocking, and turns what it finds into
// events for its owner object or, without an owner, for a delegate.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The codes kept in a socket's error code and shown as LastErrorCode; other
// system error numbers pass unchanged.
enum SocketErrorCode : int32_t {
  kSocketErrorSetup = 100,
  kSocketErrorLost = 102,
  kSocketErrorConnect = 103,
  kSocketErrorAddressInUse = 105,
  kSocketErrorNotBound = 106,
  kSocketErrorNotConnected = 107,
  kSocketErrorNoMemory = 108,
};

// Bits of the delivered-events set.
enum SocketEventBit : uint32_t {
  kSocketEventConnected = 1u << 0,
  kSocketEventError = 1u << 1,
  kSocketEventDataAvailable = 1u << 2,
  kSocketEventSendComplete = 1u << 3,
  kSocketEventAddSocketFill = 1u << 4,
  kSocketEventSendProgress = 1u << 5,
};

class SocketCore {
 public:
  // owner is the compiled object whose events the socket raises, or nil; it
  // is not counted until the socket locks it.
  explicit SocketCore(RuntimeObjectHeader* owner);
  // Leaves the polled list without touching the owner reference.
  virtual ~SocketCore();
  SocketCore(const SocketCore&) = delete;
  SocketCore& operator=(const SocketCore&) = delete;

  // Lists the socket for polling and remembers the port; an owner of the
  // class given to SocketCoreLockOwnersOfClass (or a subclass) is locked.
  virtual void Listen(uint32_t port);
  virtual void Poll();
  // Whether the socket has something to do before its descriptor's next
  // readiness report (events to deliver, a watch it cannot use): only those
  // are polled by the main loop's pass, after its watches.
  virtual bool HasWorkOfItsOwn();
  // Closes a socket whose error was delivered, and makes it reusable when
  // someone besides this socket still holds the owner.
  virtual void DispatchEvents();
  virtual bool HasPendingOutput();
  virtual bool HasPendingInput();
  virtual void Purge();
  virtual void PurgeOutput();
  virtual int32_t LocalPort();
  virtual int32_t Handle();
  // Leaves the polled list; unless final, drops the owner reference it holds.
  virtual void Close(bool final);
  virtual void Reset(bool full);

  RuntimeObjectHeader* Owner() const { return mOwner; }

  RuntimeObjectHeader* mOwner;
  uint32_t mBytesSent = 0;
  uint32_t mPort = 0;
  uint8_t mPendingConnected = 0;
  uint8_t mPendingDataAvailable = 0;
  uint8_t mPendingSendComplete = 0;
  uint8_t mPendingError = 0;
  uint8_t mPendingAddSocketFill = 0;
  uint8_t mPendingSendProgress = 0;
  int32_t mErrorCode = 0;
  uint32_t mDeliveredEvents = 0;
  uint8_t mConnected = 0;
  uint8_t mOwnerLocked = 0;

 protected:
  // Takes one reference on the owner, once.
  void LockOwner();
  // The tail of every dispatch: a socket whose error was delivered closes,
  // and is made reusable when someone besides this socket and the
  // referencesHeldHere of the caller still holds the owner.
  void CloseAfterDeliveredError(int32_t referencesHeldHere);
};

static_assert(sizeof(SocketCore) == 36, "socket core record");

// The class whose objects a listening socket keeps a reference on: the
// TCPSocket class names itself here when it is built, before any of its
// objects can exist. Nil (the start) locks none.
void SocketCoreLockOwnersOfClass(const ObjectDefinition* definition);

// Clears the state; the received-data flag only with full. The owner
// reference is not dropped: callers close first.
void SocketCoreReset(SocketCore* socket, bool full);
// The delivered-events bits since the previous call.
uint32_t SocketCoreTakeEvents(SocketCore* socket);
bool SocketCoreIsConnected(SocketCore* socket);
int32_t SocketCoreLastErrorCode(SocketCore* socket);

}  // namespace kq
