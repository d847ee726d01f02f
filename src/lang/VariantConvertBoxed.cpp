// The Operator_Convert methods of the boxed scalar classes.
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kernel/loader/CodeAddress.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/NumberText.h"
#include "lang/UnsupportedFormatRaise.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// The result is a reference into the box itself, which lets StringSource replace the stored text.
// Nothing checks the box's class, so Payload must be the type that the box really holds.
template <typename Payload>
Payload& PayloadOf(RuntimeObjectHeader* box) {
  return reinterpret_cast<VariantBox<Payload>*>(box)->value;
}

// As the FPU's 32-bit integer store: out of range and NaN give the minimum.
int32_t TruncateToInt32(double value) {
  const int64_t wide = TruncateToInt64(value);
  // For example, -2.7 becomes -2, while 3000000000 lies above INT32_MAX and becomes -2147483648.
  return wide < INT32_MIN || wide > INT32_MAX ? INT32_MIN : static_cast<int32_t>(wide);
}

// Integers, Boolean, Color and the 32-bit handles: the value widened to 64 bits.
template <ConvertTarget T>
ConvertValue<T> FromInteger(int64_t wide, bool unsignedWide, uint32_t color) {
  if constexpr (T == kToInt32 || T == kToInt64 || T == kToUInt64) {
    return static_cast<ConvertValue<T>>(wide);
  } else if constexpr (T == kToBoolean) {
    return wide != 0;
  } else if constexpr (T == kToSingle || T == kToDouble) {
    using Real = ConvertValue<T>;
    // A UInt64 arrives as the same bits in a signed integer, so its largest value shows up here as
    // -1. The flag restores the unsigned reading before the conversion to a real; without it the
    // result would be -1 instead of about 1.8e19. The Currency branch needs the flag for the same
    // reason.
    return Rounded(unsignedWide ? static_cast<Real>(static_cast<uint64_t>(wide)) : static_cast<Real>(wide));
  } else if constexpr (T == kToCurrency) {
    return unsignedWide ? RuntimeCvtUInt64ToCurrency(static_cast<uint64_t>(wide)) : RuntimeCvtSInt64ToCurrency(wide);
  } else if constexpr (T == kToColor) {
    // The colour is passed in separately because a Boolean's colour is not its number: True counts
    // as 1 but gives &hFFFFFF.
    return color;
  } else {
    return static_cast<uint32_t>(wide);
  }
}

TULOstring BooleanText(bool value) { return StringFromLiteral(value ? "True" : "False"); }

TULOstring ColorText(uint32_t value) {
  char text[16];
  // Six digits are the minimum, not the limit: 255 gives "&h0000FF", and a value with bits above
  // the low 24 prints up to eight digits, which still fits the buffer.
  std::snprintf(text, sizeof text, "&h%06X", static_cast<unsigned>(value));
  return StringFromLiteral(text);
}

TULOstring UnsignedText(uint32_t value) {
  TULOstring pattern = StringFromLiteral("-#");
  // A double holds every 32-bit integer exactly, so no digit is lost on the way through
  // FormatNumber.
  TULOstring text = FormatNumber(static_cast<double>(value), pattern);
  StringRelease(pattern);
  return text;
}

template <BoxedKind K>
int64_t WideOf(RuntimeObjectHeader* box) {
  // Unsigned 32-bit payloads are zero-extended, so &hFFFFFFFF widens to 4294967295 and not to -1.
  // A UInt64 keeps its bits but may look negative, and any nonzero Boolean byte counts as 1.
  if constexpr (K == kBoxedInt32) return PayloadOf<int32_t>(box);
  else if constexpr (K == kBoxedInt64 || K == kBoxedUInt64) return PayloadOf<int64_t>(box);
  else if constexpr (K == kBoxedBoolean) return PayloadOf<uint8_t>(box) ? 1 : 0;
  else return PayloadOf<uint32_t>(box);
}

template <BoxedKind K>
TULOstring IntegerText(RuntimeObjectHeader* box) {
  // The last branch writes the remaining kinds, Ptr and WindowPtr, in hexadecimal.
  if constexpr (K == kBoxedInt32) return Int32ToString(PayloadOf<int32_t>(box));
  else if constexpr (K == kBoxedUInt32) return UnsignedText(PayloadOf<uint32_t>(box));
  else if constexpr (K == kBoxedInt64) return Int64ToString(PayloadOf<int64_t>(box));
  else if constexpr (K == kBoxedUInt64) return UInt64ToString(PayloadOf<uint64_t>(box));
  else if constexpr (K == kBoxedBoolean) return BooleanText(PayloadOf<uint8_t>(box) != 0);
  else if constexpr (K == kBoxedColor) return ColorText(PayloadOf<uint32_t>(box));
  else if constexpr (K == kBoxedOSType) return FourCharCodeToString(PayloadOf<uint32_t>(box));
  else return UInt32ToHexString(PayloadOf<uint32_t>(box));
}

