// The arithmetic operators on variants. Integer arithmetic wraps in two's
// complement; a conversion that raised leaves no result.
#include <climits>
#include <cmath>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/strings/FloatIntConversions.h"
#include "lang/Numeric.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

using Box = RuntimeObjectHeader*;

// The operators compute in unsigned types, because signed overflow is undefined in C++, and
// convert back here: 2147483647 + 1 becomes -2147483648.
int32_t WrapInt32(uint32_t value) { return static_cast<int32_t>(value); }
int64_t WrapInt64(uint64_t value) { return static_cast<int64_t>(value); }

// Returns nil so that an operator can raise and leave in one return statement.
Box RaiseTypeMismatch() {
  RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
  return nullptr;
}

// Raises when it answers true, so a caller only has to return nil. It runs before the operands'
// types are looked at.
bool EitherNil(Box a, Box b) {
  if (a && b) return false;
  RaiseNilObjectException();
  return true;
}

// Both operands converted to one type; the result is boxed unless a conversion raised.
template <typename Value, typename Operation, typename Boxer>
Box Combine(Value (*convert)(Box), Box a, Box b, Operation operation, Boxer box) {
  // The watch must be set up before the first conversion. Checking after each one keeps the second
  // from running once the first has raised, and keeps the operation from seeing a meaningless
  // value.
  const RaiseWatch watch;
  const Value x = convert(a);
  if (watch.Raised()) return nullptr;
  const Value y = convert(b);
  if (watch.Raised()) return nullptr;
  return box(operation(x, y));
}

// The conversion into a type and the box of its results.
template <typename Value, Value (*Convert)(Box), Box (*Boxer)(Value)>
struct Kind {
  template <typename Operation>
  static Box Apply(Box a, Box b, Operation operation) {
    // The operation may be a lambda or a plain function pointer; Value ties the converter and the
    // boxer to the same type.
    return Combine(Convert, a, b, operation, Boxer);
  }
};

using AsInt32 = Kind<int32_t, &VariantToInt32, &Int32ToVariant>;
using AsInt64 = Kind<int64_t, &VariantToInt64, &Int64ToVariant>;
using AsSingle = Kind<float, &VariantToSingle, &SingleToVariant>;
using AsDouble = Kind<double, &VariantToDouble, &DoubleToVariant>;
using AsCurrency = Kind<Currency, &VariantToCurrency, &CurrencyToVariant>;
using AsPtr = Kind<uint32_t, &VariantToUInt32, &PtrToVariant>;

// Unlike Combine, this converts both operands before it checks for a raise, so that both strings
// reach the releases at the end on either path.
Box Concatenate(Box a, Box b) {
  const RaiseWatch watch;
  TULOstring left = VariantToString(a);
  TULOstring right = VariantToString(b);
  Box result = nullptr;
  if (!watch.Raised()) {
    TULOstring joined = StringConcat(left, right);
    result = StringToVariant(joined);
    StringRelease(joined);
  }
  StringRelease(left);
  StringRelease(right);
  return result;
}

bool IsTextType(int32_t type) {
  // The range 18 to 21 covers the C, wide, Pascal and CFString codes; 22 and 23, the window
  // pointer and OSType, lie outside it.
  return type == kVarTypeString || (type >= kVarTypeCString && type <= kVarTypeCFStringRef);
}

// Integer division and remainder never fault: by zero they give 0, and the
// one quotient that overflows gives the dividend.
template <typename Integer>
Integer Quotient(Integer a, Integer b) {
  if (b == 0) return 0;
  // The smallest integer divided by -1 has no representable result and can trap in the processor.
  // Negating in unsigned arithmetic gives -2147483648 back for -2147483648, and -7 for 7.
  if (b == -1) return static_cast<Integer>(0 - static_cast<std::make_unsigned_t<Integer>>(a));
  return a / b;
}

template <typename Integer>
Integer Remainder(Integer a, Integer b) {
  // A remainder by -1 is 0 for every dividend, so answering early avoids the overflowing division
  // behind the % operator.
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// Gives std::pow, which is overloaded, a single address that can be passed as an operation;
// integer and float arguments widen to double.
double Power(double x, double y) { return std::pow(x, y); }

}  // namespace

// The result type of the pair selects both the conversion and the box. Text joins a before b, so
// operand order matters here even though addition is otherwise symmetric. A type without a case
// raises a mismatch, which is why Double is listed explicitly.
RuntimeObjectHeader* VariantAdd(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  const int32_t type = VariantResultTypeOf(a, b);
  if (IsTextType(type)) return Concatenate(a, b);
  switch (type) {
    case kVarTypeInt32:
    case kVarTypeOSType:
      return AsInt32::Apply(a, b, [](int32_t x, int32_t y) { return WrapInt32(uint32_t(x) + uint32_t(y)); });
    case kVarTypeInt64:
      return AsInt64::Apply(a, b, [](int64_t x, int64_t y) { return WrapInt64(uint64_t(x) + uint64_t(y)); });
    case kVarTypeSingle:
      return AsSingle::Apply(a, b, [](float x, float y) { return Rounded(x + y); });
    case kVarTypeDouble:
      return AsDouble::Apply(a, b, [](double x, double y) { return x + y; });
    case kVarTypeCurrency:
      return AsCurrency::Apply(a, b, [](Currency x, Currency y) { return WrapInt64(uint64_t(x) + uint64_t(y)); });
    case kVarTypePtr:
      return AsPtr::Apply(a, b, [](uint32_t x, uint32_t y) { return x + y; });
    default:
      return RaiseTypeMismatch();
  }
}

