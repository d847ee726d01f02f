// The KeyChain class and the System module's key-chain members: the desktop
// key chains of Mac OS, which Linux does not have. There is no default key
// chain and no key chain to count.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* KeyChainClassDefinition();

// Exported: the System properties KeyChain (nil; setting it does nothing) and KeyChainCount (0).
RuntimeObjectHeader* systemGetDefaultKeyChain(RuntimeObjectHeader* system, int32_t param);
void systemSetDefaultKeyChain(RuntimeObjectHeader* system, int32_t param, RuntimeObjectHeader* keyChain);
int32_t systemGetKeyChainCount(RuntimeObjectHeader* system, int32_t param);

}  // namespace kq
