/*
 * Connects the runtime's IPCSocket objects to the IPCSocket wrapper. Each entry point takes the
 * object's internal socket through CheckedImp and forwards the call; Connect and Listen first hand
 * over the path. Events travel the other way: the socket calls the event manager, which records an
 * error's code in the object and runs the application's handler. The initializer must have run
 * before any other entry point, and after the finalizer both pointers are nil.
 */
#include "net/IPCSocketClass.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/ObjectEvents.h"
#include "net/SocketAccessorChecks.h"

namespace kq {

namespace {

constexpr const char* kSourcePath = "../Common/RunIPCSocket";

enum IPCSocketEventRow : int32_t { kConnectedRow = 0, kDataAvailableRow = 1, kErrorRow = 2 };

IPCSocketObject* ObjectOf(RuntimeObjectHeader* self) { return reinterpret_cast<IPCSocketObject*>(self); }

// The internal socket; nil, with a report, for a nil object.
IPCSocket* CheckedImp(RuntimeObjectHeader* self, const char* condition = "ctl") {
  // Only a nil object is reported here. An object whose socket is nil gives nil silently, so
  // callers test the result, and those that want a report for that case make their own.
  if (!self) {
    ReportFailure(kSourcePath, __LINE__, condition);
    return nullptr;
  }
  return ObjectOf(self)->imp;
}

// Sets the encoding on the string itself, without converting its bytes. A nil text stays nil.
TULOstring Marked(TULOstring text, RuntimeObjectHeader* encoding) {
  if (text) text->encoding = EncodingArgument(encoding);
  return text;
}

// The object lives through its handler even when the handler lets go of
// it: the dispatch under the handler still runs on the object's socket.
void FireHeld(RuntimeObjectHeader* object, int32_t row) {
  using Handler = void (*)(RuntimeObjectHeader*);
  if (!object) {
    ReportFailure(kSourcePath, __LINE__, "mOwningControl");
    return;
  }
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(object, IPCSocketEventHook(row)));
  // The application need not implement the event; without a handler nothing runs and no lock is
  // taken.
  if (!handler) return;
  RuntimeLockObject(object);
  handler(object);
  RuntimeUnlockObject(object);
}

// An empty Path, nil or not, names no socket: error 106.
bool HasPath(RuntimeObjectHeader* self) {
  if (StringLength(ObjectOf(self)->path) != 0) return true;
  // Goes through the event manager, so the code is stored and the Error handler runs just as for
  // an error of the socket's own. Both callers have checked imp first, and the initializer sets
  // eventManager along with it.
  ObjectOf(self)->eventManager->Error(ObjectOf(self)->imp, kSocketErrorNotBound);
  return false;
}

}  // namespace

void IPCSocketEventManager::Connected(IPCSocket*) { FireHeld(mOwningControl, kConnectedRow); }

void IPCSocketEventManager::DataAvailable(IPCSocket*) { FireHeld(mOwningControl, kDataAvailableRow); }

void IPCSocketEventManager::Error(IPCSocket*, int32_t code) {
  // Stored before the handler runs, so that IPCSocketHadError already answers true inside it. A
  // nil owner is skipped here and reported by FireHeld.
  if (mOwningControl) ObjectOf(mOwningControl)->lastErrorCode = code;
  FireHeld(mOwningControl, kErrorRow);
}

void IPCSocketInitializer(RuntimeObjectHeader* self) {
  IPCSocketObject* object = ObjectOf(self);
  // The manager comes first because the socket's constructor takes it as its delegate.
  object->eventManager = new IPCSocketEventManager(self);
  object->imp = new IPCSocket(object->eventManager);
  object->path = nullptr;
  object->lastErrorCode = 0;
}

void IPCSocketFinalizer(RuntimeObjectHeader* self) {
  IPCSocketObject* object = ObjectOf(self);
  // Fields are set to nil as they are released, so a later CheckedImp finds no socket instead of a
  // dangling pointer.
  StringRelease(object->path);
  object->path = nullptr;
  delete object->eventManager;
  object->eventManager = nullptr;
  delete object->imp;
  object->imp = nullptr;
}

