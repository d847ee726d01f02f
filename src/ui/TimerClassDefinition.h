// The Timer class: its definition names the data-binding action interfaces,
// which belong to the user interface.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

ObjectDefinition* TimerClassDefinition();

}  // namespace kq
