// The serial ports and sockets that the main loop serves on every pass.
#pragma once

#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct CommunicationOperations {
  void (*serialTickAll)();
  // ownerlessOnly: sockets that have an owner are passed over.
  void (*socketPollAll)(bool ownerlessOnly);
};

extern RegistrationPoint<CommunicationOperations> gCommunication;

}  // namespace kq
