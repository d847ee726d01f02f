#include "lang/Replace.h"

#include <cstring>

#include "kernel/containers/SimpleVector.h"
#include "lang/FieldsSearch.h"

namespace kq {
namespace {

// Matches are collected first, so the result is allocated once. Each keeps
// its own end: a match found ignoring case need not span the find text's
// byte length.
TULOstring ReplaceMatches(TULOstring source, TULOstring find, TULOstring replacement, SeparatorMatch match,
                          bool all) {
  const SeparatorFinder finder(source, find, match);
  SimpleVector<SeparatorSpan> matches;
  uint64_t matchedBytes = 0;
  for (SeparatorSpan found = finder.Find(0); found.position >= 0; found = finder.Find(found.end)) {
    if (!matches.Append(found)) break;
    matchedBytes += static_cast<uint32_t>(found.end - found.position);
    if (!all) break;
  }
  if (matches.Count() == 0) return StringShare(source);
  const uint32_t replacementLength = StringLength(replacement);
  const uint64_t total = source->length - matchedBytes + uint64_t{matches.Count()} * replacementLength;
  // A total beyond 32 bits asks for the largest record, which is refused as out of memory.
  TULOstring result = StringFromBytes(nullptr, total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total),
                                      source->encoding);
  if (!result) return nullptr;
  const uint8_t* from = StringBytes(&source);
  uint8_t* out = StringBytes(&result);
  int32_t copied = 0;
  for (uint32_t i = 0; i < matches.Count(); ++i) {
    std::memcpy(out, from + copied, matches[i].position - copied);
    out += matches[i].position - copied;
    std::memcpy(out, StringBytes(&replacement), replacementLength);
    out += replacementLength;
    copied = matches[i].end;
  }
  std::memcpy(out, from + copied, source->length - copied);
  return result;
}

TULOstring ReplaceText(TULOstring source, TULOstring find, TULOstring replacement, bool all) {
  if (StringLength(source) == 0 || StringLength(find) == 0) return StringShare(source);
  TULOstring convertedFind = SeparatorInEncodingOf(find, source);
  TULOstring convertedReplacement = SeparatorInEncodingOf(replacement, source);
  TULOstring result =
      ReplaceMatches(source, convertedFind, convertedReplacement, SeparatorMatch::kIgnoringCase, all);
  StringRelease(convertedFind);
  StringRelease(convertedReplacement);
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