template <BoxedKind K>
struct IntegerSource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    if constexpr (T == kToString) {
      return IntegerText<K>(box);
    } else {
      const int64_t wide = WideOf<K>(box);
      const uint32_t color = K == kBoxedBoolean ? (wide ? 0xFFFFFFu : 0u) : static_cast<uint32_t>(wide);
      // Only UInt64 needs the unsigned flag, as the narrower unsigned kinds are already
      // nonnegative once widened.
      return FromInteger<T>(wide, K == kBoxedUInt64, color);
    }
  }
};

template <BoxedKind K>
struct FloatSource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    // A Single widens to double without loss, so both kinds share the branches below.
    const double value = K == kBoxedSingle ? PayloadOf<float>(box) : PayloadOf<double>(box);
    // UInt32 narrows from 64 bits and so keeps 3000000000, whereas Int32, Color and the handle
    // types in the last branch go through TruncateToInt32 and get its minimum when out of range.
    // NaN differs from zero and therefore converts to True.
    if constexpr (T == kToString) return FloatVariantText(value);
    else if constexpr (T == kToUInt32) return static_cast<uint32_t>(TruncateToInt64(value));
    else if constexpr (T == kToInt64) return TruncateToInt64(value);
    else if constexpr (T == kToUInt64) return TruncateToUInt64(value);
    else if constexpr (T == kToBoolean) return value != 0;
    else if constexpr (T == kToSingle) return Rounded(static_cast<float>(value));
    else if constexpr (T == kToDouble) return value;
    else if constexpr (T == kToCurrency) return RuntimeCvtReal64ToCurrency(value);
    else return static_cast<ConvertValue<T>>(TruncateToInt32(value));
  }
};

struct CurrencySource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    const Currency value = PayloadOf<Currency>(box);
    // The last branch covers UInt32 as well as Color and the pointer and handle targets, all of
    // which take the unsigned 32-bit conversion.
    if constexpr (T == kToString) return StringStrCurrency(value);
    else if constexpr (T == kToInt32) return RuntimeCvtCurrencyToSInt32(value);
    else if constexpr (T == kToInt64) return RuntimeCvtCurrencyToSInt64(value);
    else if constexpr (T == kToUInt64) return RuntimeCvtCurrencyToUInt64(value);
    else if constexpr (T == kToBoolean) return value != 0;
    else if constexpr (T == kToSingle) return Rounded(static_cast<float>(RuntimeCvtCurrencyToReal64(value)));
    else if constexpr (T == kToDouble) return RuntimeCvtCurrencyToReal64(value);
    else if constexpr (T == kToCurrency) return value;
    else return RuntimeCvtCurrencyToUInt32(value);
  }
};

bool StartsWithNoCase(TULOstring text, const char* prefix) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(prefix));
  // The length test comes first so that the comparison never reads past the end of a shorter text.
  return StringLength(text) >= n &&
         CompareBytesNoCase(StringBytes(&text), n, reinterpret_cast<const uint8_t*>(prefix), n) == 0;
}

bool EqualsNoCase(TULOstring text, const char* other) {
  // With equal lengths, a matching prefix is the whole text.
  return StringLength(text) == std::strlen(other) && StartsWithNoCase(text, other);
}

// "&c" introduces a colour literal; Val reads it as the hexadecimal "&h".
uint32_t ColorFromText(TULOstring text) {
  TULOstring copy = StringShare(text);
  // The edit goes through the local handle, not the caller's. "&cFF0000" becomes "&hFF0000" and is
  // read as 16711680; text without the prefix goes to Val as it stands.
  if (StartsWithNoCase(copy, "&c")) *StringMutableCharAt(&copy, 1) = 'h';
  const uint32_t color = static_cast<uint32_t>(TruncateToInt64(StringVal(copy)));
  StringRelease(copy);
  return color;
}

bool TextIsTrue(TULOstring text, bool oneIsTrue) {
  // Every other text is False, "yes" and "2" included. Strings pass true for oneIsTrue and text
  // pointers pass false, so "1" is True in a String box but False in a CString box.
  return EqualsNoCase(text, "true") || (oneIsTrue && EqualsNoCase(text, "1"));
}

