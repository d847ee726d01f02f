// Numbers moving between the type a plug-in reads or writes and the type of a
// property: integers are sign- or zero-extended by their own type and cut to
// the other's width, floats truncate toward zero, and Currency moves as its raw
// count of 1/10,000 units.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

enum class NumberKind : uint8_t { kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kUInt64, kSingle, kDouble };

struct Number {
  NumberKind kind;
  uint64_t bits;  // integers, extended to 64 bits by the kind's sign
  double real;    // Single and Double
};

// The kind that holds a property of that type (Boolean is an unsigned byte,
// Color and OSType unsigned words, Currency a signed 64-bit count); false for
// any other type name.
bool NumberKindOfType(TULOstring typeName, NumberKind* kind);

Number ConvertNumber(const Number& value, NumberKind target);

template <typename T>
constexpr NumberKind KindOf() {
  if constexpr (std::is_floating_point_v<T>) return sizeof(T) == 4 ? NumberKind::kSingle : NumberKind::kDouble;
  constexpr bool isSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1) return isSigned ? NumberKind::kInt8 : NumberKind::kUInt8;
  if constexpr (sizeof(T) == 2) return isSigned ? NumberKind::kInt16 : NumberKind::kUInt16;
  if constexpr (sizeof(T) == 4) return isSigned ? NumberKind::kInt32 : NumberKind::kUInt32;
  return isSigned ? NumberKind::kInt64 : NumberKind::kUInt64;
}

template <typename T>
Number NumberOf(T value) {
  if constexpr (std::is_floating_point_v<T>) return Number{KindOf<T>(), 0, value};
  if constexpr (std::is_signed_v<T>) return Number{KindOf<T>(), static_cast<uint64_t>(static_cast<int64_t>(value)), 0};
  return Number{KindOf<T>(), static_cast<uint64_t>(value), 0};
}

// The number as T, converted first.
template <typename T>
T ValueOf(const Number& number) {
  const Number converted = ConvertNumber(number, KindOf<T>());
  if constexpr (std::is_floating_point_v<T>) return static_cast<T>(converted.real);
  return static_cast<T>(converted.bits);
}

// Getters and setters in the property's own type, called as
// getter(object, parameter) and setter(object, parameter, value).
Number CallNumberGetter(void* getter, RuntimeObjectHeader* object, uint32_t parameter, NumberKind kind);
void CallNumberSetter(void* setter, RuntimeObjectHeader* object, uint32_t parameter, const Number& value);

// The getter's value as T; a getter of T's own kind gives it without a conversion.
template <typename T>
T CallNumberGetterAs(void* getter, RuntimeObjectHeader* object, uint32_t parameter, NumberKind kind) {
  if (kind == KindOf<T>()) return reinterpret_cast<T (*)(RuntimeObjectHeader*, uint32_t)>(getter)(object, parameter);
  return ValueOf<T>(CallNumberGetter(getter, object, parameter, kind));
}

}  // namespace kq
