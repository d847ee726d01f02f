// LTrim, RTrim and Trim. Single-byte text knows only the ASCII white space;
// text in other encodings is trimmed as UTF-16 and converted back.
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/StringFunctions.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool IsBlankByte(uint8_t byte) { return (byte >= 9 && byte <= 13) || byte == ' '; }

// Unspecified text is trimmed as ASCII.
bool IsTrimmedAsItIs(TextEncodingCode encoding) {
  return encoding == kEncodingUTF8 || encoding == kEncodingUTF16 || encoding == kEncodingASCII ||
         encoding == kEncodingUnspecified;
}

uint32_t LeadingUTF8Space(const uint8_t* text, uint32_t length) {
  const uint8_t* cursor = text;
  const uint8_t* end = text + length;
  while (cursor < end) {
    // The decoder moves next, while cursor advances only once the character proves blank, so the
    // count stops before the first character to keep.
    const uint8_t* next = cursor;
    if (!UnicodeIsWhiteSpace(UTF8NextChar(&next, end))) break;
    cursor = next;
  }
  return static_cast<uint32_t>(cursor - text);
}

uint32_t UTF8LengthWithoutTrailingSpace(const uint8_t* text, uint32_t length) {
  const uint8_t* end = text + length;
  while (end > text) {
    const uint8_t* previous = end;
    // Steps back a whole character, since the last byte alone may be a continuation byte and could
    // not be decoded.
    UTF8RetreatChars(&previous, text, 1);
    if (!UnicodeIsWhiteSpace(UTF8DecodeChar(previous, end))) break;
    end = previous;
  }
  return static_cast<uint32_t>(end - text);
}

// The cut keeps the string's encoding.
TULOstring CutWhiteSpace(TULOstring s, bool leading, bool trailing) {
  // Both ends are measured on the whole string, in bytes. Two spaces, "a" and a space give from 2
  // and to 3, so one byte is kept. Three spaces give from 3 and to 0, which the test below turns
  // into nullptr.
  const uint32_t from = leading ? StringTrimLeftCore(s) : 0;
  const uint32_t to = trailing ? StringTrimRightCore(s) : StringLength(s);
  if (to <= from) return nullptr;
  return StringMid(s, static_cast<int32_t>(from), static_cast<int32_t>(to - from));
}

TULOstring Trimmed(TULOstring s, bool leading, bool trailing) {
  if (!s) return nullptr;
  const bool viaUTF16 = !IsTrimmedAsItIs(s->encoding);
  // Either way working is a reference owned here and released at the end; s itself stays the
  // caller's.
  TULOstring working = viaUTF16 ? ConvertStringEncoding(s, kEncodingUTF16) : StringShare(s);
  // A string that could not be converted is reported and then trimmed byte by byte.
  if (viaUTF16 && !IsTrimmedAsItIs(StringEncoding(working))) {
    // The work goes on after the report: the default branches of the two core functions then
    // handle the text.
    ReportFailure(kBasicStringSource, 0,
                  "theStr.Encoding() == kEncodingUTF8 or theStr.Encoding() == kEncodingUTF16 or "
                  "theStr.Encoding() == kEncodingASCII");
  }
  TULOstring cut = CutWhiteSpace(working, leading, trailing);
  // Brings the UTF-16 cut back to the encoding s came in; for text trimmed as it is, the cut
  // already has that encoding.
  TULOstring result = ConvertStringEncoding(cut, s->encoding);
  StringRelease(cut);
  StringRelease(working);
  return result;
}

}  // namespace

// Returns the count of leading bytes to drop, in bytes for every encoding, so that CutWhiteSpace
// can use it as an offset.
uint32_t StringTrimLeftCore(TULOstring s) {
  const uint8_t* text = StringBytes(&s);
  const uint32_t length = StringLength(s);
  switch (StringEncoding(s)) {
    case kEncodingUTF8:
      return LeadingUTF8Space(text, length);
    case kEncodingUTF16: {
      const uint16_t* units = StringUTF16Text(&s);
      uint32_t count = 0;
      while (count < length / 2 && UnicodeIsWhiteSpace(units[count])) ++count;
      // Units become bytes: two leading blanks in UTF-16 give 4.
      return 2 * count;
    }
    default: {
      uint32_t count = 0;
      while (count < length && IsBlankByte(text[count])) ++count;
      return count;
    }
  }
}

// Returns the length that remains, not the number of bytes removed, and looks at the end only:
// text that is all blank gives 0.
uint32_t StringTrimRightCore(TULOstring s) {
  const uint8_t* text = StringBytes(&s);
  const uint32_t length = StringLength(s);
  switch (StringEncoding(s)) {
    case kEncodingUTF8:
      return UTF8LengthWithoutTrailingSpace(text, length);
    case kEncodingUTF16: {
      const uint16_t* units = StringUTF16Text(&s);
      uint32_t count = length / 2;
      while (count > 0 && UnicodeIsWhiteSpace(units[count - 1])) --count;
      // With no blank unit at the end the full length is returned, so an odd last byte survives: 7
      // bytes stay 7. If the third unit is blank, the result is 4 and the odd byte goes with it.
      return count == length / 2 ? length : 2 * count;
    }
    default: {
      uint32_t end = length;
      while (end > 0 && IsBlankByte(text[end - 1])) --end;
      return end;
    }
  }
}

TULOstring runLTrim(TULOstring s) { return Trimmed(s, true, false); }

TULOstring runRTrim(TULOstring s) { return Trimmed(s, false, true); }

TULOstring runTrim(TULOstring s) { return Trimmed(s, true, true); }

}  // namespace kq
