// The keys held down, which cancel checks read.
#pragma once

#include <cstdint>

#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct KeyboardOperations {
  // Whether the key of that classic key code is down now.
  bool (*classicKeyIsDown)(uint32_t code);
};

extern RegistrationPoint<KeyboardOperations> gKeyboard;

}  // namespace kq
