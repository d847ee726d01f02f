// A variant as a Date: numbers count seconds, strings are SQL date-times.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Picks a conversion to Date by the variant's VarType. VariantConvertToDate returns false, leaving
// the result untouched, when the type has no conversion; VariantToDate turns that into a type
// mismatch and raises a nil object exception for nil. A true result can still carry a nil date,
// when the text yields none.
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

bool VariantConvertToDate(RuntimeObjectHeader* v, RuntimeObjectHeader** date) {
  switch (VarType(v)) {
    // The 32-bit value is taken as unsigned, so an Int32 of -1 becomes 4294967295 seconds.
    case kVarTypeInt32:
    case kVarTypeBoolean:
    case kVarTypeColor:
      *date = DateOfSeconds(static_cast<uint32_t>(VariantToInt32(v)));
      return true;
    case kVarTypeDouble:
      *date = DateOfSeconds(VariantToDouble(v));
      return true;
    case kVarTypeDate:
      // The result is the same Date object with one more lock, not a copy.
      RuntimeLockObject(v);
      *date = v;
      return true;
    case kVarTypeString:
      *date = DateOfText(v);
      return true;
    default:
      return false;
  }
}

RuntimeObjectHeader* VariantToDate(RuntimeObjectHeader* v) {
  RuntimeObjectHeader* date = nullptr;
  if (VarType(v) == kVarTypeNil) {
    RaiseNilObjectException();
  } else if (!VariantConvertToDate(v, &date)) {
    RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
  }
  return date;
}

}  // namespace kq
