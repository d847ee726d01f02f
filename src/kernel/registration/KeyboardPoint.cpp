/*
 * Until a keyboard subsystem installs its own operations, every key reads as up.
 */
#include "kernel/registration/KeyboardPoint.h"

namespace kq {
namespace {

const KeyboardOperations kNoKeyboard = {[](uint32_t) { return false; }};

}  // namespace

RegistrationPoint<KeyboardOperations> gKeyboard(&kNoKeyboard);

}  // namespace kq
