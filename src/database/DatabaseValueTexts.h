// The texts in which values set by the application travel to an engine: as
// an edited field's value, a DatabaseRecord column or SQL text.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "lang/Numeric.h"

namespace kq {

// Each returns one reference, the caller's.
TULOstring DoubleValueText(double value);
TULOstring BooleanValueText(bool value);
// Nil for a nil date.
TULOstring DateValueText(RuntimeObjectHeader* date);
// Nil (NULL) for nil and objects.
TULOstring VariantValueText(RuntimeObjectHeader* value);

}  // namespace kq
