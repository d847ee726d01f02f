#include "net/TCPSocketPosix.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/BoundPathsShutdown.h"
#include "net/IPv4AddressText.h"
#include "net/OutputDrainsPosix.h"
#include "net/ServerSocketPool.h"
#include "net/SocketAddressPosix.h"
#include "net/SocketErrors.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"
#include "net/SocketMemoryBounds.h"
#include "net/SocketOwnerEvents.h"
#include "net/StaleSocketFilePosix.h"
#include "net/WakeBudget.h"

namespace kq {

namespace {

constexpr int32_t kBufferSize = 1 << 20;
constexpr int32_t kSmallestBufferSize = 8192;
constexpr uint32_t kMostBytesPerSend = 65536;
// The kernel cuts a backlog to its own maximum (net.core.somaxconn): a burst
// of clients then waits there instead of having its SYNs dropped and trying
// again seconds later.
constexpr int kSystemsMostPendingConnections = 0x7fffffff;
// How long Flush sleeps in one wait for the descriptor before it polls again.
constexpr int kFlushWaitMilliseconds = 100;

uint8_t* SharedReceiveBuffer() {
  static uint8_t* buffer = new uint8_t[kBufferSize];
  return buffer;
}

// Reads land in a string of the most that one wake receives, shared by every
// socket (main thread only). A read that fills at least half of it joins the
// queue as that very string, which a ReadAll then hands over as it is: a bulk
// stream's bytes are copied once, by the system, as a plain receiver's are,
// and a queued string wastes at most as much as it holds. A shorter read is
// copied into the queue and the string takes the next one. Where no string
// can be had, reads land in the shared buffer and are copied.
class ReceiveLanding {
 public:
  static constexpr uint32_t kSize = WakeBudget::kMostBytesReceived;
  ReceiveLanding() {
    TULOstring& spare = Spare();
    if (!spare) StringAllocate(&spare, kSize);
    mBytes = spare ? StringBytes(&spare) : SharedReceiveBuffer();
  }
  uint8_t* Bytes() const { return mBytes; }
  // Queues the count bytes that landed; false when memory for them ran out.
  bool QueueInto(MemoryManager* queue, uint32_t count) {
    TULOstring& spare = Spare();
    if (!spare || count < kSize / 2) return MemoryManagerAppend(queue, mBytes, count);
    StringRecordTruncate(spare, count);
    const bool held = MemoryManagerAppendHeld(queue, spare, 0);
    StringRelease(spare);
    spare = nullptr;
    if (!held) return false;
    StringAllocate(&spare, kSize);
    mBytes = spare ? StringBytes(&spare) : SharedReceiveBuffer();
    return true;
  }