// The Right forms swap the operands, which also makes b the first one converted.
RuntimeObjectHeader* VariantAddRight(Box a, Box b) { return VariantAdd(b, a); }

RuntimeObjectHeader* VariantSubtract(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  switch (VariantResultTypeOf(a, b)) {
    case kVarTypeInt32:
    case kVarTypeOSType:
      return AsInt32::Apply(a, b, [](int32_t x, int32_t y) { return WrapInt32(uint32_t(x) - uint32_t(y)); });
    case kVarTypeInt64:
      return AsInt64::Apply(a, b, [](int64_t x, int64_t y) { return WrapInt64(uint64_t(x) - uint64_t(y)); });
    case kVarTypeSingle:
      return AsSingle::Apply(a, b, [](float x, float y) { return Rounded(x - y); });
    case kVarTypeCurrency:
      return AsCurrency::Apply(a, b, [](Currency x, Currency y) { return WrapInt64(uint64_t(x) - uint64_t(y)); });
    case kVarTypePtr:
      return AsPtr::Apply(a, b, [](uint32_t x, uint32_t y) { return x - y; });
    // Types without a case, text among them, are computed as Double, where VariantAdd would join
    // text or raise. Text that cannot be converted is left to the conversion to report.
    default:
      return AsDouble::Apply(a, b, [](double x, double y) { return x - y; });
  }
}

RuntimeObjectHeader* VariantSubtractRight(Box a, Box b) { return VariantSubtract(b, a); }

RuntimeObjectHeader* VariantMultiply(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  switch (VariantResultTypeOf(a, b)) {
    case kVarTypeInt32:
    case kVarTypeOSType:
      // The low 32 bits of a product are the same for signed and unsigned factors: 65536 * 65536
      // gives 0.
      return AsInt32::Apply(a, b, [](int32_t x, int32_t y) { return WrapInt32(uint32_t(x) * uint32_t(y)); });
    case kVarTypeInt64:
      return AsInt64::Apply(a, b, [](int64_t x, int64_t y) { return WrapInt64(uint64_t(x) * uint64_t(y)); });
    case kVarTypeSingle:
      return AsSingle::Apply(a, b, [](float x, float y) { return Rounded(x * y); });
    case kVarTypeCurrency:
      // Currency values are scaled integers. A sum keeps the scale, but a plain product would
      // carry it twice, so this needs a function of its own.
      return AsCurrency::Apply(a, b, &RuntimeMulCurrency);
    case kVarTypePtr:
      return AsPtr::Apply(a, b, [](uint32_t x, uint32_t y) { return x * y; });
    default:
      return AsDouble::Apply(a, b, [](double x, double y) { return x * y; });
  }
}

RuntimeObjectHeader* VariantDivide(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  if (VariantResultTypeOf(a, b) == kVarTypeCurrency) return AsCurrency::Apply(a, b, &RuntimeDivCurrency);
  // Integers are divided as Double too, so 7 / 2 gives 3.5. A zero divisor raises nothing here and
  // gives an infinity or NaN.
  return AsDouble::Apply(a, b, [](double x, double y) { return x / y; });
}

RuntimeObjectHeader* VariantDivideRight(Box a, Box b) { return VariantDivide(b, a); }

RuntimeObjectHeader* VariantIntegerDivide(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  const int32_t type = VariantResultTypeOf(a, b);
  // Currency operands are converted to Int64 and the quotient is boxed as Int64, not as Currency.
  // Types other than these two go through Int32, so a Double operand is converted before the
  // division, not after it.
  if (type == kVarTypeInt64 || type == kVarTypeCurrency) return AsInt64::Apply(a, b, &Quotient<int64_t>);
  return AsInt32::Apply(a, b, &Quotient<int32_t>);
}

RuntimeObjectHeader* VariantIntegerDivideRight(Box a, Box b) { return VariantIntegerDivide(b, a); }

// The remainder takes the sign of the dividend, as in C++: -7 modulo 2 gives -1.
RuntimeObjectHeader* VariantModulo(Box a, Box b) {
  if (VariantResultTypeOf(a, b) == kVarTypeInt64) return AsInt64::Apply(a, b, &Remainder<int64_t>);
  return AsInt32::Apply(a, b, &Remainder<int32_t>);
}

RuntimeObjectHeader* VariantModuloRight(Box a, Box b) { return VariantModulo(b, a); }

// Results out of range, and NaN, give the FPU's integer store value.
RuntimeObjectHeader* VariantPower(Box a, Box b) {
  if (EitherNil(a, b)) return nullptr;
  switch (VariantResultTypeOf(a, b)) {
    case kVarTypeInt32:
    case kVarTypeOSType:
      return AsInt32::Apply(a, b, [](int32_t x, int32_t y) { return FPToInt(Power(x, y)); });
    case kVarTypeInt64:
      // The power is computed in Double, so large Int64 results lose their low digits: 3 to the
      // power 35 is 50031545098999707, which a Double cannot hold exactly.
      return AsInt64::Apply(a, b, [](int64_t x, int64_t y) { return TruncateToInt64(Power(double(x), double(y))); });
    case kVarTypeSingle:
      return AsSingle::Apply(a, b, [](float x, float y) { return Rounded(float(Power(x, y))); });
    case kVarTypeDouble:
      return AsDouble::Apply(a, b, &Power);
    case kVarTypePtr:
      return AsPtr::Apply(a, b, [](uint32_t x, uint32_t y) { return static_cast<uint32_t>(FPToInt(Power(x, y))); });
    // Currency and text have no case here and raise a mismatch.
    default:
      return RaiseTypeMismatch();
  }
}

RuntimeObjectHeader* VariantPowerRight(Box a, Box b) { return VariantPower(b, a); }

}  // namespace kq
