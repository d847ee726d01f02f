// The root class "Object" of the class library.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// Built once, on the first call.
ObjectDefinition* ObjectClassDefinition();

}  // namespace kq
