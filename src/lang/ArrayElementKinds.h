// What the element access of each typed array needs to know about its
// element: the stored width, how a read value is widened, equality for
// IndexOf, and whether the array holds a reference to each element.
#pragma once

#include <cstdint>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/Array.h"

namespace kq {

// Result is the width a read value is widened to, so that the whole return
// register holds it (zero-extended when unsigned, sign-extended when signed).
template <ArrayElementType Code, typename StoredType, typename ResultType = StoredType>
struct PlainElement {
  static constexpr ArrayElementType kCode = Code;
  static constexpr bool kCounted = false;
  static constexpr void* kRetainElement = nullptr;
  static constexpr void* kReleaseElement = nullptr;
  using Stored = StoredType;
  using Result = ResultType;
  static void Retain(Stored) {}
  static void Release(Stored) {}
  // For floating types a NaN is unequal to everything, itself included.
  static bool Equal(Stored a, Stored b) { return a == b; }
};

// Each element holds a reference: storing retains, overwriting or freeing releases.
template <ArrayElementType Code, typename StoredType, auto RetainFunction, auto ReleaseFunction>
struct CountedElement {
  static constexpr ArrayElementType kCode = Code;
  static constexpr bool kCounted = true;
  static constexpr auto kRetainElement = RetainFunction;
  static constexpr auto kReleaseElement = ReleaseFunction;
  using Stored = StoredType;
  using Result = StoredType;
  static void Retain(Stored element) { RetainFunction(element); }
  static void Release(Stored element) { ReleaseFunction(element); }
  static bool Equal(Stored a, Stored b) { return a == b; }
};

struct StringElement : CountedElement<kArrayString, StringRecord*, &RuntimeLockString, &RuntimeUnlockString> {
  static bool Equal(Stored a, Stored b) { return StringCompareNoCase(a, b) == 0; }
};

using ObjectElement = CountedElement<kArrayObject, RuntimeObjectHeader*, &RuntimeLockObject, &RuntimeUnlockObject>;

using Int32Element = PlainElement<kArrayInt32, int32_t>;
using SingleElement = PlainElement<kArraySingle, float>;
using DoubleElement = PlainElement<kArrayDouble, double>;
using UInt8Element = PlainElement<kArrayUInt8, uint8_t, uint32_t>;
using Int8Element = PlainElement<kArrayInt8, int8_t, int32_t>;
using UInt16Element = PlainElement<kArrayUInt16, uint16_t, uint32_t>;
using Int16Element = PlainElement<kArrayInt16, int16_t, int32_t>;
using UInt32Element = PlainElement<kArrayUInt32, uint32_t>;
using UInt64Element = PlainElement<kArrayUInt64, uint64_t>;
using Int64Element = PlainElement<kArrayInt64, int64_t>;
using PtrElement = PlainElement<kArrayPtr, uint32_t>;
using ColorElement = PlainElement<kArrayColor, uint32_t>;
using CurrencyElement = PlainElement<kArrayCurrency, int64_t>;
// Stored as given (no normalising to 0 or 1) and read back sign-extended.
using BooleanElement = PlainElement<kArrayBoolean, int8_t, int32_t>;

}  // namespace kq
