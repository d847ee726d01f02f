// InStr and InStrB, and the case-ignoring text search beneath InStr and the
// field, split and replace functions.
#include <algorithm>

#include "kernel/strings/StringUtils.h"
#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"

namespace kq {
namespace {

int32_t FindBytesIgnoringCase(int32_t start, TULOstring source, TULOstring find) {
  const uint8_t* upper = LocaleUpperCaseTable();
  const uint8_t* text = StringBytes(&source);
  const uint8_t* pattern = StringBytes(&find);
  const int32_t length = static_cast<int32_t>(source->length);
  const int32_t patternLength = static_cast<int32_t>(find->length);
  for (int32_t position = start; position <= length - patternLength; ++position) {
    int32_t i = 0;
    while (i < patternLength && upper[text[position + i]] == upper[pattern[i]]) ++i;
    if (i == patternLength) return position;
  }
  return -1;
}

int32_t FindUnitsIgnoringCase(int32_t start, TULOstring source, TULOstring find) {
  const uint16_t* text = StringUTF16Text(&source);
  const uint16_t* pattern = StringUTF16Text(&find);
  const int32_t length = static_cast<int32_t>(source->length / 2);
  const int32_t patternLength = static_cast<int32_t>(find->length / 2);
  // Half a unit holds no character: it would match everywhere, taking nothing.
  if (patternLength == 0) return -1;
  for (int32_t position = start; position <= length - patternLength; ++position) {
    int32_t i = 0;
    while (i < patternLength && CompareCodePoints(text[position + i], pattern[i], true) == 0) ++i;
    if (i == patternLength) return position;
  }
  return -1;
}

// Where the match starting at text ends, or nullptr. Characters are compared,
// so the match need not span as many bytes as the pattern.
const uint8_t* UTF8MatchEnd(const uint8_t* text, const uint8_t* end, const uint8_t* pattern,
                            const uint8_t* patternEnd) {
  while (pattern < patternEnd) {
    if (text >= end) return nullptr;
    if (CompareCodePoints(UTF8NextChar(&text, end), UTF8NextChar(&pattern, patternEnd), true) != 0) return nullptr;
  }
  return text;
}

// start and the result count characters, or bytes when byteOffsets is set;
// the byte offset just past the match goes to *matchEnd.
int32_t FindCharactersIgnoringCase(int32_t start, TULOstring source, TULOstring find, bool byteOffsets,
                                   int32_t* matchEnd) {
  const uint8_t* begin = StringBytes(&source);
  const uint8_t* end = begin + source->length;
  const uint8_t* pattern = StringBytes(&find);
  const uint8_t* cursor = begin + (byteOffsets ? std::min<uint32_t>(start, source->length) : 0);
  if (!byteOffsets) UTF8AdvanceChars(&cursor, end, start);
  for (int32_t characters = start; cursor < end; ++characters, UTF8AdvanceChars(&cursor, end, 1)) {
    if (const uint8_t* after = UTF8MatchEnd(cursor, end, pattern, pattern + find->length)) {
      *matchEnd = static_cast<int32_t>(after - begin);
      return byteOffsets ? static_cast<int32_t>(cursor - begin) : characters;
    }
  }
  return -1;
}

int32_t FindText(int32_t start, TULOstring source, TULOstring find, bool byteOffsets, int32_t* matchEnd) {
  if (StringLength(source) == 0) return -1;
  if (StringLength(find) == 0) {
    *matchEnd = start;
    return start;
  }
  start = std::max(start, 0);
  TULOstring text = StringShare(source);
  TULOstring pattern = StringShare(find);
  const TextEncodingCode common = CompareStringsAcrossEncodings(&text, &pattern);
  int32_t position;
  switch (common) {
    case kEncodingUTF8:
      position = FindCharactersIgnoringCase(start, text, pattern, byteOffsets, matchEnd);
      break;
    case kEncodingUTF16:
      position = FindUnitsIgnoringCase(start, text, pattern);
      *matchEnd = position + static_cast<int32_t>(pattern->length / 2);
      break;
    default:
      position = FindBytesIgnoringCase(start, text, pattern);
      *matchEnd = position + static_cast<int32_t>(pattern->length);
  }
  StringRelease(text);
  StringRelease(pattern);
  return position;
}

}  // namespace

int32_t StringFindText(int32_t start, TULOstring source, TULOstring find, bool byteOffsets) {
  int32_t matchEnd = 0;
  return FindText(start, source, find, byteOffsets, &matchEnd);
}

int32_t StringFindTextSpan(int32_t start, TULOstring source, TULOstring find, int32_t* matchEnd) {
  return FindText(start, source, find, true, matchEnd);
}

int32_t StringInStr(int32_t start, TULOstring s, TULOstring find) {
  if (StringLength(s) == 0) return 0;
  if (StringLength(find) == 0) return start;
  return StringFindText(std::max(start, 1) - 1, s, find, false) + 1;
}

int32_t StringExtendsInStr(TULOstring s, int32_t start, TULOstring find) { return StringInStr(start, s, find); }

int32_t StringInStrB(int32_t start, TULOstring s, TULOstring find) {
  if (StringLength(s) == 0) return 0;
  if (StringLength(find) == 0) return start;
  return StringFindBytes(std::max(start, 1) - 1, s, find) + 1;
}

int32_t StringExtendsInStrB(TULOstring s, int32_t start, TULOstring find) { return StringInStrB(start, s, find); }

}  // namespace kq
