/*
 * Converts strings between encodings and settles which encoding two strings can share. Conversions
 * pass through ConvertStringEncoding, which copies ASCII bytes under a new label where the target
 * spells them alike and otherwise calls iconv; it keeps its last source and result in a global
 * cache that a later conversion replaces. TextEncodingsCompatible merely picks a code, while
 * CompareStringsAcrossEncodings may also convert the strings behind its handles. Text of
 * unspecified encoding is passed through by these functions without conversion.
 */
#include "kernel/strings/TextEncoding.h"

#include <cstring>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

// Codes may share a name, as 0x0420 and 0x0A01 share CP932, so the table can be read from code to
// name but not back.
struct CharsetName {
  TextEncodingCode code;
  const char* name;
};

// Host-order UTF-16 and UTF-32 take the little-endian names, because glibc's plain
// "UTF-16" and "UTF-32" write a byte-order mark; glibc knows KOI8-R only with a hyphen.
constexpr CharsetName kCharsetNames[] = {
    {0x0000, "MAC"},         {0x0007, "MACCYRILLIC"}, {0x001D, "MACUK"},
    {0x0100, "UTF-16LE"},    {0x0201, "ISO_8859-1"},  {0x0202, "ISO_8859-2"},
    {0x0203, "ISO_8859-3"},  {0x0204, "ISO_8859-4"},  {0x0205, "ISO_8859-5"},
    {0x0206, "ISO_8859-6"},  {0x0207, "ISO_8859-7"},  {0x0208, "ISO_8859-8"},
    {0x0209, "ISO_8859-9"},  {0x020F, "ISO_8859-15:1998"}, {0x0400, "CP437"},
    {0x0405, "CP737"},       {0x0406, "CP775"},       {0x0410, "CP850"},
    {0x0411, "CP851"},       {0x0412, "CP852"},       {0x0413, "CP855"},
    {0x0414, "CP857"},       {0x0415, "CP860"},       {0x0416, "CP861"},
    {0x0417, "CP862"},       {0x0418, "CP863"},       {0x0419, "CP864"},
    {0x041A, "CP865"},       {0x041B, "CP866"},       {0x041C, "CP869"},
    {0x041D, "CP874"},       {0x0420, "CP932"},       {0x0421, "CP936"},
    {0x0422, "CP949"},       {0x0423, "CP950"},       {0x0500, "CP1252"},
    {0x0501, "CP1250"},      {0x0502, "CP1251"},      {0x0503, "CP1253"},
    {0x0504, "CP1254"},      {0x0505, "CP1255"},      {0x0506, "CP1256"},
    {0x0507, "CP1257"},      {0x0508, "CP1258"},      {0x0510, "CP1361"},
    {0x0600, "US-ASCII"},    {0x0631, "CP936"},       {0x0820, "ISO-2022-JP"},
    {0x0920, "EUCJP"},       {0x0A01, "CP932"},       {0x0A02, "KOI8-R"},
    {0x0C01, "CP037"},       {0x0C02, "CP037"},       {kEncodingUTF8, "UTF-8"},
    {kEncodingUTF32, "UTF-32LE"}, {kEncodingUTF32LE, "UTF-32LE"}, {kEncodingUTF32BE, "UTF-32BE"},
    {kEncodingUTF16BE, "UTF-16BE"}, {kEncodingUTF16LE, "UTF-16LE"},
};

struct FormatOfCode {
  TextEncodingCode code;
  uint32_t format;
};

constexpr FormatOfCode kUnicodeFormats[] = {
    {kEncodingUTF8, 2},    {kEncodingUTF32, 3},   {kEncodingUTF16BE, 4},
    {kEncodingUTF16LE, 5}, {kEncodingUTF32BE, 6}, {kEncodingUTF32LE, 7},
};

// The last conversion, so that converting the same record again costs one comparison.
struct ConversionCache {
  // The cache owns a reference to both records. The source is recognised by its address, and
  // holding it keeps that address from being freed and reused for another string.
  TULOstring lastSource = nullptr;
  TULOstring lastResult = nullptr;
  ~ConversionCache() {
    StringRelease(lastSource);
    StringRelease(lastResult);
  }
};

ConversionCache gConversionCache;

// These code pages place letters and digits at other byte values than ASCII, so their text cannot
// simply be relabelled.
bool IsEBCDIC(TextEncodingCode code) { return (code & 0xFF00) == 0x0C00; }

