#include "unsupported/MDIWindow.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {

ObjectDefinition* MDIWindowClassDefinition() {
  static ObjectDefinition* const definition = NewBuiltDefinition("MDIWindow", nullptr, kMDIWindowInstanceSize);
  return definition;
}

}  // namespace kq