 private:
  static TULOstring& Spare() {
    static TULOstring spare = nullptr;
    return spare;
  }
  uint8_t* mBytes;
};

void ServeReadySocket(void* socket) { static_cast<TCPSocketPosix*>(socket)->ServeReadiness(); }

// Urgent data is taken inline, in its place among the other bytes: a peer's
// urgent byte is no error, and nothing after it may be lost.
bool PrepareStreamDescriptor(int32_t descriptor) {
  const SocketFunctionTable& calls = SocketFunctions();
  const int flags = calls.fcntl(descriptor, F_GETFL);
  if (flags < 0 || calls.fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  const int urgentInline = 1;
  if (calls.setsockopt(descriptor, SOL_SOCKET, SO_OOBINLINE, &urgentInline, sizeof urgentInline) != 0) return false;
  return calls.fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0;
}

// The error a failed accept leaves: these only say that this peer is gone or
// that the call was interrupted, not that the listener is broken.
bool IsPassingAcceptError(int32_t systemError) {
  return systemError == EAGAIN || systemError == EWOULDBLOCK || systemError == EINTR || systemError == ECONNABORTED;
}

// The process or the system is out of descriptors or memory for now: the
// listener is sound, and accepts again once some are freed.
bool IsExhaustedAcceptError(int32_t systemError) {
  return systemError == EMFILE || systemError == ENFILE || systemError == ENOBUFS || systemError == ENOMEM;
}

// Nil, with every byte still queued, when memory for the string ran out.
TULOstring BytesString(MemoryManager* queue, uint32_t count, bool consume) {
  TULOstring text = nullptr;
  StringAllocate(&text, count);
  if (text) MemoryManagerRead(queue, StringBytes(&text), static_cast<int32_t>(count), consume);
  return text;
}

MemoryManager* NewQueue() {
  auto* queue = static_cast<MemoryManager*>(::operator new(sizeof(MemoryManager)));
  MemoryManagerInit(queue);
  return queue;
}

void DeleteQueue(MemoryManager* queue) {
  if (!queue) return;
  MemoryManagerDestroy(queue);
  ::operator delete(queue);
}

}  // namespace

TCPSocketPosix* NewTCPSocketPosix(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate) {
  return new TCPSocketPosix(owner, delegate);
}

TCPSocketPosix::TCPSocketPosix(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate) : TCPSocket(owner, delegate) {
  TCPSocketPosix::Reset(true);
}

TCPSocketPosix::~TCPSocketPosix() {
  TCPSocketPosix::Close(true);
  StringRelease(mPath);
}

void TCPSocketPosix::SetLocalDomainPath(TULOstring path) {
  StringAssign(&mPath, &path);
  mLocalDomain = path ? 1 : 0;
}

bool TCPSocketPosix::CreateDescriptor() {
  const int domain = mLocalDomain ? AF_UNIX : AF_INET;
  mDescriptor = SocketFunctions().socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (mDescriptor < 0) {
    mDescriptor = -1;
    SetError(errno);
    return false;
  }
  SetBufferSizes(kBufferSize);
  if (!PrepareStreamDescriptor(mDescriptor)) {
    SetError(errno);
    return false;
  }
  return true;
}

void TCPSocketPosix::SetBufferSizes(int32_t size) {
  const SocketFunctionTable& calls = SocketFunctions();
  for (; size > kSmallestBufferSize; size = size / 4 * 3) {
    if (calls.setsockopt(mDescriptor, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) continue;
    calls.setsockopt(mDescriptor, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    mReceiveSize = size;
    return;
  }
}

bool TCPSocketPosix::BindLocalAddress() {
  const SocketFunctionTable& calls = SocketFunctions();
  int result;
  if (mLocalDomain) {
    sockaddr_un address;
    socklen_t size;
    const int32_t pathError = LocalDomainAddress(StringBytes(&mPath), StringLength(mPath), &address, &size);
    if (pathError != 0) {
      SetError(pathError);
      return false;
    }
    result = calls.bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), size);
    if (result != 0 && errno == EADDRINUSE && RemoveStaleSocketFile(address, size)) {
      result = calls.bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), size);
    }
    if (result == 0) {
      StringAssign(&mBoundPath, &mPath);
      BoundPathsRemoveAtExit();
    }
  } else {
    sockaddr_in address;
    if (!IPv4SocketAddress(OwnerInterfaceAddress(mOwner), mPort, &address)) {
      SetError(EINVAL);
      return false;
    }
    result = calls.bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  if (result != 0) SetError(errno);
  return result == 0;
}

void TCPSocketPosix::Listen(uint32_t port) {
  TCPSocketPosix::Reset(true);
  TCPSocket::Listen(port);
  if (!CreateDescriptor()) return;
  const int reuse = 1;
  if (SocketFunctions().setsockopt(mDescriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) {
    SetError(errno);
    return;
  }
  if (!BindLocalAddress()) return;
  mListening = 1;
  // A listener without a pool becomes its first connection: one is enough.
  const int backlog = mPool ? kSystemsMostPendingConnections : 1;
  if (SocketFunctions().listen(mDescriptor, backlog) != 0) {
    SetError(errno);
    return;
  }
  StartPoolFill();
  WatchReadiness();
}

void TCPSocketPosix::Connect(TULOstring address, uint32_t port) {
  TCPSocketPosix::Reset(true);
  BeginConnect(address, port);
  if (!CreateDescriptor()) return;
  if (mLocalDomain) {
    sockaddr_un local;
    socklen_t size;
    const int32_t pathError = LocalDomainAddress(StringBytes(&mPath), StringLength(mPath), &local, &size);
    if (pathError != 0) {
      SetError(pathError);
      return;
    }
    ConnectTo(reinterpret_cast<sockaddr*>(&local), size);
    return;
  }
  uint32_t host;
  // The resolver would read a text with a NUL inside only up to it, and
  // connect somewhere else than the address named.
  const bool hasNul = std::memchr(StringBytes(&mAddress), 0, StringLength(mAddress)) != nullptr;
  if (hasNul || !ResolveIPv4Address(StringCStringConst(&mAddress), &host)) {
    RaiseError(kSocketErrorConnect);
    return;
  }
  int32_t chosenInterface;
  if (mOwner && SocketOwners().chosenInterface(mOwner, &chosenInterface)) {
    sockaddr_in local;
    IPv4SocketAddress(OwnerInterfaceAddress(mOwner), 0, &local);
    if (SocketFunctions().bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      SetError(errno);
      return;
    }
  }
  sockaddr_in peer;
  if (!IPv4SocketAddress(host, port, &peer)) {
    SetError(EINVAL);
    return;
  }
  ConnectTo(reinterpret_cast<sockaddr*>(&peer), sizeof peer);
}

void TCPSocketPosix::ConnectTo(const sockaddr* peer, socklen_t size) {
  if (SocketFunctions().connect(mDescriptor, peer, size) == 0) {
    mConnected = 1;
    mPendingConnected = 1;
    WatchReadiness();
    DispatchEvents();
  } else if (IsWouldBlockError(errno)) {
    WatchReadiness();
  } else {
    SetError(errno);
  }
}

// A listener accepts whatever the connections hold: only a connection's
// reading pauses for a bound.
bool TCPSocketPosix::WantsToRead() {
  if (mPeerFinished || mAcceptStalled || !mReceiveQueue) return false;
  if (mListening) return true;
  return mConnected && RoomToReceive() != 0;
}

uint32_t TCPSocketPosix::RoomToReceive() {
  const uint32_t held = mReceiveQueue->mTotal;
  if (mPeerEnding) return kReceivedBytesNoLimit;
  return held < kReceiveQueueCap ? ReceivedBytesRoom(held) : 0;
}

bool TCPSocketPosix::PausedForRoom() {
  return mConnected && !mListening && !mPeerFinished && mReceiveQueue && RoomToReceive() == 0;
}

void TCPSocketPosix::ResumeReading() {
  if (mDescriptor >= 0) WatchReadiness();
}

void TCPSocketPosix::RecountInput() { ReceivedBytesRecount(&mCountedInput, BytesAvailable()); }

void TCPSocketPosix::RecountOutput() { QueuedOutputRecount(&mCountedOutput, BytesLeftToSend()); }

// A send's events that a dispatch left pending (SendComplete follows a
// delivered SendProgress) go out on the next wake: a socket that can write is
// ready at once, where nothing else might wake it for a long while.
bool TCPSocketPosix::WantsToWrite() {
  const bool sendEventsWait = (mPendingSendProgress || mPendingSendComplete) && (mDelegate || OwnerMayHear());
  return (!mConnected && !mListening) || mMoreToSend || HasPendingOutput() || (mConnected && sendEventsWait);
}

void TCPSocketPosix::WatchReadiness() {
  DescriptorWatchSet(mWatch, mDescriptor, WantsToRead(), WantsToWrite(), &ServeReadySocket, this, PausedForRoom());
}

// The main loop's poll that woke this socket already says what its
// descriptor is ready for: when that is all that is asked, a second poll of
// the same descriptor would only cost a system call. When it is less (woken
// to write, say), the system is asked: bytes that another socket of the pass
// sent since may be waiting, and are read now, not a pass later. Other polls
// (an application's, the polling task's, a pool listener's further ones) ask
// the system too. Readiness is asked of poll(), not select(): descriptors
// past 1,023 work too. False after an error.
bool TCPSocketPosix::ReadinessFromWatch(short asked, short* seen) {
  const uint16_t handed = DescriptorWatchTakeReadyConditions(mWatch);
  const auto wanted = static_cast<uint16_t>(asked & ~POLLRDHUP);
  if (handed != 0 && (handed & wanted) == wanted) {
    *seen = static_cast<short>(handed & static_cast<uint16_t>(asked | POLLERR | POLLHUP));
    return true;
  }
  pollfd ready{mDescriptor, asked, 0};
  const int count = ::poll(&ready, 1, 0);
  if (count < 0) {
    if (errno != EINTR) SetError(errno);
    return false;
  }
  *seen = count > 0 ? ready.revents : 0;
  return true;
}

void TCPSocketPosix::Poll() {
  if (mDescriptor < 0) return;
  // A stalled listener is not watched, but every poll tries it again.
  const bool wantsToRead = WantsToRead() || mAcceptStalled;
  const bool wantsToWrite = WantsToWrite();
  const bool paused = PausedForRoom();
  if (!wantsToRead && !wantsToWrite && !paused) {
    WatchReadiness();
    // A full receive queue waits for the application, which must still hear
    // of it (say, once held-back events flow again).
    if (mPendingDataAvailable) DispatchEvents();
    return;
  }
  const short asked =
      static_cast<short>((wantsToRead ? POLLIN : 0) | (wantsToWrite ? POLLOUT : 0) | (paused ? POLLRDHUP : 0));
  short seen;
  if (!ReadinessFromWatch(asked, &seen)) return;
  const bool hungUp = (seen & (POLLERR | POLLHUP)) != 0;
  if (mListening && wantsToRead && !(seen & POLLIN)) mExhaustionReported = false;
  // A paused socket that is never read again must still hear its peer end.
  if (paused && (seen & (POLLRDHUP | POLLERR | POLLHUP))) mPeerEnding = true;
  if (!mConnected && !mListening) {
    // A connect in progress ends in readiness of any kind; SO_ERROR says how.
    // After a delivered error the descriptor waits only for the error tail to
    // close it (a handler of that Error may poll): it is no new connection.
    const bool errorDelivered = (mDeliveredEvents & kSocketEventError) != 0;
    if (!errorDelivered && (seen & (POLLIN | POLLOUT | POLLERR | POLLHUP))) FinishConnect();
    return;
  }
  // A handler may destroy this socket from inside any step that delivers.
  LifeGuard guard(this);
  if ((seen & POLLIN) || (hungUp && wantsToRead) || (mPeerEnding && !mPeerFinished)) {
    if (mListening) {
      DoAccept();
    } else if (!RecvToBuffer()) {
      return;
    }
    if (guard.Destroyed()) return;
    if (mDescriptor < 0) {
      DispatchEvents();
      return;
    }
  }
  if ((seen & POLLOUT) && mConnected) {
    mMoreToSend = 0;
    SendFromBuffer();
    if (guard.Destroyed()) return;
    if (mDescriptor < 0) {
      DispatchEvents();
      return;
    }
  }
  WatchReadiness();
  DispatchEvents();
  if (guard.Destroyed() || EndIfPeerFinished() || mDescriptor < 0) return;
  WatchReadiness();
}

// Readiness reaches the socket through its watch; a stalled listener has its
// watch off, and events wait for a dispatch (held back, or raised after the
// last one).
bool TCPSocketPosix::HasWorkOfItsOwn() {
  return mAcceptStalled || mPendingConnected || mPendingDataAvailable || mPendingSendComplete || mPendingError ||
         mPendingAddSocketFill || mPendingSendProgress || (mDeliveredEvents & kSocketEventError) != 0;
}

bool TCPSocketPosix::EndIfPeerFinished() {
  if (!mPeerFinished || mDescriptor < 0 || HasPendingOutput()) return false;
  RaiseError(kSocketErrorLost);
  return true;
}

// A burst of connections waits in a pool listener's backlog, and each wake of
// the main loop walks every source it serves (one for each connection): the
// listener takes the connections waiting, as a plain poll() server does, until
// a poll takes none or the wake's time is spent (each one's Connected and
// AddSocket handlers run here, and the rest of the loop waits meanwhile).
void TCPSocketPosix::ServeReadiness() {
  if (!mListening || !mPool) {
    Poll();
    return;
  }
  LifeGuard guard(this);
  // An accept moves no bytes: only the time counts.
  for (const WakeBudget budget(0);;) {
    const int32_t connectionsLeft = mPool->connectionsLeft;
    Poll();
    if (guard.Destroyed() || !mListening || !mPool || mPool->connectionsLeft == connectionsLeft) return;
    if (budget.TimeSpent()) return;
  }
}

void TCPSocketPosix::FinishConnect() {
  const SocketFunctionTable& calls = SocketFunctions();
  int error = 0;
  socklen_t size = sizeof error;
  if (calls.getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error == 0 && !mLocalDomain) {
    sockaddr_in peer;
    socklen_t peerSize = sizeof peer;
    if (calls.getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) error = errno;
  }
  if (error != 0) {
    SetError(error);
    return;
  }
  mConnected = 1;
  mPendingConnected = 1;
  WatchReadiness();
  DispatchEvents();
}

// Reads until the socket has nothing more, within the wake's budget, the
// receive queue's cap and the socket's share of the process's bound: the peer's next bytes often arrive while the last ones
// are taken. A read that came back short found the socket empty.
bool TCPSocketPosix::RecvToBuffer() {
  ReceiveLanding landing;
  bool receivedAny = false;
  WakeBudget budget(WakeBudget::kMostBytesReceived);
  const auto wantedNow = [&] {
    return std::min({static_cast<uint32_t>(mReceiveSize), budget.BytesLeft(), RoomToReceive()});
  };
  for (uint32_t wanted; (wanted = wantedNow()) > 0;) {
    const ssize_t count = SocketFunctions().recv(mDescriptor, landing.Bytes(), wanted, 0);
    if (count == 0) {
      // A peer that only shut its sending side may still read: the reply the
      // application already wrote goes out before the connection ends, and
      // bytes that came in this wake are heard first (the end of the poll
      // ends the connection if no reply was written).
      mPeerFinished = true;
      return receivedAny || !EndIfPeerFinished();
    }
    if (count < 0) {
      if (IsWouldBlockError(errno) || errno == EINTR) return true;
      SetError(errno);
      return false;
    }
    // Bytes taken from the descriptor that cannot be held are lost: the
    // connection ends with an error rather than go on with a gap.
    const bool held = landing.QueueInto(mReceiveQueue, static_cast<uint32_t>(count));
    RecountInput();
    mPendingDataAvailable = 1;
    if (!held) {
      RaiseError(kSocketErrorNoMemory);
      return false;
    }
    receivedAny = true;
    budget.Spend(static_cast<uint32_t>(count));
    if (static_cast<uint32_t>(count) < wanted || RoomToReceive() == 0) return true;
  }
  return true;
}

// Sends while the socket takes data, within the wake's budget: one piece per
// wake would leave a bulk stream waiting on the main loop between pieces.
// MSG_NOSIGNAL: a peer that went away is an error to report, not a signal
// that ends the process. An emptied queue ends the wake before the budget is
// asked, which may read the clock.
void TCPSocketPosix::SendFromBuffer() {
  for (WakeBudget budget(WakeBudget::kMostBytesSent);;) {
    uint32_t available = 0;
    const uint8_t* bytes = mSendQueue ? MemoryManagerHeadData(mSendQueue, &available) : nullptr;
    if (!bytes || available == 0) return;
    if (budget.Spent()) break;
    const uint32_t offered = std::min(available, kMostBytesPerSend);
    const ssize_t sent = SocketFunctions().send(mDescriptor, bytes, offered, MSG_NOSIGNAL);
    if (sent < 0) {
      if (IsWouldBlockError(errno) || errno == EINTR) {
        mMoreToSend = 1;
      } else {
        SetError(errno);
      }
      return;
    }
    MemoryManagerConsume(mSendQueue, static_cast<uint32_t>(sent));
    RecountOutput();
    mPendingSendProgress = 1;
    mBytesSent += static_cast<uint32_t>(sent);
    budget.Spend(static_cast<uint32_t>(sent));
    // A short send: the socket is full until its next readiness.
    if (static_cast<uint32_t>(sent) < offered) {
      mMoreToSend = 1;
      return;
    }
  }
  mMoreToSend = 1;
}

void TCPSocketPosix::DoAccept() {
  sockaddr_in peer;
  socklen_t size = sizeof peer;
  const int32_t descriptor = SocketFunctions().accept(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &size);
  if (descriptor < 0) {
    const int32_t error = errno;
    if (IsExhaustedAcceptError(error)) {
      StallAccepts(error);
    } else if (!IsPassingAcceptError(error)) {
      SetError(error);
    } else if (IsWouldBlockError(error)) {
      mExhaustionReported = false;
    }
    return;
  }
  mAcceptStalled = false;
  // An accepted descriptor inherits neither flag: without them one large send
  // to a slow peer would stop the main loop.
  if (!PrepareStreamDescriptor(descriptor)) {
    SocketFunctions().close(descriptor);
    return;
  }
  if (!mPool) {
    DescriptorWatchRemove(mWatch);
    SocketFunctions().close(mDescriptor);
    mDescriptor = descriptor;
    mConnected = 1;
    mPendingConnected = 1;
    mListening = 0;
    WatchReadiness();
    return;
  }
  HandOver(descriptor);
}

// A listener that stays readable while accept cannot take the connection
// would wake the main loop without end: its watch stops, and the polls that
// every pass of the main loop and the polling task make try again. A pool's
// control hears of it once; an Error would close the listener.
void TCPSocketPosix::StallAccepts(int32_t systemError) {
  if (mAcceptStalled) return;
  mAcceptStalled = true;
  WatchReadiness();
  if (mExhaustionReported || !mPool || mDelegate || SocketEventsSuspended()) return;
  mExhaustionReported = true;
  // The handler may let go of the control, and with it of this socket.
  RuntimeObjectHeader* control = mPool->control;
  RuntimeLockObject(control);
  SocketOwners().serverError(control, SocketErrorFromSystemError(systemError));
  RuntimeUnlockObject(control);
}

void TCPSocketPosix::HandOver(int32_t descriptor) {
  // The first fill comes with this poll's dispatch, after the accept: a client
  // that connected before it would find nobody waiting and be refused.
  if (!mPool->filledOnce && !SocketEventsSuspended()) {
    ServerSocketPool* pool = mPool;
    LifeGuard guard(this);
    const bool reached = ServerSocketPoolFill(pool);
    // An AddSocket handler may stop this listener, or start it again: the
    // connection came to a listener that is gone.
    if (guard.Destroyed() || mPool != pool || !mListening) {
      SocketFunctions().close(descriptor);
      return;
    }
    if (reached) mPendingAddSocketFill = 0;
  }
  if (mPool->waiting.Count() == 0 || mPool->connectionsLeft == 0) {
    SocketFunctions().close(descriptor);
    return;
  }
  RuntimeObjectHeader* object = mPool->waiting.Last();
  mPool->waiting.RemoveLast();
  auto* connection = static_cast<TCPSocketPosix*>(object ? SocketOwners().socketOf(object) : nullptr);
  if (!connection) {
    SocketFunctions().close(descriptor);
    return;
  }
  mPool->active.Append(object);
  --mPool->connectionsLeft;
  mPendingAddSocketFill = 1;
  connection->AdoptConnection(descriptor, this);
}

void TCPSocketPosix::AdoptConnection(int32_t descriptor, TCPSocket* listener) {
  mListener = listener;
  mDescriptor = descriptor;
  mConnected = 1;
  mPendingConnected = 1;
  WatchReadiness();
  DispatchEvents();
}

// Output that cannot be held, for the bound of the whole process, for a count
// that BytesLeftToSend could no longer show, or for want of memory, ends the
// connection with an error: the application hears that its bytes will not
// all arrive. The bytes the system does not take at once are queued; the next
// wake delivers SendProgress when the Write came from outside a dispatch.
void TCPSocketPosix::Write(TULOstring text) {
  const uint32_t length = StringLength(text);
  if (!mSendQueue || length == 0) return;
  // Neither connected nor connecting: no descriptor, a listener, or a
  // connection whose Error is out.
  if (mDescriptor < 0 || mListening || (!mConnected && mErrorCode != 0)) {
    RefuseWrite();
    return;
  }
  if (!QueuedOutputFits(length) || length > kMostBytesLeftToSend - BytesLeftToSend()) {
    RaiseError(kSocketErrorNoMemory);
    return;
  }
  StringAddRef(&text);
  const uint32_t sent = SendAtOnce(StringBytes(&text), length);
  const bool held = sent == length || QueueUnsent(text, sent);
  StringRelease(text);
  RecountOutput();
  if (!held) {
    RaiseError(kSocketErrorNoMemory);
    return;
  }
  if (sent < length) {
    mMoreToSend = 1;
    OutputDrainsFinishAtExit();
  }
  if (mDescriptor >= 0) WatchReadiness();
}

// Bytes that no descriptor will ever send must not wait in the queue for
// good, counted against every other socket's output: the application hears
// that the socket is not connected, and BytesLeftToSend stays 0.
void TCPSocketPosix::RefuseWrite() {
  if (mRefusingWrite) return;
  mRefusingWrite = true;
  LifeGuard guard(this);
  RaiseError(kSocketErrorNotConnected);
  if (!guard.Destroyed()) mRefusingWrite = false;
}

// A long text waits as a reference to the string itself: copying megabytes
// into fresh chunks costs a page fault for every page, dear under an
// emulator, and the string cannot change while the queue shares it. A short
// one is copied beside the texts before it, which costs less than a record of
// its own. Either way the bytes count against the bounds of the output.
bool TCPSocketPosix::QueueUnsent(TULOstring text, uint32_t sent) {
  const uint32_t left = StringLength(text) - sent;
  if (left >= kShortestHeldText) return MemoryManagerAppendHeld(mSendQueue, text, sent);
  return MemoryManagerAppend(mSendQueue, StringBytes(&text) + sent, left);
}

// A connection with nothing queued hands new bytes to the system at once, as
// a plain server writes its reply: a request and its answer then take one
// wake of the main loop, not two, and what the system takes is never copied
// into the queue. A failure is left to the next poll, which meets it again:
// a Write delivers no event itself.
uint32_t TCPSocketPosix::SendAtOnce(const uint8_t* bytes, uint32_t count) {
  if (mDescriptor < 0 || !mConnected || mListening || HasPendingOutput()) return 0;
  const uint32_t offered = std::min(count, WakeBudget::kMostBytesSent);
  const ssize_t sent = SocketFunctions().send(mDescriptor, bytes, offered, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent <= 0) return 0;
  mPendingSendProgress = 1;
  mBytesSent += static_cast<uint32_t>(sent);
  return static_cast<uint32_t>(sent);
}

// What is asked in full of a queue that holds one received string is that
// string, not a copy.
void TCPSocketPosix::Read(TULOstring* result, int32_t count) {
  const uint32_t n = std::min(static_cast<uint32_t>(count), BytesAvailable());
  if (n == 0) return;
  TULOstring text = n == BytesAvailable() ? MemoryManagerTakeWholeHeld(mReceiveQueue) : nullptr;
  if (!text) text = BytesString(mReceiveQueue, n, true);
  if (!text) return;
  StringRelease(*result);
  *result = text;
  RecountInput();
  if (mDescriptor >= 0) WatchReadiness();
}

void TCPSocketPosix::ReadAll(TULOstring* result) { Read(result, -1); }

TULOstring TCPSocketPosix::Lookahead() {
  const uint32_t n = BytesAvailable();
  return n == 0 ? nullptr : BytesString(mReceiveQueue, n, false);
}

TULOstring TCPSocketPosix::RemoteAddress() {
  if (mDescriptor < 0) return nullptr;
  if (mLocalDomain) return StringFromBytes(StringBytes(&mPath), StringLength(mPath), StringEncoding(mPath));
  sockaddr_in peer;
  socklen_t size = sizeof peer;
  if (SocketFunctions().getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
    if (!(mDeliveredEvents & kSocketEventError) && errno != ENOTCONN) SetError(errno);
    return nullptr;
  }
  return IPv4AddressToString(peer.sin_addr.s_addr);
}

void TCPSocketPosix::SetError(int32_t systemError) {
  if (systemError == 0) return;
  RaiseError(SocketErrorFromSystemError(systemError));
}

uint32_t TCPSocketPosix::BytesAvailable() { return mReceiveQueue ? mReceiveQueue->mTotal : 0; }

uint32_t TCPSocketPosix::BytesLeftToSend() { return mSendQueue ? mSendQueue->mTotal : 0; }

bool TCPSocketPosix::HasPendingOutput() { return BytesLeftToSend() != 0; }

bool TCPSocketPosix::HasPendingInput() {
  if (mDescriptor < 0) return false;
  int count = 0;
  return SocketFunctions().ioctl(mDescriptor, FIONREAD, &count) == 0 && count > 0;
}

void TCPSocketPosix::Purge() {
  if (mReceiveQueue) MemoryManagerRecycleAll(mReceiveQueue);
  RecountInput();
  if (mDescriptor >= 0) WatchReadiness();
}

void TCPSocketPosix::PurgeOutput() {
  if (mSendQueue) MemoryManagerRecycleAll(mSendQueue);
  RecountOutput();
}

int32_t TCPSocketPosix::LocalPort() { return LocalPortOf(mDescriptor); }

int32_t TCPSocketPosix::Handle() { return mDescriptor; }

// A peer that reads nothing must not hold the application here for good: the
// wait ends once no byte has gone for a while, and the rest stays queued for
// the polls to come. Only an error throws the output away.
void TCPSocketPosix::Flush() {
  LifeGuard guard(this);
  Poll();
  int stalledMilliseconds = 0;
  while (!guard.Destroyed() && mErrorCode == 0 && BytesLeftToSend() != 0 && mDescriptor >= 0 &&
         stalledMilliseconds < kFlushStallMilliseconds) {
    const uint32_t left = BytesLeftToSend();
    pollfd writable{mDescriptor, POLLOUT, 0};
    ::poll(&writable, 1, kFlushWaitMilliseconds);
    Poll();
    if (guard.Destroyed()) return;
    stalledMilliseconds = BytesLeftToSend() < left ? 0 : stalledMilliseconds + kFlushWaitMilliseconds;
  }
  if (!guard.Destroyed() && mErrorCode != 0) PurgeOutput();
}

// Only a path this socket bound is its own: a connecting socket leaves the
// listener's file alone, and so does a socket that bound another path before.
void TCPSocketPosix::RemoveBoundPath() {
  if (!mBoundPath) return;
  SocketFunctions().unlink(StringCStringConst(&mBoundPath));
  StringRelease(mBoundPath);
  mBoundPath = nullptr;
}

void TCPSocketPosix::ReleaseDescriptor() {
  RemoveBoundPath();
  DescriptorWatchRemove(mWatch);
  if (mDescriptor != -1) SocketFunctions().close(mDescriptor);
  mDescriptor = -1;
}

// Output that can no longer go gives its chunks back: tens of megabytes may
// wait for a peer that reset the connection. Output of a sound connection
// goes on in the background.
void TCPSocketPosix::Close(bool final) {
  HandOverUnsentOutput();
  ReleaseDescriptor();
  if (final) {
    DestroyQueues();
  } else if (mSendQueue) {
    DeleteQueue(mSendQueue);
    mSendQueue = NewQueue();
    RecountOutput();
  }
  TCPSocket::Close(final);
}

// Only a sound connection: after an error the bytes can no longer go, and a
// connect in progress never reached a peer.
void TCPSocketPosix::HandOverUnsentOutput() {
  if (mDescriptor < 0 || !mConnected || mListening || mErrorCode != 0 || !HasPendingOutput()) return;
  RemoveBoundPath();
  DescriptorWatchRemove(mWatch);
  MemoryManager* unsent = mSendQueue;
  const uint32_t counted = mCountedOutput;
  mSendQueue = NewQueue();
  mCountedOutput = 0;
  const int32_t descriptor = mDescriptor;
  mDescriptor = -1;
  OutputDrainStart(descriptor, unsent, counted);
}

// A socket started again without a Close first must not leave its descriptor
// open and out of reach.
void TCPSocketPosix::Reset(bool full) {
  TCPSocket::Reset(full);
  ReleaseDescriptor();
  mListening = 0;
  mMoreToSend = 0;
  mPeerFinished = false;
  mPeerEnding = false;
  mAcceptStalled = false;
  mExhaustionReported = false;
  if (full) ReplaceQueues();
}

void TCPSocketPosix::ReplaceQueues() {
  DestroyQueues();
  mReceiveQueue = NewQueue();
  mSendQueue = NewQueue();
}

void TCPSocketPosix::DestroyQueues() {
  DeleteQueue(mReceiveQueue);
  DeleteQueue(mSendQueue);
  mReceiveQueue = nullptr;
  mSendQueue = nullptr;
  RecountInput();
  RecountOutput();
}

}  // namespace kq
