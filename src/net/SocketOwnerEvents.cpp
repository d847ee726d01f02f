#include "net/SocketOwnerEvents.h"

namespace kq {

namespace {

void NoEvent(RuntimeObjectHeader*) {}
void NoSendComplete(RuntimeObjectHeader*, bool) {}
bool NoSendProgress(RuntimeObjectHeader*, uint32_t, uint32_t) { return false; }
void NoCode(RuntimeObjectHeader*, int32_t) {}
bool NotServerSocket(RuntimeObjectHeader*) { return false; }
int32_t NoCount(RuntimeObjectHeader*) { return 1; }
RuntimeObjectHeader* NoSocketObject(RuntimeObjectHeader*) { return nullptr; }
TCPSocket* NoSocket(RuntimeObjectHeader*) { return nullptr; }
bool NoInterface(RuntimeObjectHeader*, int32_t*) { return false; }

// Entries go by position and must follow the field order of SocketOwnerOperations; NoCode fills
// error, storeLastErrorCode and serverError alike.
const SocketOwnerOperations kNoOwnerOperations = {
    &NoEvent, &NoEvent, &NoSendComplete, &NoSendProgress, &NoCode,         &NoCode,   &NotServerSocket,
    &NoCount, &NoCount, &NoSocketObject, &NoCode,         &NoSocket,       &NoInterface};

const SocketOwnerOperations* gOwnerOperations = &kNoOwnerOperations;

}  // namespace

void SocketOwnerOperationsInstall(const SocketOwnerOperations* operations) {
  gOwnerOperations = operations ? operations : &kNoOwnerOperations;
}

const SocketOwnerOperations& SocketOwners() { return *gOwnerOperations; }

}  // namespace kq
