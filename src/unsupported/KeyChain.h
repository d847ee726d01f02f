// The KeyChain and KeyChainItem classes and the System module's key-chain
// members: the desktop key chains of Mac OS, which Linux does not have. There
// is no default key chain, no key chain to count and no password to find.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

constexpr uint32_t kKeyChainInstanceSize = 28;
constexpr uint32_t kKeyChainItemInstanceSize = 48;

ObjectDefinition* KeyChainClassDefinition();
ObjectDefinition* KeyChainItemClassDefinition();

// Exported: KeyChain.
void KeyChainConstructor(RuntimeObjectHeader* keyChain, int32_t index);
void KeyChainUnlock(RuntimeObjectHeader* keyChain, TULOstring password);
void KeyChainLock(RuntimeObjectHeader* keyChain, bool lockAll);
void KeyChainAddPassword(RuntimeObjectHeader* keyChain, RuntimeObjectHeader* item, TULOstring password);
TULOstring KeyChainFindPassword(RuntimeObjectHeader* keyChain, RuntimeObjectHeader* item);

// Exported: KeyChainItem.
void KeyChainItemConstructor(RuntimeObjectHeader* item);
void KeyChainItemDestructor(RuntimeObjectHeader* item);
TULOstring KeyChainItemAttributeGetter(RuntimeObjectHeader* item, int32_t attribute);
void KeyChainItemAttributeSetter(RuntimeObjectHeader* item, int32_t attribute, TULOstring value);
void KeyChainItemDelete(RuntimeObjectHeader* item);

// Exported: the System properties KeyChain (nil; setting it does nothing) and KeyChainCount (0).
RuntimeObjectHeader* systemGetDefaultKeyChain(RuntimeObjectHeader* system, int32_t param);
void systemSetDefaultKeyChain(RuntimeObjectHeader* system, int32_t param, RuntimeObjectHeader* keyChain);
int32_t systemGetKeyChainCount(RuntimeObjectHeader* system, int32_t param);

}  // namespace kq
