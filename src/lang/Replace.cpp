#include "lang/Replace.h"

#include <algorithm>
#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "lang/FieldsSearch.h"

namespace kq {
namespace {

// The largest text a string record holds.
constexpr uint32_t kLongestText = 0x7FFFFFFF - kStringBlockOverhead;

// Matches are short and many when every few bytes match, where a call to
// copy each piece would cost more than the copy.
void CopyBytes(uint8_t* to, const uint8_t* from, uint32_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
    return;
  }
  for (uint32_t i = 0; i < n; ++i) to[i] = from[i];
}

// The result written as the matches are found: the source's bytes up to each
// match, then the replacement. A match found ignoring case need not span the
// find text's byte length, so the result's length is known only at the end;
// its record doubles when full, so each byte is moved a bounded number of
// times.
class ResultWriter {
 public:
  ResultWriter(TULOstring source, TULOstring replacement)
      : mSource(source),
        mReplacement(StringBytes(&replacement)),
        mReplacementLength(StringLength(replacement)) {}
  ~ResultWriter() { StringRelease(mResult); }
  ResultWriter(const ResultWriter&) = delete;
  ResultWriter& operator=(const ResultWriter&) = delete;

  // False when the result could not grow.
  bool Take(int32_t position, int32_t end) {
    const uint32_t before = static_cast<uint32_t>(position - mCopied);
    if (!Reserve(uint64_t{before} + mReplacementLength)) return false;
    CopyBytes(mOut, StringBytes(&mSource) + mCopied, before);
    mOut += before;
    CopyBytes(mOut, mReplacement, mReplacementLength);
    mOut += mReplacementLength;
    mCopied = end;
    return true;
  }

  // The result, one reference for the caller: the source itself when nothing
  // matched, nil when nothing is left or the result could not be made.
  TULOstring Finish() {
    if (mFailed) return nullptr;
    if (!mResult) return StringShare(mSource);
    const uint32_t after = mSource->length - mCopied;
    if (!Reserve(after)) return nullptr;
    CopyBytes(mOut, StringBytes(&mSource) + mCopied, after);
    mOut += after;
    const auto length = static_cast<uint32_t>(mOut - StringBytes(&mResult));
    TULOstring result = mResult;
    mResult = nullptr;
    if (length == 0) {
      StringRelease(result);
      return nullptr;
    }
    // A record more than twice the text's size is not kept for it.
    if (result->length / 2 > length) {
      TULOstring fitted = StringFromBytes(StringBytes(&result), length, mSource->encoding);
      StringRelease(result);
      return fitted;
    }
    StringRecordTruncate(result, length);
    return result;
  }

 private:
  bool Reserve(uint64_t n) {
    if (mFailed) return false;
    if (mResult && n <= static_cast<uint64_t>(mLimit - mOut)) return true;
    const uint32_t written = mResult ? static_cast<uint32_t>(mOut - StringBytes(&mResult)) : 0;
    const uint64_t needed = written + n;
    // The first record holds the source and one replacement, all a single
    // match can need; later ones double, up to the longest text.
    const uint64_t grown = mResult ? std::min<uint64_t>(2 * uint64_t{mResult->length}, kLongestText)
                                   : uint64_t{mSource->length} + mReplacementLength;
    const uint64_t size = std::max(needed, grown);
    // A size beyond 32 bits asks for the largest record, which is refused as out of memory.
    TULOstring larger = StringFromBytes(nullptr, size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size),
                                        mSource->encoding);
    if (!larger) {
      mFailed = true;
      return false;
    }
    if (mResult) std::memcpy(StringBytes(&larger), StringBytes(&mResult), written);
    StringRelease(mResult);
    mResult = larger;
    mOut = StringBytes(&mResult) + written;
    mLimit = StringBytes(&mResult) + mResult->length;
    return true;
  }

  TULOstring mSource;
  const uint8_t* mReplacement;
  uint32_t mReplacementLength;
  TULOstring mResult = nullptr;
  uint8_t* mOut = nullptr;
  uint8_t* mLimit = nullptr;
  int32_t mCopied = 0;
  bool mFailed = false;
};

// One pass of one search over the source finds the matches, and the result
// is written as they are found.
TULOstring ReplaceMatches(TULOstring source, TULOstring find, TULOstring replacement, SeparatorMatch match,
                          bool all) {
  const SeparatorFinder finder(source, find, match);
  ResultWriter writer(source, replacement);
  auto take = [&](int32_t position, int32_t end) { return writer.Take(position, end) && all; };
  finder.FindAll(0, take);
  return writer.Finish();
}

// Source, find and replacement are brought to one encoding that holds all
// three: the source's own when it can hold the other two, else the one that
// joining the source and the replacement would give.
TULOstring ReplaceText(TULOstring source, TULOstring find, TULOstring replacement, bool all) {
  if (StringLength(source) == 0 || StringLength(find) == 0) return StringShare(source);
  TULOstring convertedFind = nullptr;
  if (!SeparatorInEncodingOf(find, source, &convertedFind)) return StringShare(source);
  TULOstring convertedReplacement = nullptr;
  TULOstring convertedSource = StringShare(source);
  if (!SeparatorInEncodingOf(replacement, source, &convertedReplacement)) {
    const TextEncodingCode common = TextEncodingsCompatible(source->encoding, replacement->encoding, true);
    for (TULOstring* text : {&convertedSource, &convertedFind}) {
      TULOstring wider = ConvertStringEncoding(*text, common);
      StringRelease(*text);
      *text = wider;
    }
    convertedReplacement = ConvertStringEncoding(replacement, common);
  }
  // A conversion that gave nothing leaves nothing to search.
  TULOstring result = StringLength(convertedSource) == 0
                          ? StringShare(source)
                          : ReplaceMatches(convertedSource, convertedFind, convertedReplacement,
                                           SeparatorMatch::kIgnoringCase, all);
  for (TULOstring text : {convertedSource, convertedFind, convertedReplacement}) StringRelease(text);
  return result;
}

TULOstring ReplaceBytes(TULOstring source, TULOstring find, TULOstring replacement, bool all) {
  if (StringLength(source) == 0 || StringLength(find) == 0) return StringShare(source);
  return ReplaceMatches(source, find, replacement, SeparatorMatch::kExact, all);
}

void SetResult(TULOstring* result, TULOstring value) {
  StringRelease(*result);
  *result = value;
}

}  // namespace

TULOstring StringReplace(TULOstring source, TULOstring find, TULOstring replacement) {
  return ReplaceText(source, find, replacement, false);
}

TULOstring StringReplaceAll(TULOstring source, TULOstring find, TULOstring replacement) {
  return ReplaceText(source, find, replacement, true);
}

TULOstring StringReplaceB(TULOstring source, TULOstring find, TULOstring replacement) {
  return ReplaceBytes(source, find, replacement, false);
}

TULOstring StringReplaceAllB(TULOstring source, TULOstring find, TULOstring replacement) {
  return ReplaceBytes(source, find, replacement, true);
}

void StringReplaceFirstCore(TULOstring* result, const TULOstring* source, const TULOstring* find,
                            const TULOstring* replacement) {
  SetResult(result, ReplaceText(*source, *find, *replacement, false));
}

void StringReplaceAllCore(TULOstring* result, const TULOstring* source, const TULOstring* find,
                          const TULOstring* replacement) {
  SetResult(result, ReplaceText(*source, *find, *replacement, true));
}

void StringReplaceAllBinary(TULOstring* result, const TULOstring* source, const TULOstring* find,
                            const TULOstring* replacement) {
  SetResult(result, ReplaceBytes(*source, *find, *replacement, true));
}

}  // namespace kq
