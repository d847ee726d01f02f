// Comparing variants in their common type. Nil sorts after everything; NaN
// sorts after every number and equals only NaN, so that equality stays an
// equivalence that Dictionary keys can rely on.
#include <cmath>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/Date.h"
#include "lang/StringFunctions.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

using Box = RuntimeObjectHeader*;

template <typename Value>
int32_t Order(Value a, Value b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

template <typename Real>
int32_t OrderReals(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return Order(std::isnan(a), std::isnan(b));
  return Order(a, b);
}

template <typename Value>
int32_t CompareAs(Value (*convert)(Box), Box a, Box b, int32_t (*order)(Value, Value)) {
  const RaiseWatch watch;
  const Value x = convert(a);
  const Value y = convert(b);
  return watch.Raised() ? 0 : order(x, y);
}

int32_t CompareDates(Box a, Box b) {
  Box x = VariantToDate(a);
  Box y = VariantToDate(b);
  const int32_t order = x && y ? DateCompare(reinterpret_cast<DateObject*>(x), reinterpret_cast<DateObject*>(y)) : 0;
  RuntimeUnlockObject(x);
  RuntimeUnlockObject(y);
  return order;
}

int32_t CompareTexts(Box a, Box b) {
  TULOstring x = VariantToString(a);
  TULOstring y = VariantToString(b);
  const int32_t order = RuntimeStringCompare(x, y);
  StringRelease(x);
  StringRelease(y);
  return order;
}

// True sorts before False.
int32_t CompareBooleans(bool a, bool b) { return Order(b, a); }

// Values without a common type are equal only when they are one object;
// otherwise the unsigned hashes order them, then the codes, then the addresses.
int32_t CompareUnrelated(Box a, Box b) {
  if (a == b) return 0;
  const RaiseWatch watch;
  const auto hashA = static_cast<uint32_t>(VariantHash(a));
  const auto hashB = static_cast<uint32_t>(VariantHash(b));
  if (watch.Raised()) return 0;
  if (int32_t order = Order(hashA, hashB)) return order;
  if (int32_t order = Order(VarType(a), VarType(b))) return order;
  return Order(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
}

bool IsTextType(int32_t type) {
  return type == kVarTypeString || (type >= kVarTypeCString && type <= kVarTypeCFStringRef);
}

}  // namespace

int32_t VariantCompare(Box a, Box b) {
  if (!a || !b) return Order(a == nullptr, b == nullptr);
  const int32_t type = VariantResultTypeOf(a, b);
  if (IsTextType(type)) return CompareTexts(a, b);
  if (type == kNoCommonType || (type & kVarTypeArray)) return CompareUnrelated(a, b);
  switch (type) {
    case kVarTypeObject:
      return a == b ? 0 : Order(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
    case kVarTypeInt32:
    case kVarTypeColor:
    case 17:
    case kVarTypeOSType:
    case kVarTypePtr:
      return CompareAs<int32_t>(&VariantToInt32, a, b, &Order<int32_t>);
    case kVarTypeWindowPtr:
      return CompareAs<uint32_t>(&VariantToWindowPtr, a, b, &Order<uint32_t>);
    case kVarTypeInt64:
      return CompareAs<int64_t>(&VariantToInt64, a, b, &Order<int64_t>);
    case kVarTypeCurrency:
      return CompareAs<Currency>(&VariantToCurrency, a, b, &Order<Currency>);
    case kVarTypeSingle:
      return CompareAs<float>(&VariantToSingle, a, b, &OrderReals<float>);
    case kVarTypeDouble:
      return CompareAs<double>(&VariantToDouble, a, b, &OrderReals<double>);
    case kVarTypeDate:
      return CompareDates(a, b);
    case kVarTypeBoolean:
      return CompareAs<bool>(&VariantToBoolean, a, b, &CompareBooleans);
    default:
      RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
      return 0;
  }
}

// A comparison that raised decides nothing, so it never makes two values equal.
bool VariantEqual(Box a, Box b) {
  const RaiseWatch watch;
  return VariantCompare(a, b) == 0 && !watch.Raised();
}

}  // namespace kq
