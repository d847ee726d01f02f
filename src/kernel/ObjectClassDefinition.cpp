/*
 * Builds the root class on the first call and returns that same definition afterwards; it has no
 * super.
 */
#include "kernel/ObjectClassDefinition.h"

#include "kernel/ClassDefBuilder.h"

namespace kq {

ObjectDefinition* ObjectClassDefinition() {
  static ObjectDefinition* definition = NewBuiltDefinition("Object", nullptr, kObjectHeaderSize);
  return definition;
}

}  // namespace kq
