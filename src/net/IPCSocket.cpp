/*
 * Wraps one TCPSocketPosix switched to local-domain mode by a path. Calls go down to that socket,
 * and its events come back through the TCPSocketDelegate overrides, which pass them to the owner's
 * delegate with this object as the sender. SetPath must come before Connect or Listen, which do
 * nothing while the path is empty.
 */
#include "net/IPCSocket.h"

namespace kq {

IPCSocket::IPCSocket(IPCSocketDelegate* delegate)
    : mSocket(NewTCPSocketPosix(nullptr, this)), mDelegate(delegate) {}

IPCSocket::~IPCSocket() {
  delete mSocket;
  StringRelease(mPath);
}

void IPCSocket::SetPath(TULOstring path) {
  // Keeps a reference of its own, which the destructor releases, so the caller's string may go
  // away.
  StringAssign(&mPath, &path);
  mSocket->SetLocalDomainPath(path);
}

// What the socket held goes first, as a TCPSocket's Connect and Listen let it
// go: its peer hears the end, and a file it bound is removed.
void IPCSocket::Connect() {
  if (StringLength(mPath) == 0) return;
  Close();
  // No host and port 0: the path set on the socket is what names the peer.
  mSocket->Connect(nullptr, 0);
}

void IPCSocket::Listen() {
  if (StringLength(mPath) == 0) return;
  Close();
  mSocket->Listen(0);
}

TULOstring IPCSocket::Read(int32_t count) {
  TULOstring text = nullptr;
  mSocket->Read(&text, count);
  return text;
}

// A count of -1 asks for everything.
TULOstring IPCSocket::ReadAll() { return Read(-1); }

TULOstring IPCSocket::Lookahead() { return mSocket->Lookahead(); }

void IPCSocket::Write(TULOstring text) { mSocket->Write(text); }

uint32_t IPCSocket::BytesAvailable() { return mSocket->BytesAvailable(); }

uint32_t IPCSocket::BytesLeftToSend() { return mSocket->BytesLeftToSend(); }

int32_t IPCSocket::Handle() { return mSocket->Handle(); }

bool IPCSocket::IsConnected() { return SocketCoreIsConnected(mSocket); }

int32_t IPCSocket::LastErrorCode() { return SocketCoreLastErrorCode(mSocket); }

void IPCSocket::Close() {
  mSocket->Close(false);
  mSocket->Reset(true);
}

void IPCSocket::PurgeOutput() { mSocket->PurgeOutput(); }

void IPCSocket::Flush() { mSocket->Flush(); }

void IPCSocket::Poll() { mSocket->Poll(); }

void IPCSocket::Connected(TCPSocket*) {
  // A nil delegate is allowed; the event is then dropped.
  if (mDelegate) mDelegate->Connected(this);
}

void IPCSocket::DataAvailable(TCPSocket*) {
  if (mDelegate) mDelegate->DataAvailable(this);
}

void IPCSocket::Error(TCPSocket*, int32_t code) {
  if (mDelegate) mDelegate->Error(this, code);
}

}  // namespace kq