// Strings and text pointers read as numbers by Val's rules.
template <ConvertTarget T>
ConvertValue<T> FromText(TULOstring text, bool oneIsTrue) {
  // A String result is a share of its own, so the caller may release its text afterwards. The
  // 64-bit targets use runCLong instead of going through Val's double, which cannot hold every
  // integer beyond 2^53. The last branch keeps the low 32 bits of the truncated number.
  if constexpr (T == kToString) return StringShare(text);
  else if constexpr (T == kToInt64 || T == kToUInt64) return static_cast<ConvertValue<T>>(runCLong(text));
  else if constexpr (T == kToSingle) return Rounded(static_cast<float>(StringVal(text)));
  else if constexpr (T == kToDouble) return StringVal(text);
  else if constexpr (T == kToCurrency) return RuntimeCvtReal64ToCurrency(StringVal(text));
  else if constexpr (T == kToBoolean) return TextIsTrue(text, oneIsTrue);
  else if constexpr (T == kToColor) return ColorFromText(text);
  else return static_cast<ConvertValue<T>>(TruncateToInt64(StringVal(text)));
}

struct StringSource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    // This must stay a reference: the pointer conversions work on the box's own handle, and a
    // local copy would leave the returned address tied to a temporary. The casts of pointers to
    // uint32_t compile only where pointers are 32 bits wide.
    TULOstring& value = PayloadOf<TULOstring>(box);
    if constexpr (T == kToCString) {
      return reinterpret_cast<uint32_t>(StringCString(&value));
    } else if constexpr (T == kToPString) {
      return reinterpret_cast<uint32_t>(StringPascalString(&value));
    } else if constexpr (T == kToWString) {
      // The box keeps the UTF-16 form so that the pointer stays valid while the variant lives.
      TULOstring wide = StringToUTF16(value);
      // The old text is released only after the UTF-16 form has been made from it. The conversion
      // thus changes the box, and later conversions read the UTF-16 text.
      StringRelease(value);
      value = wide;
      return reinterpret_cast<uint32_t>(StringUTF16Text(&value));
    } else if constexpr (T == kToCFStringRef) {
      return 0;
    } else {
      return FromText<T>(value, true);
    }
  }
};

template <BoxedKind K>
TULOstring TextOfPointer(const void* pointer) {
  TULOstring text = nullptr;
  // A nil pointer gives the nil string, so nothing below dereferences it.
  if (!pointer) return text;
  if constexpr (K == kBoxedCString) {
    const char* bytes = static_cast<const char*>(pointer);
    StringAssignBytes(&text, bytes, static_cast<uint32_t>(std::strlen(bytes)));
  } else if constexpr (K == kBoxedPString) {
    const uint8_t* bytes = static_cast<const uint8_t*>(pointer);
    // The first byte is the length, so at most 255 bytes follow: 3, 'a', 'b', 'c' gives "abc".
    StringAssignBytes(&text, bytes + 1, bytes[0]);
  } else {
    // Wide text is read as 32-bit units up to a zero unit, which the memory must contain for the
    // count to end.
    const uint32_t* chars = static_cast<const uint32_t*>(pointer);
    uint32_t count = 0;
    while (chars[count]) ++count;
    StringFromUnicodeChars(&text, chars, count);
  }
  return text;
}

template <BoxedKind K>
constexpr ConvertTarget OwnTarget() {
  // Any kind other than CString and PString maps to kToWString, so this is meant only for the
  // three text pointer kinds.
  return K == kBoxedCString ? kToCString : K == kBoxedPString ? kToPString : kToWString;
}

template <BoxedKind K>
struct TextPointerSource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    const void* pointer = PayloadOf<const void*>(box);
    // The box's own type and Ptr get the stored address unchanged, without reading the memory
    // behind it. The other targets first copy the text into a string.
    if constexpr (T == OwnTarget<K>() || T == kToPtr) {
      return reinterpret_cast<uint32_t>(pointer);
    } else {
      TULOstring text = TextOfPointer<K>(pointer);
      ConvertValue<T> result = FromText<T>(text, false);
      // This is safe for a String result too, because FromText returned a separate share of the
      // text.
      StringRelease(text);
      return result;
    }
  }
};

