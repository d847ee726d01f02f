// Speaking text aloud: the run-time has no speech synthesizer on Linux.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported: the global Speak. The value is turned into text as for speaking,
// and nothing is spoken.
void RuntimeSpeak(RuntimeObjectHeader* value);

}  // namespace kq
