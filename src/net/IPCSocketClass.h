// The IPCSocket class of compiled applications over the internal IPC socket.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "net/IPCSocket.h"

namespace kq {

// Fires the compiled events of its object, which it does not count.
class IPCSocketEventManager : public IPCSocketDelegate {
 public:
  // Keeps only the bare pointer, so the manager is usable just as long as the object it was given.
  explicit IPCSocketEventManager(RuntimeObjectHeader* owningControl) : mOwningControl(owningControl) {}
  void Connected(IPCSocket*) override;
  void DataAvailable(IPCSocket*) override;
  void Error(IPCSocket*, int32_t code) override;

  RuntimeObjectHeader* mOwningControl;
};

// The header comes first, so a pointer to the record and the RuntimeObjectHeader pointer that the
// functions below take hold the same address.
struct IPCSocketObject {
  RuntimeObjectHeader header;
  IPCSocketEventManager* eventManager;
  IPCSocket* imp;
  TULOstring path;
  int32_t lastErrorCode;
};

// Holds with 4-byte pointers only: a 24-byte header, then eventManager at 24, imp at 28, path at
// 32 and lastErrorCode at 36 make 40. The class's property table uses the offset of path, and its
// definition uses the size.
static_assert(sizeof(IPCSocketObject) == 40 && offsetof(IPCSocketObject, path) == 32, "IPCSocket instance");

ObjectDefinition* IPCSocketClassDefinition();
// The row is an unchecked index into the class's event table: 0 Connected, 1 DataAvailable, 2
// Error.
const ObjectHook* IPCSocketEventHook(int32_t row);

void IPCSocketInitializer(RuntimeObjectHeader* self);
void IPCSocketFinalizer(RuntimeObjectHeader* self);
void IPCSocketConnect(RuntimeObjectHeader* self);
void IPCSocketListen(RuntimeObjectHeader* self);
void IPCSocketClose(RuntimeObjectHeader* self);
void IPCSocketPoll(RuntimeObjectHeader* self);
TULOstring IPCSocketRead(RuntimeObjectHeader* self, int32_t count, RuntimeObjectHeader* encoding);
TULOstring IPCSocketReadAll(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding);
TULOstring IPCSocketLookahead(RuntimeObjectHeader* self, RuntimeObjectHeader* encoding);
void IPCSocketWrite(RuntimeObjectHeader* self, TULOstring text);
bool IPCSocketEOF(RuntimeObjectHeader* self);
void IPCSocketFlush(RuntimeObjectHeader* self);
// Answers for both ReadError and WriteError in the method table.
bool IPCSocketHadError(RuntimeObjectHeader* self);
// Property getters take the property parameter after the object.
int32_t IPCSocketLastErrorGetter(RuntimeObjectHeader* self, int32_t parameter = 0);
bool IPCSocketIsConnected(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t IPCSocketGetHandle(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t IPCSocketBytesAvailable(RuntimeObjectHeader* self, int32_t parameter = 0);
int32_t IPCSocketBytesLeftToSend(RuntimeObjectHeader* self, int32_t parameter = 0);

}  // namespace kq
