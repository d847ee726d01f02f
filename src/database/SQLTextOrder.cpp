#include "database/SQLTextOrder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "database/DatabaseEngineRecords.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// The characters of the Mac Roman bytes 0x80 to 0xFF, as the run-time's
// encoding conversion gives them.
constexpr uint16_t kMacRomanHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x0394, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xE01E, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Weights below 0x100 are the table's; a character the table does not rank
// weighs this mark with its code point, after all of them.
constexpr uint32_t kUnrankedMark = uint32_t{1} << 21;

using CharacterWeight = std::pair<uint16_t, uint8_t>;  // a character of the high half and its weight

// The high half's characters in code point order, each with its byte's weight.
const std::array<CharacterWeight, 128>& RankedCharacters() {
  static const std::array<CharacterWeight, 128> ranked = [] {
    std::array<CharacterWeight, 128> pairs{};
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kMacRomanHighHalf[i], SQLCollationTable[0x80 + i]};
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  return ranked;
}

uint32_t WeightOfCharacter(uint32_t codePoint) {
  if (codePoint < 0x80) return SQLCollationTable[codePoint];
  const std::array<CharacterWeight, 128>& ranked = RankedCharacters();
  const auto found = std::lower_bound(ranked.begin(), ranked.end(), CharacterWeight{0, 0},
                                      [&](const CharacterWeight& entry, const CharacterWeight&) {
                                        return entry.first < codePoint;
                                      });
  if (found != ranked.end() && found->first == codePoint) return found->second;
  return kUnrankedMark | codePoint;
}

bool WellFormedUTF8(const uint8_t* text, const uint8_t* end) {
  while (text < end) {
    const uint8_t* start = text;
    if (UTF8NextChar(&text, end) == kUTF8Replacement && text == start + 1) return false;
  }
  return true;
}

// A text's weights, one character at a time. Its bytes below 0x80 weigh the
// same either way it is read, so a text is checked for UTF-8 only when a
// byte above them is reached.
class TextWeights {
 public:
  explicit TextWeights(const SQLValueView& value) {
    std::string_view text = value.bytes;
    if (value.type == kDBStringHandle) {
      if (text.size() < sizeof(TextEncodingCode)) {
        text = {};
      } else {
        TextEncodingCode encoding = 0;
        std::copy_n(text.data(), sizeof encoding, reinterpret_cast<char*>(&encoding));
        // A string kept in its own encoding is in UTF-8 only where it says
        // so, or where it names none that says otherwise.
        const bool mayBeUTF8 =
            encoding == kEncodingUTF8 || encoding == kEncodingASCII || encoding == kEncodingUnspecified;
        mUTF8 = mayBeUTF8 ? kUnknown : kNo;
        text.remove_prefix(sizeof encoding);
      }
    }
    mStart = mCursor = reinterpret_cast<const uint8_t*>(text.data());
    mEnd = mStart + text.size();
  }

  bool AtEnd() const { return mCursor >= mEnd; }

  uint32_t Next() {
    const uint8_t byte = *mCursor;
    if (byte >= 0x80 && mUTF8 == kUnknown) mUTF8 = WellFormedUTF8(mStart, mEnd) ? kYes : kNo;
    if (byte < 0x80 || mUTF8 == kNo) {
      ++mCursor;
      return SQLCollationTable[byte];
    }
    return WeightOfCharacter(UTF8NextChar(&mCursor, mEnd));
  }

  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(mStart), static_cast<size_t>(mEnd - mStart)};
  }

 private:
  enum Reading { kUnknown, kYes, kNo };
  const uint8_t* mStart;
  const uint8_t* mCursor;
  const uint8_t* mEnd;
  Reading mUTF8 = kUnknown;
};

}  // namespace

int32_t SQLCompareTextViews(const SQLValueView& a, const SQLValueView& b) {
  TextWeights x(a), y(b);
  while (!x.AtEnd() && !y.AtEnd()) {
    const uint32_t wx = x.Next(), wy = y.Next();
    if (wx != wy) return wx < wy ? -1 : 1;
  }
  if (!x.AtEnd() || !y.AtEnd()) return x.AtEnd() ? -1 : 1;
  const int order = x.Bytes().compare(y.Bytes());
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

uint64_t SQLTextPrefix(const SQLValueView& value) {
  TextWeights weights(value);
  uint64_t prefix = 0;
  int bits = 0;
  while (bits < 64 && !weights.AtEnd()) {
    const uint32_t weight = weights.Next();
    // A table weight has a zero bit in front, a character after them the mark.
    const int width = weight < 0x100 ? 9 : 22;
    const int kept = width < 64 - bits ? width : 64 - bits;
    prefix = (prefix << kept) | (weight >> (width - kept));
    bits += kept;
  }
  return bits == 0 ? 0 : (bits < 64 ? prefix << (64 - bits) : prefix);
}

}  // namespace kq