struct CFStringRefSource {
  template <ConvertTarget T>
  static ConvertValue<T> Convert(RuntimeObjectHeader* box) {
    if constexpr (T == kToCFStringRef) {
      return PayloadOf<uint32_t>(box);
    } else {
      // The stored reference can only be handed back as it is. Every other target, String
      // included, raises and then returns the empty value.
      RaiseUnsupportedFormatException("");
      return ConvertValue<T>{};
    }
  }
};

TULOstring StructureText(RuntimeObjectHeader* box) {
  return StringShare(reinterpret_cast<VariantStructureBox*>(box)->bytes);
}

template <typename Source, size_t... Targets>
void* ConverterOf(ConvertTarget target, std::index_sequence<Targets...>) {
  // The table is built once for each Source and indexed by the target's number, so the sequence
  // must run from 0 in the order of the enum. Filling it instantiates Convert for every target,
  // which means each Source has to compile for all of them.
  static const std::array<void*, sizeof...(Targets)> converters = {
      CodeAddress(&Source::template Convert<static_cast<ConvertTarget>(Targets)>)...};
  // ConvertTargetOfType answers kConvertTargetCount for a type that is no target, and the bound
  // turns that into nil instead of reading past the table.
  return target >= 0 && target < kConvertTargetCount ? converters[target] : nullptr;
}

template <typename Source>
void* ConverterOf(ConvertTarget target) {
  return ConverterOf<Source>(target, std::make_index_sequence<kConvertTargetCount>());
}

// The kind chosen here fixes the payload type that the converter reads, and PayloadOf does not
// check it, so each case must match how boxes of that kind are stored.
void* ConverterFor(BoxedKind kind, ConvertTarget target) {
  switch (kind) {
    case kBoxedInt32: return ConverterOf<IntegerSource<kBoxedInt32>>(target);
    case kBoxedUInt32: return ConverterOf<IntegerSource<kBoxedUInt32>>(target);
    case kBoxedInt64: return ConverterOf<IntegerSource<kBoxedInt64>>(target);
    case kBoxedUInt64: return ConverterOf<IntegerSource<kBoxedUInt64>>(target);
    case kBoxedBoolean: return ConverterOf<IntegerSource<kBoxedBoolean>>(target);
    case kBoxedColor: return ConverterOf<IntegerSource<kBoxedColor>>(target);
    case kBoxedWindowPtr: return ConverterOf<IntegerSource<kBoxedWindowPtr>>(target);
    case kBoxedOSType: return ConverterOf<IntegerSource<kBoxedOSType>>(target);
    case kBoxedPtr: return ConverterOf<IntegerSource<kBoxedPtr>>(target);
    case kBoxedSingle: return ConverterOf<FloatSource<kBoxedSingle>>(target);
    case kBoxedDouble: return ConverterOf<FloatSource<kBoxedDouble>>(target);
    case kBoxedCurrency: return ConverterOf<CurrencySource>(target);
    case kBoxedString: return ConverterOf<StringSource>(target);
    case kBoxedCString: return ConverterOf<TextPointerSource<kBoxedCString>>(target);
    case kBoxedWString: return ConverterOf<TextPointerSource<kBoxedWString>>(target);
    case kBoxedPString: return ConverterOf<TextPointerSource<kBoxedPString>>(target);
    case kBoxedCFStringRef: return ConverterOf<CFStringRefSource>(target);
    // A structure converts to String alone, so it needs no table.
    case kBoxedStructure: return target == kToString ? CodeAddress(&StructureText) : nullptr;
    default: return nullptr;
  }
}

}  // namespace

uint64_t TruncateToUInt64(double value) {
  constexpr double kTopBit = 9223372036854775808.0;
  if (value < kTopBit) return static_cast<uint64_t>(TruncateToInt64(value));
  // Values from 2^63 up do not fit a signed 64-bit integer, so 2^63 is taken off and put back as
  // the top bit: 2^63 + 2048 truncates as 2048 and ends as 9223372036854777856. Negative values
  // take the line above and wrap, so -1 gives the largest UInt64.
  return static_cast<uint64_t>(TruncateToInt64(value - kTopBit)) | (uint64_t{1} << 63);
}

void AttachBoxedConverters(ObjectDefinition* definition, BoxedKind kind) {
  for (ObjectMethod* method = definition->methods; method; method = method->next) {
    if (!IsOperatorConvertName(method->name)) continue;
    // All these methods share one name, so the declared return type alone selects the function and
    // must be set before this runs. A type or kind without a converter stores nil.
    method->entry.function.toc = ConverterFor(kind, ConvertTargetOfType(method->entry.returnType));
  }
}

}  // namespace kq
