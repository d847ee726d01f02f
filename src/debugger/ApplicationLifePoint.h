// How a debug build starts and ends the application: the top floor wires the
// start-up sequence, so it installs its own start and end here; until then
// neither does anything.
#pragma once

#include <cstdint>

#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct ApplicationLifeOperations {
  void (*start)();
  // The process's exit status.
  int32_t (*end)();
};

extern RegistrationPoint<ApplicationLifeOperations> gApplicationLife;

}  // namespace kq
