/*
 * Connects the application's socket objects to the TCPSocketPosix that each one owns, from its
 * creation in the constructor to its deletion in the destructor. Connect and Listen follow one
 * order: waiting events go out, the socket is closed and reset, the last error is cleared, and
 * then it starts again. The read and lookahead functions, plugin variants included, go through two
 * shared helpers that stamp an encoding on the result.
 */
#include <strings.h>

#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/TextEncoding.h"
#include "net/SocketAccessorChecks.h"
#include "net/SocketClasses.h"

namespace kq {

namespace {

// Changes the encoding recorded in the string itself and converts no bytes; null passes through.
TULOstring Marked(TULOstring text, TextEncodingCode encoding) {
  if (text) text->encoding = encoding;
  return text;
}

// The ReadAll variants come here with a count of -1.
TULOstring ReadOf(RuntimeObjectHeader* self, int32_t count, TextEncodingCode encoding) {
  TCPSocketPosix* socket = self ? CheckedTCPSocket(self) : nullptr;
  if (!socket) return nullptr;
  TULOstring text = nullptr;
  socket->Read(&text, count);
  return Marked(text, encoding);
}

TULOstring LookaheadOf(RuntimeObjectHeader* self, TextEncodingCode encoding) {
  TCPSocketPosix* socket = self ? CheckedTCPSocket(self) : nullptr;
  return socket ? Marked(socket->Lookahead(), encoding) : nullptr;
}

bool IsTCPSocketObject(RuntimeObjectHeader* self) {
  return self && ObjectIsaChecked(self, TCPSocketClassDefinition(), false);
}

// Events found before must go out before the socket starts again.
void PollIfEventsWait(TCPSocketPosix* socket) {
  if (socket->mDeliveredEvents != 0) socket->Poll();
}

bool IsLocalhost(TULOstring address) {
  // The length test comes first so that a longer name that merely begins this way fails; LocalHost
  // matches, localhost.example does not.
  return StringLength(address) == 9 && strncasecmp(StringCStringConst(&address), "localhost", 9) == 0;
}

}  // namespace

void TCPSocketConnect(TCPSocketObject* self) {
  auto* socket = dynamic_cast<TCPSocketPosix*>(self->base.socket);
  if (!socket) return;
  PollIfEventsWait(socket);
  // Close has to come before Reset: it uses the link to the listener and the pool to give places
  // and waiting sockets back, and Reset clears both.
  socket->Close(false);
  socket->Reset(true);
  TULOstring address = IsLocalhost(self->address) ? StringFromBytes("127.0.0.1", 9, kEncodingASCII)
                                                  : ConvertStringEncoding(self->address, kEncodingASCII);
  // Cleared before Connect, so that an error raised during the call stays in place for the
  // application to read.
  self->base.lastErrorCode = 0;
  socket->Connect(address, static_cast<uint32_t>(self->base.port));
  StringRelease(address);
}

void RuntimeSocketConstructor(RuntimeObjectHeader* self) {
  // Without a delegate, events go to the owner's own handlers through SocketOwners.
  reinterpret_cast<SocketCoreObject*>(self)->socket = NewTCPSocketPosix(self, nullptr);
}

void RuntimeSocketDestructor(RuntimeObjectHeader* self) {
  auto* object = reinterpret_cast<TCPSocketObject*>(self);
  StringRelease(object->address);
  object->address = nullptr;
  delete object->base.socket;
  object->base.socket = nullptr;
}

TULOstring socketRemoteAddressGetter(RuntimeObjectHeader* self, int32_t) {
  TCPSocketPosix* socket = self ? CheckedTCPSocket(self) : nullptr;
  return socket ? Marked(socket->RemoteAddress(), kEncodingASCII) : nullptr;
}

int32_t SocketBytesAvailable(RuntimeObjectHeader* self, int32_t) {
  // The cast yields null for a missing socket as well as for one of another kind, and both count
  // as 0 bytes.
  TCPSocketPosix* socket = self ? dynamic_cast<TCPSocketPosix*>(reinterpret_cast<SocketCoreObject*>(self)->socket)
                                : nullptr;
  return socket ? static_cast<int32_t>(socket->BytesAvailable()) : 0;
}

int32_t TCPSocketBytesLeftToSend(RuntimeObjectHeader* self, int32_t) {
  TCPSocketPosix* socket = CheckedTCPSocket(self);
  return socket ? static_cast<int32_t>(socket->BytesLeftToSend()) : 0;
}

void SocketListen(RuntimeObjectHeader* self) {
  TCPSocketPosix* socket = self ? CheckedTCPSocket(self) : nullptr;
  if (!socket) return;
  PollIfEventsWait(socket);
  socket->Close(false);
  // For a ServerSocket owner this makes a new, empty pool, which Listen needs in order to set its
  // minimum.
  socket->Reset(true);
  auto* object = reinterpret_cast<SocketCoreObject*>(self);
  object->lastErrorCode = 0;
  socket->Listen(static_cast<uint32_t>(object->port));
}

TULOstring socketRead(RuntimeObjectHeader* self, int32_t count, RuntimeObjectHeader* encoding) {
  return ReadOf(self, count, EncodingArgument(encoding));
}

TULOstring SocketReadAll(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding) {
  return ReadOf(self, -1, EncodingArgument(encoding));
}

void SocketWrite(RuntimeObjectHeader* self, TULOstring text) {
  if (!IsTCPSocketObject(self)) return;
  if (TCPSocketPosix* socket = CheckedTCPSocket(self)) socket->Write(text);
}

void SocketDisconnect(RuntimeObjectHeader* self) {
  TCPSocketPosix* socket = CheckedTCPSocket(self);
  // A socket that is not connected is left untouched and gets no Error event.
  if (!socket || !SocketCoreIsConnected(socket)) return;
  socket->Close(false);
  socket->Reset(true);
  socket->mErrorCode = kSocketErrorLost;
  // A disconnect by the application is reported like a lost connection. The error is set after
  // Reset and goes out through DispatchEvents; while events are suspended, DeliverError leaves it
  // pending.
  socket->mPendingError = 1;
  socket->DispatchEvents();
}

TULOstring socketLookahead(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding) {
  return LookaheadOf(self, EncodingArgument(encoding));
}

bool TCPSocketEof(RuntimeObjectHeader* self) {
  TCPSocketPosix* socket = CheckedTCPSocket(self);
  if (!socket) return true;
  // Unread bytes hold off the end: with 10 bytes still queued after the connection is gone this
  // stays false until they are read. Having no socket counts as the end, so a loop that reads
  // until then stops.
  return !SocketCoreIsConnected(socket) && socket->BytesAvailable() == 0;
}

void TCPSocketFlush(RuntimeObjectHeader* self) {
  if (TCPSocketPosix* socket = CheckedTCPSocket(self)) socket->Flush();
}

void socketDirectConnect(RuntimeObjectHeader* self, TULOstring address, int32_t port) {
  if (!IsTCPSocketObject(self)) return;
  auto* object = reinterpret_cast<TCPSocketObject*>(self);
  // TCPSocketConnect takes address and port from the object, so both are stored there first and
  // replace what the application had set.
  StringAssign(&object->address, &address);
  object->base.port = port;
  TCPSocketConnect(object);
}

// The plugin variants take no encoding argument and mark the text with 0xFFFF instead.
TULOstring pluginSocketRead(RuntimeObjectHeader* self, int32_t count) { return ReadOf(self, count, 0xFFFF); }

TULOstring pluginSocketReadAll(RuntimeObjectHeader* self) { return ReadOf(self, -1, 0xFFFF); }

TULOstring pluginSocketLookahead(RuntimeObjectHeader* self) { return LookaheadOf(self, 0xFFFF); }

void pluginSocketListen(RuntimeObjectHeader* self) {
  if (IsTCPSocketObject(self)) SocketListen(self);
}

}  // namespace kq
