#include "debugger/DebuggerSocketConnectionPosix.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "debugger/DebuggerWireMessage.h"

namespace kq {
namespace {

// The system errors that mean the other side went away (0: it closed in
// order); every other error closes the socket without telling the delegates.
bool MeansConnectionLost(int systemError) {
  return systemError == 0 || systemError == EPIPE || systemError == ENETRESET || systemError == ECONNABORTED ||
         systemError == ECONNRESET;
}

bool ShouldRetry(int systemError) { return systemError == EINTR; }

bool WouldBlock(int systemError) { return systemError == EAGAIN || systemError == EWOULDBLOCK; }

bool IsWritable(int descriptor) {
  pollfd entry{descriptor, POLLOUT, 0};
  return poll(&entry, 1, 0) == 1;
}

}  // namespace

DebuggerSocketConnectionPosix::~DebuggerSocketConnectionPosix() { Close(); }

void DebuggerSocketConnectionPosix::SendLine(const std::string& line) {
  Write(line + kDebuggerLineTerminator);
}

void DebuggerSocketConnectionPosix::SendMessage(const std::string& tag, const std::string& arguments) {
  Write(FormatDebuggerMessage(tag, arguments));
}

void DebuggerSocketConnectionPosix::Close() {
  ResignAssertDelegate();
  if (mDescriptor >= 0) close(mDescriptor);
  mDescriptor = -1;
  mConnected = false;
  mOutgoing.clear();
}

void DebuggerSocketConnectionPosix::Connect() {
  Close();
  mDescriptor = StartConnect();
  if (mDescriptor < 0) Fail(errno);
}

void DebuggerSocketConnectionPosix::Poll() {
  if (mDescriptor >= 0 && !mConnected) FinishConnect();
  if (mConnected) Flush();
  if (mConnected) ReadAvailable();
}

void DebuggerSocketConnectionPosix::FinishConnect() {
  if (!IsWritable(mDescriptor)) return;
  int error = 0;
  socklen_t size = sizeof error;
  getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &size);
  if (error) {
    Fail(error);
    return;
  }
  if (!PeerIsTrusted(mDescriptor)) {
    std::fputs("kqrt: the debugger front end was refused: it runs as another user\n", stderr);
    Close();
    return;
  }
  mConnected = true;
  NotifyOpened();
}

// Whatever the socket does not take now stays queued for the next poll.
void DebuggerSocketConnectionPosix::Flush() {
  while (mConnected && !mOutgoing.empty()) {
    ssize_t sent = send(mDescriptor, mOutgoing.data(), mOutgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) {
      mOutgoing.erase(0, static_cast<size_t>(sent));
    } else if (!ShouldRetry(errno)) {
      if (!WouldBlock(errno)) Fail(errno);
      return;
    }
  }
}

void DebuggerSocketConnectionPosix::ReadAvailable() {
  char buffer[4096];
  while (mConnected) {
    ssize_t received = recv(mDescriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (received > 0) {
      if (!ReceiveBytes(buffer, static_cast<size_t>(received))) DropOverlongLine();
    } else if (received == 0) {
      Fail(0);
    } else if (!ShouldRetry(errno)) {
      if (!WouldBlock(errno)) Fail(errno);
      return;
    }
  }
}

// Only a link that was up can be lost; a failed connect just closes.
void DebuggerSocketConnectionPosix::Fail(int systemError) {
  if (mConnected && MeansConnectionLost(systemError)) NotifyClosed();
  Close();
}

// The front end no longer speaks the protocol: the link ends as if lost.
void DebuggerSocketConnectionPosix::DropOverlongLine() {
  std::fprintf(stderr, "kqrt: the debugger link was closed: a line from the front end exceeded %zu bytes\n",
               kDebuggerLargestLine);
  if (mConnected) NotifyClosed();
  Close();
}

bool DebuggerSocketConnectionPosix::PeerIsTrusted(int) { return true; }

void DebuggerSocketConnectionPosix::Write(const std::string& bytes) {
  // Without a socket there is no front end to tell.
  if (mDescriptor < 0) return;
  mOutgoing += bytes;
  Flush();
}

}  // namespace kq
