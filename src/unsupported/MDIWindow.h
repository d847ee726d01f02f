// The MDIWindow class: a multiple-document frame window, which Linux does not
// have. The application object holds one instance for its MDIWindow property.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

constexpr uint32_t kMDIWindowInstanceSize = 56;

ObjectDefinition* MDIWindowClassDefinition();

}  // namespace kq
