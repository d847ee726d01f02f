#include "database/DatabaseValueTexts.h"

#include <cmath>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/Date.h"
#include "lang/NumberText.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {

namespace {

// The Str form of a number, except that negative zero keeps its sign in a
// form SQL engines read back as a negative real; Str drops it.
TULOstring NumberText(double value, int32_t digits) {
  if (value == 0 && std::signbit(value)) return StringFromLiteral("-0.0");
  return DoubleToString(value, -1, digits);
}

}  // namespace

TULOstring DoubleValueText(double value) { return NumberText(value, 20); }

TULOstring BooleanValueText(bool value) { return StringFromLiteral(value ? "true" : "false"); }

TULOstring DateValueText(RuntimeObjectHeader* date) {
  return date ? DateToSQLDateTime(reinterpret_cast<DateObject*>(date)) : nullptr;
}

TULOstring VariantValueText(RuntimeObjectHeader* value) {
  switch (VarType(value)) {
    case kVarTypeNil:
    case kVarTypeObject: return nullptr;
    case kVarTypeInt32: return Int32ToString(VariantToInt32(value));
    case kVarTypeInt64: return Int64ToString(VariantToInt64(value));
    case kVarTypeDouble: return NumberText(VariantToDouble(value), 7);
    case kVarTypeBoolean: return BooleanValueText(VariantToBoolean(value));
    case kVarTypeDate: return DateValueText(value);
    default: return VariantToString(value);
  }
}

}  // namespace kq
