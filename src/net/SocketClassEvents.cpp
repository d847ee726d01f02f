/*
 * Links the socket layer to the runtime's socket classes through a table of operations: the layer
 * fires events on an owner object and reads its settings without knowing how the object is laid
 * out. Each event finds its handler by the hook of its class and row, and an event without a
 * handler does nothing, apart from AddSocket, which raises an exception. SocketClassEventsInstall
 * hands the table over.
 */
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "net/SocketAccessorChecks.h"
#include "net/SocketClasses.h"
#include "net/SocketOwnerEvents.h"

namespace kq {

namespace {

// These numbers are positions in the classes' event tables, so they must change together with the
// rows there.
enum SocketCoreEventRow : int32_t { kDataAvailableRow = 0, kErrorRow = 1, kSendCompleteRow = 2 };
enum TCPSocketEventRow : int32_t { kConnectedRow = 0, kSendProgressRow = 1 };
enum ServerSocketEventRow : int32_t { kAddSocketRow = 0, kServerErrorRow = 1 };

template <typename Handler>
Handler HandlerOf(RuntimeObjectHeader* object, const ObjectHook* hook) {
  // The cast checks nothing: the Handler type each caller names must match the parameters and
  // result of the event. A null object counts as having no handler.
  return object ? reinterpret_cast<Handler>(ObjectEventHandler(object, hook)) : nullptr;
}

using PlainHandler = void (*)(RuntimeObjectHeader*);

SocketCoreObject* CoreOf(RuntimeObjectHeader* object) { return reinterpret_cast<SocketCoreObject*>(object); }

void FireConnected(RuntimeObjectHeader* object) {
  if (auto handler = HandlerOf<PlainHandler>(object, TCPSocketEventHook(kConnectedRow))) handler(object);
}

void FireDataAvailable(RuntimeObjectHeader* object) {
  if (auto handler = HandlerOf<PlainHandler>(object, SocketCoreEventHook(kDataAvailableRow))) handler(object);
}

void FireSendComplete(RuntimeObjectHeader* object, bool userAborted) {
  using Handler = void (*)(RuntimeObjectHeader*, bool);
  if (auto handler = HandlerOf<Handler>(object, SocketCoreEventHook(kSendCompleteRow))) handler(object, userAborted);
}

bool FireSendProgress(RuntimeObjectHeader* object, uint32_t bytesSent, uint32_t bytesLeft) {
  using Handler = uint32_t (*)(RuntimeObjectHeader*, int32_t, int32_t);
  auto handler = HandlerOf<Handler>(object, TCPSocketEventHook(kSendProgressRow));
  if (!handler) return false;
  // Only the low byte of the result is the Boolean: 0x100 reads as false and 0x101 as true.
  return (handler(object, static_cast<int32_t>(bytesSent), static_cast<int32_t>(bytesLeft)) & 0xFF) != 0;
}

void StoreLastErrorCode(RuntimeObjectHeader* object, int32_t code) {
  if (object) CoreOf(object)->lastErrorCode = code;
}

void FireError(RuntimeObjectHeader* object, int32_t code) {
  // Stored before the handler runs, so the handler can read the code from the object; it is stored
  // without a handler too.
  StoreLastErrorCode(object, code);
  if (auto handler = HandlerOf<PlainHandler>(object, SocketCoreEventHook(kErrorRow))) handler(object);
}

bool IsServerSocket(RuntimeObjectHeader* object) {
  // Asking in this way does not build the class. As long as it is not built, no object counts as a
  // ServerSocket.
  const ObjectDefinition* server = ServerSocketClassIfBuilt();
  return object && server && ObjectIsaChecked(object, server, false);
}

ServerSocketObject* ServerOf(RuntimeObjectHeader* object) { return reinterpret_cast<ServerSocketObject*>(object); }

int32_t MinimumSocketsAvailable(RuntimeObjectHeader* server) { return ServerOf(server)->minimumSocketsAvailable; }

int32_t MaximumSocketsConnected(RuntimeObjectHeader* server) { return ServerOf(server)->maximumSocketsConnected; }

// An AddSocket that gives no socket is the application's fault, raised once
// per attempt.
RuntimeObjectHeader* FireAddSocket(RuntimeObjectHeader* server) {
  using Handler = RuntimeObjectHeader* (*)(RuntimeObjectHeader*);
  // The handler may drop the application's last reference to the server, which must last until the
  // call returns.
  RuntimeLockObject(server);
  auto handler = HandlerOf<Handler>(server, ServerSocketEventHook(kAddSocketRow));
  RuntimeObjectHeader* socket = handler ? handler(server) : nullptr;
  RuntimeUnlockObject(server);
  // No handler and a handler that returns nil are treated alike. The server is unlocked first, so
  // raising does not leave its reference behind.
  if (!socket) RaiseNilObjectException();
  return socket;
}

void FireServerError(RuntimeObjectHeader* server, int32_t code) {
  using Handler = void (*)(RuntimeObjectHeader*, int32_t);
  // The code travels as an argument and is not stored in the object, unlike in FireError.
  if (auto handler = HandlerOf<Handler>(server, ServerSocketEventHook(kServerErrorRow))) handler(server, code);
}

// ServerSocket lays its socket where SocketCore does.
TCPSocket* SocketOf(RuntimeObjectHeader* object) {
  // Gives null as well when the object's socket is missing or is not a TCPSocket, so callers must
  // test the result.
  return object ? dynamic_cast<TCPSocket*>(CoreOf(object)->socket) : nullptr;
}

// The entries are matched by position, so their order must be that of the fields of
// SocketOwnerOperations. Several share a signature, such as FireError and StoreLastErrorCode, and
// the compiler would not notice if they were swapped.
const SocketOwnerOperations kSocketClassEvents = {
    &FireConnected,           &FireDataAvailable,       &FireSendComplete, &FireSendProgress, &FireError,
    &StoreLastErrorCode,      &IsServerSocket,          &MinimumSocketsAvailable,
    &MaximumSocketsConnected, &FireAddSocket,           &FireServerError,  &SocketOf,         &ChosenInterfaceIndex};

}  // namespace

void SocketClassEventsInstall() { SocketOwnerOperationsInstall(&kSocketClassEvents); }

}  // namespace kq
