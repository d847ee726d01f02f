// The stream socket's platform-free half: event dispatch to a delegate or to
// the owner's compiled handlers, and the link to a ServerSocket's pool of
// waiting sockets.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "net/SocketCore.h"
#include "net/TCPSocketDelegate.h"

namespace kq {

struct ServerSocketPool;

class TCPSocket : public SocketCore {
 public:
  // Tells a caller on the stack that a handler destroyed the socket: a
  // delegate may delete its socket from inside an event, and nothing of the
  // socket may be touched after that.
  class LifeGuard {
   public:
    explicit LifeGuard(TCPSocket* socket);
    ~LifeGuard();
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;
    bool Destroyed() const { return mDestroyed; }

   private:
    friend class TCPSocket;
    TCPSocket* mSocket;
    LifeGuard* mOuter;
    bool mDestroyed = false;
  };

  TCPSocket(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate);
  ~TCPSocket() override;

  virtual void Connect(TULOstring address, uint32_t port) = 0;
  virtual void Write(TULOstring text) = 0;
  virtual void Read(TULOstring* result, int32_t count) = 0;
  virtual void ReadAll(TULOstring* result) = 0;
  // A new reference; the empty string when there is no peer.
  virtual TULOstring RemoteAddress() = 0;
  virtual void SetError(int32_t systemError) = 0;
  // A connection this listener handed over has left.
  virtual void LeavePool(TCPSocket* socket);
  virtual uint32_t BytesAvailable() = 0;
  virtual uint32_t BytesLeftToSend() = 0;
  // A new reference to every queued received byte, consuming none.
  virtual TULOstring Lookahead() = 0;

  void Listen(uint32_t port) override;
  void DispatchEvents() override;
  void Close(bool final) override;
  void Reset(bool full) override;

  TULOstring mAddress = nullptr;
  TCPSocketDelegate* mDelegate;
  uint8_t mServerListening = 0;
  ServerSocketPool* mPool = nullptr;
  TCPSocket* mListener = nullptr;

 protected:
  LifeGuard* mGuards = nullptr;
  // The last answer of the owner's SendProgress, until its SendComplete: the
  // cancel is this socket's own, and other sockets keep their output.
  bool mUserAborted = false;

  // Stores the code, already a socket error code, tells the owner and
  // delivers it at once.
  void RaiseError(int32_t code);
  // The bookkeeping every connect starts with: the owner kept alive, the
  // socket polled.
  void BeginConnect(TULOstring address, uint32_t port);
  // A pool's listener listens: its pool fills from the next dispatch on.
  void StartPoolFill();
  // Events to the owner wait while the debugger holds them back; a delegate
  // hears its own at once.
  bool OwnerMayHear() const;

 private:
  void DeliverConnected();
  void DeliverDataAvailable();
  void DeliverSendComplete();
  // False when the dispatch must stop here (a fill is already running).
  bool DeliverAddSocketFill();
  // The dispatch steps in order; false once one of them destroyed the socket.
  bool DeliverInOrder(const LifeGuard& guard);
  void DeliverSendProgress();
  void DeliverError();
  // The pool's sockets no longer point at this listener, which is going.
  void ForgetListener(const SimpleVector<RuntimeObjectHeader*>& sockets);
};

}  // namespace kq
