// The exported variant-to-type conversions.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/MemberLookup.h"
#include "lang/Date.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// This relies on the order of ConvertTarget: kToInt32 to kToString have the fallback, kToCurrency
// and everything after it do not. A target inserted before kToString gains the fallback without
// further notice.
template <ConvertTarget T>
constexpr bool kHasDateFallback = T <= kToString;

bool IsDate(RuntimeObjectHeader* v) { return ObjectIsAClassNamed(v, DateClassDefinition()); }

template <ConvertTarget T>
ConvertValue<T> FromTotalSeconds(RuntimeObjectHeader* date) {
  // The final branch serves Int32, UInt32, Int64 and Color. It truncates to 64 bits first and then
  // keeps the low bits that fit, so 3000000000 seconds gives 3000000000 as UInt32 but -1294967296
  // as Int32.
  auto* d = reinterpret_cast<DateObject*>(date);
  const double seconds = dateTotalSecondsGetter(d, 0);
  if constexpr (T == kToString) return DateToSQLDateTime(d);
  else if constexpr (T == kToSingle) return Rounded(static_cast<float>(seconds));
  else if constexpr (T == kToDouble) return seconds;
  else if constexpr (T == kToBoolean) return seconds != 0;
  else if constexpr (T == kToUInt64) return TruncateToUInt64(seconds);
  else return static_cast<ConvertValue<T>>(TruncateToInt64(seconds));
}

template <ConvertTarget T>
ConvertValue<T> ConvertOrRaise(RuntimeObjectHeader* v) {
  ConvertValue<T> value{};
  if (VariantConvertTo<T>(v, value)) return value;
  // Nil also fails in VariantConvertTo, but it is no type mismatch, so it yields the empty value
  // without an exception. An object lacking the conversion raises and yields the same empty value,
  // which is why callers that must tell the cases apart watch for a raise.
  if (v) RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
  return ConvertValue<T>{};
}

}  // namespace

template <ConvertTarget T>
bool VariantConvertTo(RuntimeObjectHeader* v, ConvertValue<T>& value) {
  if (!v) return false;
  // The class's own convert method is asked before the Date fallback, so a Date class that has one
  // for this target uses it.
  if (void* method = FindOperatorConvert(v, T)) {
    // The method comes back as an untyped address. The cast holds only if its function takes the
    // object alone and returns exactly ConvertValue<T>, so ConvertResult must agree with the
    // converters' signatures.
    value = reinterpret_cast<ConvertValue<T> (*)(RuntimeObjectHeader*)>(method)(v);
    return true;
  }
  // The test is made at compile time, so FromTotalSeconds is not even instantiated for targets
  // such as kToCurrency.
  if constexpr (kHasDateFallback<T>) {
    if (IsDate(v)) {
      value = FromTotalSeconds<T>(v);
      return true;
    }
  }
  return false;
}

// The header only declares this template and its body is here, so other source files link against
// these instantiations. A new target needs its own line.
template bool VariantConvertTo<kToInt32>(RuntimeObjectHeader*, ConvertValue<kToInt32>&);
template bool VariantConvertTo<kToUInt32>(RuntimeObjectHeader*, ConvertValue<kToUInt32>&);
template bool VariantConvertTo<kToInt64>(RuntimeObjectHeader*, ConvertValue<kToInt64>&);
template bool VariantConvertTo<kToUInt64>(RuntimeObjectHeader*, ConvertValue<kToUInt64>&);
template bool VariantConvertTo<kToSingle>(RuntimeObjectHeader*, ConvertValue<kToSingle>&);
template bool VariantConvertTo<kToDouble>(RuntimeObjectHeader*, ConvertValue<kToDouble>&);
template bool VariantConvertTo<kToBoolean>(RuntimeObjectHeader*, ConvertValue<kToBoolean>&);
template bool VariantConvertTo<kToColor>(RuntimeObjectHeader*, ConvertValue<kToColor>&);
template bool VariantConvertTo<kToString>(RuntimeObjectHeader*, ConvertValue<kToString>&);
template bool VariantConvertTo<kToCurrency>(RuntimeObjectHeader*, ConvertValue<kToCurrency>&);
template bool VariantConvertTo<kToPtr>(RuntimeObjectHeader*, ConvertValue<kToPtr>&);
template bool VariantConvertTo<kToCString>(RuntimeObjectHeader*, ConvertValue<kToCString>&);
template bool VariantConvertTo<kToWString>(RuntimeObjectHeader*, ConvertValue<kToWString>&);
template bool VariantConvertTo<kToPString>(RuntimeObjectHeader*, ConvertValue<kToPString>&);
template bool VariantConvertTo<kToCFStringRef>(RuntimeObjectHeader*, ConvertValue<kToCFStringRef>&);
template bool VariantConvertTo<kToWindowPtr>(RuntimeObjectHeader*, ConvertValue<kToWindowPtr>&);
template bool VariantConvertTo<kToOSType>(RuntimeObjectHeader*, ConvertValue<kToOSType>&);

int32_t VariantToInt32(RuntimeObjectHeader* v) { return ConvertOrRaise<kToInt32>(v); }
uint32_t VariantToUInt32(RuntimeObjectHeader* v) { return ConvertOrRaise<kToUInt32>(v); }
int64_t VariantToInt64(RuntimeObjectHeader* v) { return ConvertOrRaise<kToInt64>(v); }
uint64_t VariantToUInt64(RuntimeObjectHeader* v) { return ConvertOrRaise<kToUInt64>(v); }
float VariantToSingle(RuntimeObjectHeader* v) { return ConvertOrRaise<kToSingle>(v); }
double VariantToDouble(RuntimeObjectHeader* v) { return ConvertOrRaise<kToDouble>(v); }
bool VariantToBoolean(RuntimeObjectHeader* v) { return ConvertOrRaise<kToBoolean>(v); }
uint32_t VariantToColor(RuntimeObjectHeader* v) { return ConvertOrRaise<kToColor>(v); }
// The caller owns the returned text and releases it, as CompareTexts does.
TULOstring VariantToString(RuntimeObjectHeader* v) { return ConvertOrRaise<kToString>(v); }
Currency VariantToCurrency(RuntimeObjectHeader* v) { return ConvertOrRaise<kToCurrency>(v); }
uint32_t VariantToPtr(RuntimeObjectHeader* v) { return ConvertOrRaise<kToPtr>(v); }
uint32_t VariantToCString(RuntimeObjectHeader* v) { return ConvertOrRaise<kToCString>(v); }
uint32_t VariantToWString(RuntimeObjectHeader* v) { return ConvertOrRaise<kToWString>(v); }
uint32_t VariantToPString(RuntimeObjectHeader* v) { return ConvertOrRaise<kToPString>(v); }
uint32_t VariantToCFStringRef(RuntimeObjectHeader* v) { return ConvertOrRaise<kToCFStringRef>(v); }
uint32_t VariantToWindowPtr(RuntimeObjectHeader* v) { return ConvertOrRaise<kToWindowPtr>(v); }
uint32_t VariantToOSType(RuntimeObjectHeader* v) { return ConvertOrRaise<kToOSType>(v); }

RuntimeObjectHeader* VariantToObject(RuntimeObjectHeader* v) {
  // No conversion takes place: the same pointer goes back with a lock added, which the caller has
  // to release.
  RuntimeLockObject(v);
  return v;
}

}  // namespace kq
