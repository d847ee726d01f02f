// The ResourceFork class: classic Mac OS resource forks, which Linux files do
// not have.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* ResourceForkClassDefinition();

// Exported: the ResourceFork property of Application; a new instance each time.
RuntimeObjectHeader* appResourceForkGetter(RuntimeObjectHeader* application, int32_t param);

}  // namespace kq
