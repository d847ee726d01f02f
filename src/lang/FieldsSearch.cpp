#include "lang/FieldsSearch.h"

#include "kernel/StringUtils.h"
#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/TextEncoding.h"
#include "kernel/Unicode.h"

namespace kq {
namespace {

bool SeparatorHasNoCase(TULOstring separator) {
  const uint8_t* bytes = StringBytes(&separator);
  const uint32_t length = StringLength(separator);
  return StringEncoding(separator) == kEncodingUTF8 ? UTF8HasNoCasedLetters(bytes, length)
                                                      : BytesHaveNoCase(bytes, length);
}

// Offsets are only comparable when both strings are in one encoding, or when
// one of them is unspecified and single-byte text is taken as it is.
bool SearchableAsText(TULOstring source, TULOstring separator) {
  const TextEncodingCode a = StringEncoding(source);
  const TextEncodingCode b = StringEncoding(separator);
  if (a == b) return true;
  if (a == kEncodingUTF16 || b == kEncodingUTF16) return false;
  return a == kEncodingUnspecified || b == kEncodingUnspecified;
}

}  // namespace

TULOstring SeparatorInEncodingOf(TULOstring separator, TULOstring source) {
  TULOstring converted = ConvertStringEncoding(separator, StringEncoding(source));
  return converted ? converted : StringShare(separator);
}

SeparatorMatch TextSeparatorMatch(TULOstring source, TULOstring separator, bool upperCaseUTF16) {
  if (StringEncoding(source) == kEncodingUTF16) {
    return upperCaseUTF16 ? SeparatorMatch::kUpperCaseUnits : SeparatorMatch::kIgnoringCase;
  }
  return SeparatorHasNoCase(separator) ? SeparatorMatch::kExact : SeparatorMatch::kIgnoringCase;
}

// Comparing different encodings character by character would convert the
// source and give offsets into the copy, so such pairs are compared as bytes.
SeparatorFinder::SeparatorFinder(TULOstring source, TULOstring separator, SeparatorMatch match)
    : mMatch(SearchableAsText(source, separator) ? match : SeparatorMatch::kExact) {
  if (mMatch == SeparatorMatch::kUpperCaseUnits) {
    mSource = StringUCase(source);
    mSeparator = StringUCase(separator);
  } else {
    mSource = StringShare(source);
    mSeparator = StringShare(separator);
  }
}

SeparatorFinder::~SeparatorFinder() {
  StringRelease(mSource);
  StringRelease(mSeparator);
}

int32_t SeparatorFinder::Find(int32_t start) const {
  switch (mMatch) {
    case SeparatorMatch::kExact:
      return StringFindBytes(start, mSource, mSeparator);
    case SeparatorMatch::kUpperCaseUnits:
      return FindUnitAligned(start);
    case SeparatorMatch::kIgnoringCase:
      break;
  }
  if (StringEncoding(mSource) != kEncodingUTF16) return StringFindText(start, mSource, mSeparator, true);
  const int32_t unit = StringFindText(start / 2, mSource, mSeparator, true);
  return unit < 0 ? -1 : 2 * unit;
}

// A match that starts in the middle of a unit would cut characters in half.
int32_t SeparatorFinder::FindUnitAligned(int32_t start) const {
  int32_t position = StringFindBytes(start, mSource, mSeparator);
  while (position >= 0 && position % 2 != 0) position = StringFindBytes(position + 1, mSource, mSeparator);
  return position;
}

}  // namespace kq
