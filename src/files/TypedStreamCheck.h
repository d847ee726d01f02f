// The shared guard of the typed stream wrappers.
#pragma once

#include "files/RandomAccessMechanism.h"

namespace kq {

// Reports a failed check when there is no mechanism.
bool CheckStreamMechanism(const RandomAccessMechanism* mechanism);

}  // namespace kq
