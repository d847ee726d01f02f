#include "lang/FieldsSearch.h"

#include "kernel/strings/StringUtils.h"
#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool SeparatorHasNoCase(TULOstring separator) {
  const uint8_t* bytes = StringBytes(&separator);
  const uint32_t length = StringLength(separator);
  return StringEncoding(separator) == kEncodingUTF8 ? UTF8HasNoCasedLetters(bytes, length)
                                                      : BytesHaveNoCase(bytes, length, StringEncoding(separator));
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

bool SeparatorInEncodingOf(TULOstring separator, TULOstring source, TULOstring* converted) {
  return ConvertStringEncodingExactly(separator, StringEncoding(source), converted);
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

SeparatorSpan SeparatorFinder::Find(int32_t start) const {
  // A separator that converting or upper-casing left empty (half a UTF-16
  // unit, say) stands nowhere; an empty needle would match everywhere.
  if (StringLength(mSeparator) == 0) return {-1, -1};
  switch (mMatch) {
    case SeparatorMatch::kExact:
      return SpanOfBytes(StringFindBytes(start, mSource, mSeparator));
    case SeparatorMatch::kUpperCaseUnits:
      return SpanOfBytes(FindUnitAligned(start));
    case SeparatorMatch::kIgnoringCase:
      break;
  }
  int32_t end = 0;
  if (StringEncoding(mSource) != kEncodingUTF16) {
    const int32_t position = StringFindTextSpan(start, mSource, mSeparator, &end);
    return {position, position < 0 ? -1 : end};
  }
  const int32_t unit = StringFindTextSpan(start / 2, mSource, mSeparator, &end);
  return unit < 0 ? SeparatorSpan{-1, -1} : SeparatorSpan{2 * unit, 2 * end};
}

void SeparatorFinder::FindAll(int32_t start, TextMatchTaker take, void* context) const {
  if (mMatch == SeparatorMatch::kIgnoringCase) {
    StringForEachTextMatch(start, mSource, mSeparator, take, context);
    return;
  }
  for (SeparatorSpan found = Find(start); found.position >= 0 && take(context, found.position, found.end);
       found = Find(found.end)) {
  }
}

SeparatorSpan SeparatorFinder::SpanOfBytes(int32_t position) const {
  if (position < 0) return {-1, -1};
  return {position, position + static_cast<int32_t>(mSeparator->length)};
}

// A match that starts in the middle of a unit would cut characters in half.
int32_t SeparatorFinder::FindUnitAligned(int32_t start) const {
  int32_t position = StringFindBytes(start, mSource, mSeparator);
  while (position >= 0 && position % 2 != 0) position = StringFindBytes(position + 1, mSource, mSeparator);
  return position;
}

}  // namespace kq
