/*
 * Carries numbers between plug-in types and property types through Number, which keeps integers in
 * 64 bits, extended according to their kind, and reals in a double. NumberKindOfType reads the
 * kind from a type name; CallNumberGetter and CallNumberSetter use such a kind to call a property
 * with its exact C++ type. ConvertNumber changes one kind into another, going through Truncated
 * for reals and Fit for the final integer width.
 */
#include "plugins/PluginPropertyNumbers.h"

#include <cmath>
#include <string_view>

#include "kernel/application/Utility.h"
#include "kernel/strings/FloatIntConversions.h"

namespace kq {
namespace {

struct TypeKind {
  const char* name;
  NumberKind kind;
};

// Several names share a kind: Color and OSType are handled as UInt32, Currency as Int64 and
// Boolean as UInt8, so conversions see just width and sign.
const TypeKind kTypeKinds[] = {
    {"Integer", NumberKind::kInt32}, {"Int32", NumberKind::kInt32},    {"Color", NumberKind::kUInt32},
    {"UInt32", NumberKind::kUInt32}, {"OSType", NumberKind::kUInt32},  {"Int64", NumberKind::kInt64},
    {"Currency", NumberKind::kInt64}, {"UInt64", NumberKind::kUInt64}, {"Int16", NumberKind::kInt16},
    {"Short", NumberKind::kInt16},   {"UInt16", NumberKind::kUInt16},  {"Int8", NumberKind::kInt8},
    {"UInt8", NumberKind::kUInt8},   {"Byte", NumberKind::kUInt8},     {"Boolean", NumberKind::kUInt8},
    {"Single", NumberKind::kSingle}, {"Double", NumberKind::kDouble},
};

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr uint64_t kInt64Invalid = 0x8000000000000000ull;

bool IsReal(NumberKind kind) { return kind == NumberKind::kSingle || kind == NumberKind::kDouble; }

bool IsSigned(NumberKind kind) {
  return kind == NumberKind::kInt8 || kind == NumberKind::kInt16 || kind == NumberKind::kInt32 ||
         kind == NumberKind::kInt64;
}

// Cut to the kind's width and extended again by its sign.
uint64_t Fit(uint64_t bits, NumberKind kind) {
  // 200 as Int8 becomes -56, held as 0xFFFFFFFFFFFFFFC8, while 456 as UInt8 becomes 200. Without
  // the sign extension, ConvertNumber would read a small negative integer as a large positive one
  // when making a real.
  switch (kind) {
    case NumberKind::kInt8:
      return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(bits)));
    case NumberKind::kUInt8:
      return static_cast<uint8_t>(bits);
    case NumberKind::kInt16:
      return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(bits)));
    case NumberKind::kUInt16:
      return static_cast<uint16_t>(bits);
    case NumberKind::kInt32:
      return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(bits)));
    case NumberKind::kUInt32:
      return static_cast<uint32_t>(bits);
    default:
      return bits;
  }
}

// Toward zero; what has no such integer (NaN, out of range) becomes the
// invalid value of its width, as compiled code's conversions give it.
uint64_t Truncated(double real, NumberKind target) {
  // Values from 2^63 up to 2^64 fit UInt64 but not int64_t, so they are cast directly before the
  // signed path below would refuse them.
  if (target == NumberKind::kUInt64 && real >= kTwoTo63 && real < 2 * kTwoTo63) return static_cast<uint64_t>(real);
  if (target == NumberKind::kInt64 || target == NumberKind::kUInt64) {
    // The range test is negated because comparisons with NaN are false, which sends NaN here too.
    if (!(real >= -kTwoTo63 && real < kTwoTo63)) return kInt64Invalid;
    return static_cast<uint64_t>(static_cast<int64_t>(std::trunc(real)));
  }
  return static_cast<uint64_t>(static_cast<int64_t>(FPToInt(real)));
}

template <typename Call>
auto WithType(NumberKind kind, Call call) {
  // The zero passed to call serves as a type tag. The branches must agree on one return type, so
  // call has to give the same result type for every kind.
  switch (kind) {
    case NumberKind::kInt8:
      return call(int8_t{});
    case NumberKind::kUInt8:
      return call(uint8_t{});
    case NumberKind::kInt16:
      return call(int16_t{});
    case NumberKind::kUInt16:
      return call(uint16_t{});
    case NumberKind::kInt32:
      return call(int32_t{});
    case NumberKind::kUInt32:
      return call(uint32_t{});
    case NumberKind::kInt64:
      return call(int64_t{});
    case NumberKind::kUInt64:
      return call(uint64_t{});
    case NumberKind::kSingle:
      return call(float{});
    default:
      return call(double{});
  }
}

}  // namespace

bool NumberKindOfType(TULOstring typeName, NumberKind* kind) {
  if (!typeName) return false;
  const char* name = StringCStringConst(&typeName);
  for (const TypeKind& entry : kTypeKinds) {
    if (CStringCompareNoCase(entry.name, name) == 0) {
      *kind = entry.kind;
      return true;
    }
  }
  return false;
}

Number ConvertNumber(const Number& value, NumberKind target) {
  Number out{target, 0, 0};
  if (IsReal(target)) {
    if (IsReal(value.kind)) {
      out.real = value.real;
    } else {
      out.real = IsSigned(value.kind) ? static_cast<double>(static_cast<int64_t>(value.bits))
                                      : static_cast<double>(value.bits);
    }
    if (target == NumberKind::kSingle) out.real = static_cast<float>(out.real);
    return out;
  }
  // Converting 70000 to Int16 gives 70000 - 65536 = 4464.
  out.bits = Fit(IsReal(value.kind) ? Truncated(value.real, target) : value.bits, target);
  return out;
}

Number CallNumberGetter(void* getter, RuntimeObjectHeader* object, uint32_t parameter, NumberKind kind) {
  return WithType(kind, [&](auto type) {
    using T = decltype(type);
    // Calling with the exact T matters, as integer and floating-point results can come back in
    // different registers.
    return NumberOf(reinterpret_cast<T (*)(RuntimeObjectHeader*, uint32_t)>(getter)(object, parameter));
  });
}

void CallNumberSetter(void* setter, RuntimeObjectHeader* object, uint32_t parameter, const Number& value) {
  WithType(value.kind, [&](auto type) {
    using T = decltype(type);
    // The argument type follows value.kind, so the caller has to convert value to the property's
    // own kind beforehand.
    reinterpret_cast<void (*)(RuntimeObjectHeader*, uint32_t, T)>(setter)(object, parameter, ValueOf<T>(value));
  });
}

}  // namespace kq