// Replaces *s by its conversion to target; false, leaving *s alone, when the conversion fails.
bool BringToEncoding(TULOstring* s, TextEncodingCode target) {
  if ((*s)->encoding == target) return true;
  TULOstring converted = ConvertStringEncoding(*s, target);
  // The length is tested first because a nil result has no encoding to read. The encoding is
  // tested too, since a conversion can hand back its source unchanged.
  if (StringLength(converted) == 0 || converted->encoding != target) {
    StringRelease(converted);
    return false;
  }
  StringRelease(*s);
  *s = converted;
  return true;
}

bool IsPlainASCII(TULOstring s) {
  const uint8_t* bytes = StringBytes(&s);
  for (uint32_t i = 0; i < StringLength(s); ++i) {
    if (bytes[i] >= 0x80) return false;
  }
  return true;
}

TextEncodingCode EncodingForLiteralName(const char* name) {
  TULOstring s = StringFromLiteral(name);
  const TextEncodingCode code = TextEncodingForName(s);
  StringRelease(s);
  return code;
}

}  // namespace

bool HoldsASCIIUnchanged(TextEncodingCode target) {
  if (target == kEncodingUTF8) return true;
  // By these ranges 0x0201 (ISO_8859-1) passes, while 0x0100 (UTF-16LE) and 0x0C01 (CP037) do not.
  return target <= 0xFFFF && !(target >= 0x100 && target <= 0x200) && !IsEBCDIC(target);
}

TULOstring ConvertStringEncoding(TULOstring source, TextEncodingCode target) {
  // In these cases the caller gets another reference to source itself, so a caller that needs the
  // target encoding must check the result's.
  if (target == kEncodingUnspecified || !source || source->encoding == kEncodingUnspecified ||
      source->encoding == target) {
    return StringShare(source);
  }
  ConversionCache& cache = gConversionCache;
  // A nil result is not taken as a hit, so a conversion that gave nothing is tried again.
  if (cache.lastSource == source && cache.lastResult && cache.lastResult->encoding == target) {
    return StringShare(cache.lastResult);
  }
  StringAssign(&cache.lastSource, &source);
  // The encoding is a field of the record, so even a mere change of label needs a new record; the
  // source may have other holders.
  TULOstring result = source->encoding == kEncodingASCII && HoldsASCIIUnchanged(target)
                          ? StringFromBytes(StringBytes(&source), source->length, target)
                          : IconvConvertString(source, source->encoding, target);
  StringRelease(cache.lastResult);
  // The cache keeps the reference that the conversion made, and the caller gets one more.
  cache.lastResult = result;
  return StringShare(result);
}

// A conversion writes "?" for what the target cannot hold, so one that loses
// nothing is one whose result converts back to the very same bytes. Plain
// ASCII text between encodings that spell ASCII alike, the usual separator or
// find text, is only relabelled.
bool ConvertStringEncodingExactly(TULOstring source, TextEncodingCode target, TULOstring* converted) {
  const TextEncodingCode from = StringEncoding(source);
  // When either encoding is unspecified no loss can be checked: the source itself is shared and
  // the answer is true.
  const bool stated = from != kEncodingUnspecified && target != kEncodingUnspecified;
  if (stated && StringLength(source) > 0 && from != target && HoldsASCIIUnchanged(from) &&
      HoldsASCIIUnchanged(target) && IsPlainASCII(source)) {
    *converted = StringFromBytes(StringBytes(&source), StringLength(source), target);
    return true;
  }
  *converted = ConvertStringEncoding(source, target);
  if (StringLength(source) == 0 || from == target || !stated) return true;
  // Nil also reads as ASCII, so a nil result for an ASCII target passes this test; the length
  // comparison below then rejects it.
  bool exact = StringEncoding(*converted) == target;
  if (exact) {
    TULOstring back = ConvertStringEncoding(*converted, from);
    // For example 0xE9 in ISO_8859-1 becomes "?" in ASCII and comes back as 0x3F, so the answer is
    // false.
    exact = StringLength(back) == StringLength(source) &&
            std::memcmp(StringBytes(&back), StringBytes(&source), StringLength(source)) == 0;
    StringRelease(back);
  }
  if (!exact) {
    // After a false answer the caller holds nothing to release.
    StringRelease(*converted);
    *converted = nullptr;
  }
  return exact;
}

