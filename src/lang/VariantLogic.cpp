// And, Or, XOr, Not and negation on variants: bitwise on integers, logical on
// everything else.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/Numeric.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

using Box = RuntimeObjectHeader*;

// Applies logical operators and negation by converting operands, computing on plain values and
// boxing the result. And, Or and XOr meet in Combine, where the result type of the pair selects
// integer or Boolean work; Not and negation go by the single operand's type. Conversions run under
// a RaiseWatch, and a raise gives nil in place of a result.
enum class Logic { kAnd, kOr, kXOr };

template <typename Integer>
Integer Bitwise(Logic logic, Integer x, Integer y) {
  switch (logic) {
    case Logic::kAnd:
      return x & y;
    case Logic::kOr:
      return x | y;
    default:
      return x ^ y;
  }
}

template <typename Integer>
Box BitwiseOf(Logic logic, Integer (*convert)(Box), Box (*box)(Integer), Box a, Box b) {
  // Both operands are converted before the watch is asked, so b is converted even when a has
  // raised.
  const RaiseWatch watch;
  const Integer x = convert(a);
  const Integer y = convert(b);
  return watch.Raised() ? nullptr : box(Bitwise(logic, x, y));
}

// Or is decided by a true a, And by a false one, without converting b.
Box LogicalOf(Logic logic, Box a, Box b) {
  const RaiseWatch watch;
  const bool x = VariantToBoolean(a);
  // Checked before x is used, so that a failed conversion cannot decide the result.
  if (watch.Raised()) return nullptr;
  if (logic == Logic::kOr && x) return BooleanToVariant(true);
  if (logic == Logic::kAnd && !x) return BooleanToVariant(false);
  const bool y = VariantToBoolean(b);
  if (watch.Raised()) return nullptr;
  // With Or and a false a, or And and a true a, the result is simply b.
  return BooleanToVariant(logic == Logic::kXOr ? x != y : y);
}

Box Combine(Logic logic, Box a, Box b) {
  // Only an Int64 or Int32 result type gives bitwise work, as in 6 And 3 = 2; other pairs give a
  // Boolean.
  switch (VariantResultTypeOf(a, b)) {
    case kVarTypeInt64:
      return BitwiseOf<int64_t>(logic, &VariantToInt64, &Int64ToVariant, a, b);
    case kVarTypeInt32:
      return BitwiseOf<int32_t>(logic, &VariantToInt32, &Int32ToVariant, a, b);
    default:
      return LogicalOf(logic, a, b);
  }
}

template <typename Value>
Box Mapped(Value (*convert)(Box), Box (*box)(Value), Box a, Value (*operation)(Value)) {
  // Converts, computes and boxes in one type, so the result keeps the type that the caller's
  // switch chose.
  const RaiseWatch watch;
  const Value x = convert(a);
  return watch.Raised() ? nullptr : box(operation(x));
}

Box BooleanNot(Box a) {
  const RaiseWatch watch;
  const bool x = VariantToBoolean(a);
  return watch.Raised() ? nullptr : BooleanToVariant(!x);
}

}  // namespace

RuntimeObjectHeader* VariantAnd(Box a, Box b) { return Combine(Logic::kAnd, a, b); }
RuntimeObjectHeader* VariantOr(Box a, Box b) { return Combine(Logic::kOr, a, b); }
RuntimeObjectHeader* VariantXOr(Box a, Box b) { return Combine(Logic::kXOr, a, b); }

RuntimeObjectHeader* VariantNegate(Box a) {
  switch (VarType(a)) {
    // The subtraction is done unsigned because negating the lowest value would overflow a signed
    // integer; here -2147483648 wraps back to itself. Int64 and Currency below do the same.
    case kVarTypeInt32:
      return Mapped<int32_t>(&VariantToInt32, &Int32ToVariant, a,
                             [](int32_t x) { return static_cast<int32_t>(0u - static_cast<uint32_t>(x)); });
    case kVarTypeInt64:
      return Mapped<int64_t>(&VariantToInt64, &Int64ToVariant, a,
                             [](int64_t x) { return static_cast<int64_t>(0ull - static_cast<uint64_t>(x)); });
    case kVarTypeSingle:
      return Mapped<float>(&VariantToSingle, &SingleToVariant, a, [](float x) { return -x; });
    // Negates the scaled integer itself, so no precision is lost through a Double.
    case kVarTypeCurrency:
      return Mapped<Currency>(&VariantToCurrency, &CurrencyToVariant, a,
                              [](Currency x) { return static_cast<Currency>(0ull - static_cast<uint64_t>(x)); });
    case kVarTypePtr:
      RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition());
      return nullptr;
    // Types without a case of their own are converted to a Double and give a Double.
    default:
      return Mapped<double>(&VariantToDouble, &DoubleToVariant, a, [](double x) { return -x; });
  }
}

// Integers take the bitwise complement, like their And, Or and XOr.
RuntimeObjectHeader* VariantNot(Box a) {
  switch (VarType(a)) {
    case kVarTypeInt32:
      // The complement of 5 is -6, and of 0 is -1, not a Boolean.
      return Mapped<int32_t>(&VariantToInt32, &Int32ToVariant, a, [](int32_t x) { return ~x; });
    case kVarTypeInt64:
      return Mapped<int64_t>(&VariantToInt64, &Int64ToVariant, a, [](int64_t x) { return ~x; });
    default:
      return BooleanNot(a);
  }
}

}  // namespace kq
