/*
 * Carries the debugger link over TCP by passing the connection's calls to an owned socket and
 * handling that socket's events as its delegate. Connect starts the attempt, and Connected checks
 * who owns the front end before NotifyOpened announces the link. A refused peer, an error and a
 * Close while connected all end in Shut.
 */
#include "debugger/TCPSocketConnectionPosix.h"

#include "debugger/TCPFrontEndOwnerPosix.h"
#include "net/SocketCore.h"

namespace kq {

TCPSocketConnection::TCPSocketConnection(std::string host, int port)
    : mWire(NewTCPSocketPosix(nullptr, this)), mHost(std::move(host)), mPort(port) {}

TCPSocketConnection::~TCPSocketConnection() {
  ResignAssertDelegate();
  // With the delegate cleared, deleting the socket cannot call back into this object while it is
  // being destroyed.
  mWire->mDelegate = nullptr;
  delete mWire;
}

void TCPSocketConnection::WriteBytes(TULOstring bytes) { mWire->Write(bytes); }

uint64_t TCPSocketConnection::UnsentByteCount() { return mWire->BytesLeftToSend(); }

void TCPSocketConnection::DiscardUnsent() { mWire->PurgeOutput(); }

void TCPSocketConnection::Close() {
  ResignAssertDelegate();
  // A socket that is not connected is left alone here, whereas Error shuts it in any state.
  if (SocketCoreIsConnected(mWire)) Shut();
}

void TCPSocketConnection::Connect() {
  TULOstring host = StringFromBytes(mHost.data(), static_cast<uint32_t>(mHost.size()), kEncodingUTF8);
  mWire->Connect(host, static_cast<uint32_t>(mPort));
  StringRelease(host);
}

bool TCPSocketConnection::IsConnected() { return SocketCoreIsConnected(mWire); }

int32_t TCPSocketConnection::Handle() { return mWire->Handle(); }

void TCPSocketConnection::Connected(TCPSocket* socket) {
  if (socket != mWire) return;
  if (!TCPFrontEndIsTrusted(mWire->Handle())) {
    ReportFrontEndOfAnotherUser();
    // The link is shut without NotifyOpened, so a refused front end never counts as opened.
    Shut();
    return;
  }
  NotifyOpened();
}

void TCPSocketConnection::DataAvailable(TCPSocket* socket) {
  if (socket != mWire) return;
  TULOstring received = nullptr;
  mWire->ReadAll(&received);
  ReceiveText(received);
}

void TCPSocketConnection::Error(TCPSocket* socket, int32_t code) {
  if (socket != mWire) return;
  // Only a lost connection is reported as closed; other errors, such as a failed attempt, just
  // shut the socket.
  if (code == kSocketErrorLost) NotifyClosed();
  Shut();
}

void TCPSocketConnection::Shut() {
  mWire->Close(false);
  mWire->Reset(false);
}

}  // namespace kq
