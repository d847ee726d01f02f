#include "unsupported/KeyChain.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {

ObjectDefinition* KeyChainClassDefinition() {
  static ObjectDefinition* const definition = NewBuiltDefinition("KeyChain", nullptr, kObjectHeaderSize);
  return definition;
}

RuntimeObjectHeader* systemGetDefaultKeyChain(RuntimeObjectHeader*, int32_t) { return nullptr; }

void systemSetDefaultKeyChain(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}

int32_t systemGetKeyChainCount(RuntimeObjectHeader*, int32_t) { return 0; }

}  // namespace kq
