// The stream socket over a non-blocking descriptor, TCP over IPv4 or
// local-domain by path, with its input and output queued in memory.
#pragma once

#include <sys/socket.h>

#include <cstdint>

#include "kernel/application/DescriptorWatch.h"
#include "net/ChunkedByteQueue.h"
#include "net/TCPSocket.h"

namespace kq {

class TCPSocketPosix : public TCPSocket {
 public:
  // Reading pauses while this much waits unread; the peer is then slowed by
  // the transport's own flow control.
  static constexpr uint32_t kReceiveQueueCap = 16u << 20;
  // The most output one socket queues: BytesLeftToSend shows it as an Integer.
  static constexpr uint32_t kMostBytesLeftToSend = 0x7fffffff;
  // The unsent rest of a Write this long waits as a reference to its string;
  // a shorter one is copied.
  static constexpr uint32_t kShortestHeldText = 16u << 10;

  TCPSocketPosix(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate);
  ~TCPSocketPosix() override;

  void Listen(uint32_t port) override;
  void Poll() override;
  bool HasWorkOfItsOwn() override;
  bool HasPendingOutput() override;
  bool HasPendingInput() override;
  void Purge() override;
  void PurgeOutput() override;
  int32_t LocalPort() override;
  int32_t Handle() override;
  void Close(bool final) override;
  void Reset(bool full) override;

  void Connect(TULOstring address, uint32_t port) override;
  void Write(TULOstring text) override;
  void Read(TULOstring* result, int32_t count) override;
  void ReadAll(TULOstring* result) override;
  TULOstring RemoteAddress() override;
  void SetError(int32_t systemError) override;
  uint32_t BytesAvailable() override;
  uint32_t BytesLeftToSend() override;
  TULOstring Lookahead() override;

  // Local-domain mode with the path (a new reference is kept), or TCP mode.
  void SetLocalDomainPath(TULOstring path);
  // A connection accepted by listener, handed to this waiting socket.
  void AdoptConnection(int32_t descriptor, TCPSocket* listener);
  // Polls until the output is sent or an error stops it, waiting for the
  // descriptor between polls; a peer that takes nothing for
  // kFlushStallMilliseconds ends the wait, and what is unsent stays queued.
  void Flush();
  static constexpr int kFlushStallMilliseconds = 5000;
  // Removes the file of the path this socket bound, if any; the descriptor
  // stays as it is. Also run at exit for the sockets still open.
  void RemoveBoundPath();
  // Serves the main loop's watch: one poll, or for a pool's listener a poll
  // for each waiting connection, up to a bound.
  void ServeReadiness();
  // Watches for input again where it paused for the process's bound.
  void ResumeReading();
  // A connection with written bytes not yet sent hands its descriptor and
  // those bytes to a drain of the run-time, which sends them after the socket
  // has let go; the socket is left without a descriptor.
  void HandOverUnsentOutput();

  int32_t mDescriptor = -1;
  int32_t mReceiveSize = 8192;
  uint8_t mLocalDomain = 0;
  TULOstring mPath = nullptr;
  MemoryManager* mReceiveQueue = nullptr;
  MemoryManager* mSendQueue = nullptr;
  uint8_t mListening = 0;
  uint8_t mMoreToSend = 0;

 private:
  bool CreateDescriptor();
  void SetBufferSizes(int32_t size);
  bool BindLocalAddress();
  void ConnectTo(const sockaddr* peer, socklen_t size);
  bool WantsToRead();
  // How many received bytes may come in: up to this socket's cap and its
  // share of the process's bound, or, once the peer has ended, all that is
  // left of it in the system (no more can come).
  uint32_t RoomToReceive();
  // Reading paused for room: the watch still waits for the peer's end.
  bool PausedForRoom();
  bool WantsToWrite();
  // What the descriptor is ready for of asked (poll()'s revents).
  bool ReadinessFromWatch(short asked, short* seen);
  // A connect in progress has ended, one way or the other.
  void FinishConnect();
  bool RecvToBuffer();
  void SendFromBuffer();
  // Queues the bytes of a Write's text from sent on; false when memory ran out.
  bool QueueUnsent(TULOstring text, uint32_t sent);
  // Sends what the system takes at once of bytes a Write brought; the count sent.
  uint32_t SendAtOnce(const uint8_t* bytes, uint32_t count);
  void DoAccept();
  void HandOver(int32_t descriptor);
  // Keeps the main loop's watch on the descriptor in step with what a poll
  // would ask of it.
  void WatchReadiness();
  // Passing conditions of accept (out of descriptors): the listener stays.
  void StallAccepts(int32_t systemError);
  // The peer sent its last byte: once the output has gone, the connection ends.
  bool EndIfPeerFinished();
  // The descriptor closed, its watch gone and the path it bound removed.
  void ReleaseDescriptor();
  void ReplaceQueues();
  void DestroyQueues();
  // Bring this socket's share of the process's counts up to date.
  void RecountInput();
  void RecountOutput();
  // A Write on a socket that is neither connected nor connecting.
  void RefuseWrite();

  // The path this socket bound, the only file it may remove; nil when none.
  TULOstring mBoundPath = nullptr;
  // The peer shut its sending side down; nothing more comes to read.
  bool mPeerFinished = false;
  // The peer ended while reading paused for room: what the system still holds
  // of it is read past the caps (no more can come), so that its end is heard.
  bool mPeerEnding = false;
  // Accept ran out of descriptors: the listener is not watched, and each poll
  // tries again, until an accept succeeds.
  bool mAcceptStalled = false;
  // The ServerSocket heard that accepts ran out. Freed descriptors let
  // accepts through one at a time while the backlog still holds connections:
  // it hears again only after its listener had nothing left waiting.
  bool mExhaustionReported = false;
  DescriptorWatch mWatch{};
  // This socket's share of the process's received bytes and queued output.
  uint32_t mCountedInput = 0;
  uint32_t mCountedOutput = 0;
  // Set while a refused Write's Error is delivered: a handler that writes
  // again is not refused once more from inside it.
  bool mRefusingWrite = false;
};

TCPSocketPosix* NewTCPSocketPosix(RuntimeObjectHeader* owner, TCPSocketDelegate* delegate);

}  // namespace kq
