#include "database/DatabaseValueTexts.h"

#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/Date.h"
#include "lang/NumberText.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {

TULOstring DoubleValueText(double value) { return DoubleToString(value, -1, 20); }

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
    case kVarTypeDouble: return DoubleToString(VariantToDouble(value), -1, 7);
    case kVarTypeBoolean: return BooleanValueText(VariantToBoolean(value));
    case kVarTypeDate: return DateValueText(value);
    default: return VariantToString(value);
  }
}

}  // namespace kq
