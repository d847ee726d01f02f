// The is-a test against a class definition that callers expect to exist.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Whether the object is an instance of the run-time class of the definition.
// A definition without a run-time class answers false and, with report set,
// is reported as a caller's mistake.
bool ObjectIsaChecked(RuntimeObjectHeader* object, const ObjectDefinition* definition, bool report);

}  // namespace kq
