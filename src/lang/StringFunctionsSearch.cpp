// InStr and InStrB, and the case-ignoring text search beneath InStr and the
// field, split and replace functions.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kernel/strings/StringUtils.h"
#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"
#include "lang/KeyMatcher.h"

namespace kq {
namespace {

// The last pattern made ready of a kind, as ReplaceAll and loops over the
// matches search with one pattern many times: its preparation is made once,
// not per match. The find text is held so that it cannot change or be freed
// and its address reused while remembered.
template <typename Pattern>
Pattern& ReadyPattern(TULOstring find) {
  struct Memo {
    TULOstring find = nullptr;
    std::unique_ptr<Pattern> pattern;
  };
  static auto* memo = new Memo;
  if (memo->find != find) {
    memo->pattern = std::make_unique<Pattern>(find);
    StringRelease(memo->find);
    memo->find = StringShare(find);
  }
  memo->pattern->matcher.Restart();
  return *memo->pattern;
}

// Single-byte text is compared in the capitals of the find text's encoding.
const uint8_t* UpperCaseTableOf(TULOstring find) { return ByteCaseTableFor(find->encoding).upper; }

std::vector<uint8_t> UpperCaseBytes(TULOstring find) {
  const uint8_t* upper = UpperCaseTableOf(find);
  std::vector<uint8_t> keys(StringBytes(&find), StringBytes(&find) + find->length);
  for (uint8_t& key : keys) key = upper[key];
  return keys;
}

// A single-byte pattern made ready: its capitals, their matcher and the bytes
// that cannot begin a match.
struct CaseIgnoringBytePattern {
  explicit CaseIgnoringBytePattern(TULOstring find) : matcher(UpperCaseBytes(find)) {
    const uint8_t* upper = UpperCaseTableOf(find);
    for (int byte = 0; byte < 256; ++byte) passes[byte] = upper[byte] != matcher.First();
  }

  KeyMatcher<uint8_t> matcher;
  bool passes[256];
};

// The scans below hand each match to onMatch(position, end) in turn, left to
// right, each search going on from the last match's end so that matches do
// not overlap, until onMatch returns false. One pattern and one matcher serve
// the whole scan.
template <typename OnMatch>
void ScanBytesIgnoringCase(int32_t start, TULOstring source, TULOstring find, OnMatch onMatch) {
  const uint8_t* upper = UpperCaseTableOf(find);
  const uint8_t* text = StringBytes(&source);
  const int32_t length = static_cast<int32_t>(source->length);
  CaseIgnoringBytePattern& ready = ReadyPattern<CaseIgnoringBytePattern>(find);
  KeyMatcher<uint8_t>& matcher = ready.matcher;
  const int32_t patternLength = matcher.Length();
  // Bytes that cannot begin a match are passed over while none is under way.
  const bool* passes = ready.passes;
  for (int32_t position = start; position < length; ++position) {
    if (matcher.Matched() == 0) {
      while (position < length && passes[text[position]]) ++position;
      if (position == length) break;
    }
    if (matcher.Step(upper[text[position]])) {
      if (!onMatch(position - patternLength + 1, position + 1)) return;
      matcher.Restart();
    }
  }
}

std::vector<uint32_t> UpperCaseUnits(TULOstring find) {
  const uint16_t* pattern = StringUTF16Text(&find);
  std::vector<uint32_t> keys(pattern, pattern + find->length / 2);
  for (uint32_t& key : keys) key = UnicodeToUpper(key);
  return keys;
}

struct CaseIgnoringUnitPattern {
  explicit CaseIgnoringUnitPattern(TULOstring find) : matcher(UpperCaseUnits(find)) {}