const char* IconvNameForEncoding(TextEncodingCode code) {
  // Unspecified takes the name of the system encoding; a code missing from the table gives null,
  // which callers must expect.
  if (code == kEncodingUnspecified) code = SystemTextEncoding();
  for (const CharsetName& entry : kCharsetNames) {
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}

TextEncodingCode TextEncodingsCompatible(TextEncodingCode a, TextEncodingCode b, bool allowConversion) {
  if (a == b) return a;
  const auto isASCIIOrUTF8 = [](TextEncodingCode code) { return code == kEncodingASCII || code == kEncodingUTF8; };
  // The order of the tests matters: ASCII gives way to UTF-8 here, and below to any other encoding
  // that is not UTF-16, because its bytes can stand unchanged in the result.
  if (isASCIIOrUTF8(a) && isASCIIOrUTF8(b)) return kEncodingUTF8;
  if (a == kEncodingASCII && !IsUTF16Code(b)) return b;
  if (b == kEncodingASCII && !IsUTF16Code(a)) return a;
  // Without conversion, unspecified is the answer for two encodings that have none in common.
  if (!allowConversion) return kEncodingUnspecified;
  // With conversion allowed, UTF-16 is chosen when one side has it and the other is not UTF-8;
  // other pairs meet in UTF-8.
  if (a != kEncodingUTF16 && b != kEncodingUTF16) return kEncodingUTF8;
  if (a == kEncodingUTF8 || b == kEncodingUTF8) return kEncodingUTF8;
  return kEncodingUTF16;
}

// Each handle must own a reference, because a converted string replaces the old one, which is
// released.
TextEncodingCode CompareStringsAcrossEncodings(TULOstring* s1, TULOstring* s2) {
  if (!s1 || !s2) {
    ReportFailure("../Universal/TextEncodingUtil", 58, "s1 and s2");
    return kEncodingUnspecified;
  }
  // A nil string takes the other's encoding, and two nil strings give ASCII.
  if (!*s1) return StringEncoding(*s2);
  if (!*s2) return (*s1)->encoding;
  const TextEncodingCode e1 = (*s1)->encoding;
  const TextEncodingCode e2 = (*s2)->encoding;
  if (e1 == e2) return e1;
  if (e1 == kEncodingUnspecified || e2 == kEncodingUnspecified) return kEncodingUnspecified;
  const TextEncodingCode common = TextEncodingsCompatible(e1, e2, false);
  // Here the records keep their own encodings; the returned code is one under which the bytes of
  // both can be read as they are.
  if (common != kEncodingUnspecified) return common;
  const bool eitherUTF16 = e1 == kEncodingUTF16 || e2 == kEncodingUTF16;
  const bool eitherUTF8 = e1 == kEncodingUTF8 || e2 == kEncodingUTF8;
  const TextEncodingCode target = eitherUTF16 && !eitherUTF8 ? kEncodingUTF16 : kEncodingUTF8;
  // If the second conversion fails, s1 may already hold converted text, so callers that need the
  // original keep their own reference.
  if (!BringToEncoding(s1, target) || !BringToEncoding(s2, target)) return kEncodingUnspecified;
  return target;
}

TULOstring ConvertStringToSystemEncoding(TULOstring s) { return ConvertStringEncoding(s, SystemTextEncoding()); }

TextEncodingCode SystemTextEncoding() {
  // Any name that is not nil gives UTF-8, so this does too. The lookup runs once, and from then on
  // a nil name also gives UTF-8.
  static const TextEncodingCode system = EncodingForLiteralName("System");
  return system;
}

TextEncodingCode DefaultTextEncoding() { return kEncodingLatin1; }

// Every name means UTF-8. The one-entry cache keeps the key nil and only its value
// changes, so a nil name gives ASCII until another name has been looked up.
TextEncodingCode TextEncodingForName(TULOstring name) {
  static TextEncodingCode cachedValue = kEncodingASCII;
  if (name) cachedValue = kEncodingUTF8;
  return cachedValue;
}

void TextEncodingSplit(TextEncodingCode code, uint32_t* base, uint32_t* variant, uint32_t* format) {
  *base = code;
  *variant = 0;
  *format = 0;
  // The listed codes are forms of Unicode and split into the UTF-16 base and a format number, so
  // UTF-8 gives format 2. A code not listed, kEncodingUTF16 included, is its own base with format
  // 0.
  for (const FormatOfCode& entry : kUnicodeFormats) {
    if (entry.code == code) {
      *base = kEncodingUTF16;
      *format = entry.format;
    }
  }
}

// The swap is done on a copy, so s keeps its bytes, and the copy keeps the encoding code of s
// although its byte order is reversed. A nil s gives nil.
StringRecord* SwapUTF16Units(StringRecord* s) {
  TULOstring swapped = StringFromBytes(StringRecordCString(s), StringRecordLength(s), StringEncoding(s));
  uint8_t* bytes = StringBytes(&swapped);
  // Bytes 41 00 become 00 41. Testing i + 1 leaves the last byte of an odd length in place.
  for (uint32_t i = 0; i + 1 < StringLength(swapped); i += 2) {
    const uint8_t first = bytes[i];
    bytes[i] = bytes[i + 1];
    bytes[i + 1] = first;
  }
  return swapped;
}

}  // namespace kq
