// A variant as a Date: numbers count seconds, strings are SQL date-times.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

RuntimeObjectHeader* DateOfSeconds(double seconds) {
  DateObject* date = NewDate();
  dateTotalSecondsSetter(date, 0, seconds);
  return &date->header;
}

RuntimeObjectHeader* DateOfText(RuntimeObjectHeader* v) {
  TULOstring text = VariantToString(v);
  DateObject* date = SQLDateTimeToDate(text);
  StringRelease(text);
  return date ? &date->header : nullptr;
}

}  // namespace

RuntimeObjectHeader* VariantToDate(RuntimeObjectHeader* v) {
  switch (VarType(v)) {
    case kVarTypeNil:
      RaiseNilObjectException();
      return nullptr;
    case kVarTypeInt32:
    case kVarTypeBoolean:
    case kVarTypeColor:
      return DateOfSeconds(static_cast<uint32_t>(VariantToInt32(v)));
    case kVarTypeDouble:
      return DateOfSeconds(VariantToDouble(v));
    case kVarTypeDate:
      RuntimeLockObject(v);
      return v;
    case kVarTypeString:
      return DateOfText(v);
    default:
      RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
      return nullptr;
  }
}

}  // namespace kq
