// How the field, split and replace functions find a separator in a source.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "lang/StringFunctions.h"

namespace kq {

enum class SeparatorMatch {
  kExact,           // bytes compared as they are
  kIgnoringCase,    // characters compared without regard to case
  kUpperCaseUnits,  // UTF-16: upper-case copies compared unit by unit
};

// The separator in the source's encoding with nothing lost, one reference for
// the caller in *converted; false when that encoding cannot hold it, so that
// it stands nowhere in the source (a "?" put in its place would match real
// question marks).
bool SeparatorInEncodingOf(TULOstring separator, TULOstring source, TULOstring* converted);

// The text forms' choice for a separator already in the source's encoding:
// upper-case copies for UTF-16 sources when upperCaseUTF16 is set; otherwise
// exact bytes when no character of the separator has another case, else
// ignoring case.
SeparatorMatch TextSeparatorMatch(TULOstring source, TULOstring separator, bool upperCaseUTF16);

// A match's byte offsets in the source: position is -1 when there is none.
// Matches found ignoring case in UTF-8 text compare characters, so end -
// position may differ from the separator's byte length.
struct SeparatorSpan {
  int32_t position;
  int32_t end;
};

// Finds a separator in a source, both borrowed for the finder's lifetime.
class SeparatorFinder {
 public:
  SeparatorFinder(TULOstring source, TULOstring separator, SeparatorMatch match);
  ~SeparatorFinder();
  SeparatorFinder(const SeparatorFinder&) = delete;
  SeparatorFinder& operator=(const SeparatorFinder&) = delete;

  // The first match at or after the byte offset start.
  SeparatorSpan Find(int32_t start) const;

  // Every match from the byte offset start on, each search going on from the
  // last match's end, handed to take(position, end) until it returns false;
  // a case-ignoring search passes over the source once.
  template <typename Take>
  void FindAll(int32_t start, Take& take) const {
    auto call = [](void* context, int32_t position, int32_t end) { return (*static_cast<Take*>(context))(position, end); };
    FindAll(start, call, &take);
  }

 private:
  void FindAll(int32_t start, TextMatchTaker take, void* context) const;
  int32_t FindUnitAligned(int32_t start) const;
  SeparatorSpan SpanOfBytes(int32_t position) const;

  TULOstring mSource;
  TULOstring mSeparator;
  SeparatorMatch mMatch;
};

}  // namespace kq