void IPCSocketConnect(RuntimeObjectHeader* self) {
  IPCSocket* imp = CheckedImp(self);
  if (!imp || !HasPath(self)) return;
  // The path is read from the object at each call, so a change to the property reaches the socket
  // only at the next Connect or Listen.
  imp->SetPath(ObjectOf(self)->path);
  imp->Connect();
}

void IPCSocketListen(RuntimeObjectHeader* self) {
  IPCSocket* imp = CheckedImp(self);
  if (!imp || !HasPath(self)) return;
  imp->SetPath(ObjectOf(self)->path);
  imp->Listen();
}

void IPCSocketClose(RuntimeObjectHeader* self) {
  if (IPCSocket* imp = CheckedImp(self)) imp->Close();
}

void IPCSocketPoll(RuntimeObjectHeader* self) {
  if (IPCSocket* imp = CheckedImp(self)) imp->Poll();
}

TULOstring IPCSocketRead(RuntimeObjectHeader* self, int32_t count, RuntimeObjectHeader* encoding) {
  IPCSocket* imp = CheckedImp(self);
  return imp ? Marked(imp->Read(count), encoding) : nullptr;
}

TULOstring IPCSocketReadAll(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding) {
  IPCSocket* imp = CheckedImp(self);
  return imp ? Marked(imp->ReadAll(), encoding) : nullptr;
}

TULOstring IPCSocketLookahead(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding) {
  IPCSocket* imp = CheckedImp(self);
  return imp ? Marked(imp->Lookahead(), encoding) : nullptr;
}

void IPCSocketWrite(RuntimeObjectHeader* self, TULOstring text) {
  IPCSocket* imp = CheckedImp(self);
  // A nil text is ignored, without a report.
  if (imp && text) imp->Write(text);
}

bool IPCSocketEOF(RuntimeObjectHeader* self) {
  IPCSocket* imp = CheckedImp(self);
  // CheckedImp has already reported a nil object, so this covers only an object without a socket.
  // Either way the answer is true, which ends a loop that reads until EOF.
  if (self && !imp) ReportFailure(kSourcePath, __LINE__, "ctl->mImp");
  if (!imp) return true;
  // Unread bytes outlive the connection: with 5 bytes still queued after the peer has gone this is
  // false, and it turns true once they are read.
  return !imp->IsConnected() && imp->BytesAvailable() == 0;
}

// Sends everything, waiting for the peer as needed, instead of one poll's
// worth with the rest thrown away.
void IPCSocketFlush(RuntimeObjectHeader* self) {
  IPCSocket* imp = CheckedImp(self);
  if (self && !imp) ReportFailure(kSourcePath, __LINE__, "ctl->mImp");
  if (imp) imp->Flush();
}

// Reads the stored code only; it does not ask the socket.
bool IPCSocketHadError(RuntimeObjectHeader* self) { return self && ObjectOf(self)->lastErrorCode != 0; }

int32_t IPCSocketLastErrorGetter(RuntimeObjectHeader* self, int32_t) {
  IPCSocket* imp = CheckedImp(self, "obj");
  if (!imp) return 0;
  // Replaces the stored code with the socket's current one, so IPCSocketHadError afterwards
  // answers by the value returned here.
  ObjectOf(self)->lastErrorCode = imp->LastErrorCode();
  return ObjectOf(self)->lastErrorCode;
}

bool IPCSocketIsConnected(RuntimeObjectHeader* self, int32_t) {
  IPCSocket* imp = CheckedImp(self);
  return imp && imp->IsConnected();
}

int32_t IPCSocketGetHandle(RuntimeObjectHeader* self, int32_t) {
  IPCSocket* imp = CheckedImp(self, "obj");
  // Without a socket the answer is -1, since 0 is a valid descriptor on POSIX.
  return imp ? imp->Handle() : -1;
}

int32_t IPCSocketBytesAvailable(RuntimeObjectHeader* self, int32_t) {
  IPCSocket* imp = CheckedImp(self, "obj");
  return imp ? static_cast<int32_t>(imp->BytesAvailable()) : 0;
}

int32_t IPCSocketBytesLeftToSend(RuntimeObjectHeader* self, int32_t) {
  IPCSocket* imp = CheckedImp(self, "obj");
  return imp ? static_cast<int32_t>(imp->BytesLeftToSend()) : 0;
}

}  // namespace kq
