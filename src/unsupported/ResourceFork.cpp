#include "unsupported/ResourceFork.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {

ObjectDefinition* ResourceForkClassDefinition() {
  static ObjectDefinition* const definition = NewBuiltDefinition("ResourceFork", nullptr, kObjectHeaderSize);
  return definition;
}

RuntimeObjectHeader* appResourceForkGetter(RuntimeObjectHeader*, int32_t) {
  return ObjectDefinitionNewInstance(ResourceForkClassDefinition());
}

}  // namespace kq
