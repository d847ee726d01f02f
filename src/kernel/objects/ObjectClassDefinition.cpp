/*
 * Makes the definition of the root class, whose instances are just the object header.
 */
#include "kernel/objects/ObjectClassDefinition.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {

ObjectDefinition* ObjectClassDefinition() {
  static ObjectDefinition* definition = NewBuiltDefinition("Object", nullptr, kObjectHeaderSize);
  return definition;
}

}  // namespace kq
