/*
 * Carries the debugger link over a local-domain socket: calls on the connection are passed to a
 * socket it owns, and the socket's events come back as notifications of the base class. Connect
 * sets the path and starts connecting, and Connected checks the peer's user before NotifyOpened
 * announces the link. Received bytes go straight to ReceiveText.
 */
#include "debugger/IPCSocketConnectionPosix.h"

#include <sys/socket.h>
#include <unistd.h>

#include "net/SocketCore.h"

namespace kq {
namespace {

// The path lies in a folder every user may write to: only a front end that
// runs as this process's own user may drive it.
bool PeerIsTrusted(int descriptor) {
  // The kernel supplies these credentials, not the peer itself. A failed call or an answer of
  // another size counts as a refusal.
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == geteuid();
}

}  // namespace

IPCSocketConnection::IPCSocketConnection(std::string path) : mSocket(new IPCSocket(this)), mPath(std::move(path)) {}

IPCSocketConnection::~IPCSocketConnection() {
  // The assert delegate role is given up first, while the socket still exists.
  ResignAssertDelegate();
  delete mSocket;
}

void IPCSocketConnection::WriteBytes(TULOstring bytes) { mSocket->Write(bytes); }

uint64_t IPCSocketConnection::UnsentByteCount() { return mSocket->BytesLeftToSend(); }

void IPCSocketConnection::DiscardUnsent() { mSocket->PurgeOutput(); }

void IPCSocketConnection::Close() {
  ResignAssertDelegate();
  mSocket->Close();
}

void IPCSocketConnection::Connect() {
  TULOstring path = StringFromBytes(mPath.data(), static_cast<uint32_t>(mPath.size()), kEncodingUTF8);
  mSocket->SetPath(path);
  StringRelease(path);
  mSocket->Connect();
}

bool IPCSocketConnection::IsConnected() { return mSocket->IsConnected(); }

int32_t IPCSocketConnection::Handle() { return mSocket->Handle(); }

void IPCSocketConnection::Connected(IPCSocket* socket) {
  if (socket != mSocket) return;
  if (!PeerIsTrusted(mSocket->Handle())) {
    ReportFrontEndOfAnotherUser();
    // A refused front end is cut off before NotifyOpened, so the link is never announced as open.
    mSocket->Close();
    return;
  }
  NotifyOpened();
}

void IPCSocketConnection::DataAvailable(IPCSocket* socket) {
  if (socket != mSocket) return;
  ReceiveText(mSocket->ReadAll());
}

void IPCSocketConnection::Error(IPCSocket* socket, int32_t code) {
  if (socket != mSocket) return;
  // Only a lost connection is announced as closed, but the socket is closed after every error.
  if (code == kSocketErrorLost) NotifyClosed();
  mSocket->Close();
}

}  // namespace kq