  KeyMatcher<uint32_t> matcher;
};

// Offsets count units, or bytes when unitBytes is 2.
template <typename OnMatch>
void ScanUnitsIgnoringCase(int32_t start, TULOstring source, TULOstring find, int32_t unitBytes, OnMatch onMatch) {
  const uint16_t* text = StringUTF16Text(&source);
  const int32_t length = static_cast<int32_t>(source->length / 2);
  const int32_t patternLength = static_cast<int32_t>(find->length / 2);
  // Half a unit holds no character: it would match everywhere, taking nothing.
  if (patternLength == 0) return;
  KeyMatcher<uint32_t>& matcher = ReadyPattern<CaseIgnoringUnitPattern>(find).matcher;
  for (int32_t position = start / unitBytes; position < length; ++position) {
    if (matcher.Step(UnicodeToUpper(text[position]))) {
      if (!onMatch(unitBytes * (position - patternLength + 1), unitBytes * (position + 1))) return;
      matcher.Restart();
    }
  }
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

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// While no part of the pattern is matched, a character whose upper case is
// not the pattern's first key cannot begin a match, so the search passes over
// runs of them without its full decoding: ASCII bytes, and well-formed
// two-byte characters, whose capitals are looked up once per run of the same
// character. A byte that a continuation byte follows stops the run, as it
// reads as part of a character that is ill-formed or longer; so do the
// other bytes above ASCII, and the text's last byte.
class FirstKeySkipper {
 public:
  // An ASCII byte's capital is itself or, for a small letter, the byte 32
  // below, so only the key and the byte 32 above it can map to the key, and
  // the table is made without mapping every byte.
  explicit FirstKeySkipper(uint32_t firstKey) : mFirstKey(firstKey) {
    std::memset(mPasses, 1, 0x80);
    for (uint32_t byte : {firstKey, firstKey + 32}) {
      if (byte < 0x80) mPasses[byte] = UnicodeToUpper(byte) != firstKey;
    }
  }

  // Adds the characters passed over to *characters.
  const uint8_t* Skip(const uint8_t* cursor, const uint8_t* end, int32_t* characters) {
    int32_t passed = 0;
    for (;;) {
      const uint8_t* run = cursor;
      while (end - cursor > 1 && mPasses[cursor[0]] && !IsContinuation(cursor[1])) ++cursor;
      passed += static_cast<int32_t>(cursor - run);
      if (!TwoByteCharacterPasses(cursor, end)) break;
      cursor += 2;
      ++passed;
    }
    *characters += passed;
    return cursor;
  }

 private:
  // A well-formed two-byte character, not the text's end, that no
  // continuation byte follows and whose capital is not the first key.
  bool TwoByteCharacterPasses(const uint8_t* at, const uint8_t* end) {
    if (end - at < 3 || at[0] < 0xC2 || at[0] > 0xDF || !IsContinuation(at[1]) || IsContinuation(at[2])) return false;
    const uint32_t character = uint32_t(at[0] & 0x1F) << 6 | (at[1] & 0x3F);
    if (character != mLastCharacter) {
      mLastCharacter = character;
      mLastPasses = UnicodeToUpper(character) != mFirstKey;
    }
    return mLastPasses;
  }

  uint32_t mFirstKey;
  bool mPasses[256] = {};  // false above ASCII
  uint32_t mLastCharacter = 0;  // none yet: no two-byte character is 0
  bool mLastPasses = false;
};

std::vector<uint32_t> UpperCaseCharacters(const uint8_t* text, const uint8_t* end) {
  std::vector<uint32_t> characters;
  characters.reserve(end - text);  // a character takes a byte or more
  while (text < end) characters.push_back(UnicodeToUpper(UTF8NextChar(&text, end)));
  return characters;
}

// Where the last search of UTF-8 text by characters matched, in characters
// and bytes, so that a loop over the matches does not count the characters
// from the start each time. The text is held so that it cannot change or be
// freed and reused while remembered.
struct CharacterOffsetMemo {
  TULOstring text = nullptr;
  int32_t characters = 0;
  int32_t offset = 0;
};

CharacterOffsetMemo gCharacterOffset;

const uint8_t* CharacterStart(TULOstring source, int32_t characters) {
  const CharacterOffsetMemo& memo = gCharacterOffset;
  const uint8_t* cursor = StringBytes(&source);
  const uint8_t* end = cursor + source->length;
  if (memo.text == source && characters >= memo.characters) {
    cursor += memo.offset;
    characters -= memo.characters;
  }
  UTF8AdvanceChars(&cursor, end, characters);
  return cursor;
}

void RememberCharacterOffset(TULOstring source, int32_t characters, int32_t offset) {
  CharacterOffsetMemo& memo = gCharacterOffset;
  if (memo.text != source) {
    StringRelease(memo.text);
    memo.text = StringShare(source);
  }
  memo.characters = characters;
  memo.offset = offset;
}

// A pattern made ready for the search: its capitals, their matcher and the
// skip table of its first one.
struct CaseIgnoringPattern {
  explicit CaseIgnoringPattern(TULOstring find)
      : matcher(UpperCaseCharacters(StringBytes(&find), StringBytes(&find) + find->length)),
        skipper(matcher.First()),
        starts(matcher.Length()) {}

  KeyMatcher<uint32_t> matcher;
  FirstKeySkipper skipper;
  std::vector<const uint8_t*> starts;  // where the last characters began, by index modulo length
};

// start and the positions given count characters, or bytes when byteOffsets
// is set; with each match go the byte offsets of its first character and
// just past it, as onMatch(position, at, after). A match begins where a
// character begins and compares the characters read from there. Over
// well-formed text those are the characters the text is made of, and one
// pass finds every match; where a character is ill-formed, the positions a
// match through it could begin at are tried one by one. A scan goes on past
// such a match only with byte offsets: the characters read through it need
// not be the ones counted.
template <typename OnMatch>
void ScanCharactersIgnoringCase(int32_t start, TULOstring source, TULOstring find, bool byteOffsets,
                                OnMatch onMatch) {
  const uint8_t* begin = StringBytes(&source);
  const uint8_t* end = begin + source->length;
  const uint8_t* pattern = StringBytes(&find);
  const uint8_t* patternEnd = pattern + find->length;
  const uint8_t* cursor = byteOffsets ? begin + std::min<uint32_t>(start, source->length) : CharacterStart(source, start);
  CaseIgnoringPattern& ready = ReadyPattern<CaseIgnoringPattern>(find);
  KeyMatcher<uint32_t>& matcher = ready.matcher;
  FirstKeySkipper& skipper = ready.skipper;
  std::vector<const uint8_t*>& starts = ready.starts;
  const int32_t length = matcher.Length();
  auto found = [&](int32_t characters, const uint8_t* at, const uint8_t* after) {
    return onMatch(byteOffsets ? static_cast<int32_t>(at - begin) : characters, static_cast<int32_t>(at - begin),
                   static_cast<int32_t>(after - begin));
  };
  for (int32_t characters = start; cursor < end; ++characters) {
    if (matcher.Matched() == 0) cursor = skipper.Skip(cursor, end, &characters);
    const uint8_t* next = cursor + 1;
    const uint8_t* decodedEnd = next;
    uint32_t character = *cursor;
    if (character >= 0x80 || (next < end && IsContinuation(*next))) {
      next = cursor;
      UTF8AdvanceChars(&next, end, 1);
      decodedEnd = cursor;
      character = UTF8NextChar(&decodedEnd, end);
    }
    if (decodedEnd != next) {
      int32_t candidate = characters - matcher.Matched();
      for (const uint8_t* at = candidate < characters ? starts[candidate % length] : cursor; candidate <= characters;
           ++candidate, UTF8AdvanceChars(&at, end, 1)) {
        if (const uint8_t* after = UTF8MatchEnd(at, end, pattern, patternEnd)) {
          if (!found(candidate, at, after) || !byteOffsets) return;
          // Counted on from the match's first character: with byte offsets
          // the count only places the starts of a match under way.
          characters = candidate;
          next = after;
          break;
        }
      }
      matcher.Restart();
    } else {
      starts[characters % length] = cursor;
      if (matcher.Step(UnicodeToUpper(character))) {
        const int32_t first = characters - length + 1;
        if (!found(first, starts[first % length], next)) return;
        matcher.Restart();
      }
    }
    cursor = next;
  }
}

// The matches of find in source from start on, in the units of
// StringFindText, or in bytes in every encoding when unitBytes is set; the
// arguments are brought to one encoding first.
template <typename OnMatch>
void ScanText(int32_t start, TULOstring source, TULOstring find, bool byteOffsets, bool unitBytes, OnMatch onMatch) {
  TULOstring text = StringShare(source);
  TULOstring pattern = StringShare(find);
  switch (CompareStringsAcrossEncodings(&text, &pattern)) {
    case kEncodingUTF8:
      ScanCharactersIgnoringCase(start, text, pattern, byteOffsets,
                                 [&](int32_t position, int32_t at, int32_t after) {
                                   if (!byteOffsets) RememberCharacterOffset(text, position, at);
                                   return onMatch(position, after);
                                 });
      break;
    case kEncodingUTF16:
      ScanUnitsIgnoringCase(start, text, pattern, unitBytes ? 2 : 1, onMatch);
      break;
    default:
      ScanBytesIgnoringCase(start, text, pattern, onMatch);
  }
  StringRelease(text);
  StringRelease(pattern);
}

int32_t FindText(int32_t start, TULOstring source, TULOstring find, bool byteOffsets, int32_t* matchEnd) {
  if (StringLength(source) == 0) return -1;
  if (StringLength(find) == 0) {
    *matchEnd = start;
    return start;
  }
  int32_t position = -1;
  ScanText(std::max(start, 0), source, find, byteOffsets, false, [&](int32_t at, int32_t after) {
    position = at;
    *matchEnd = after;
    return false;
  });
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

void StringForEachTextMatch(int32_t start, TULOstring source, TULOstring find, TextMatchTaker take, void* context) {
  if (StringLength(source) == 0 || StringLength(find) == 0) return;
  ScanText(std::max(start, 0), source, find, true, true,
           [=](int32_t position, int32_t end) { return take(context, position, end); });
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
