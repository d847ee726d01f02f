#include "kernel/strings/StringRecord.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

constexpr TextEncodingCode kEncodingISO2022JP = 0x820;
constexpr TextEncodingCode kEncodingEUCJP = 0x920;
constexpr TextEncodingCode kEncodingShiftJIS = 0xA01;
constexpr uint8_t kEscape = 0x1B;

bool InRange(uint8_t byte, uint8_t low, uint8_t high) { return byte >= low && byte <= high; }

// Lead bytes that only Shift_JIS uses.
bool IsShiftJISOnlyLead(uint8_t byte) { return InRange(byte, 0x81, 0x8D) || InRange(byte, 0x8F, 0x9F); }

// Reads the bytes in order until one decides; bytes that fit both EUC-JP and
// Shift_JIS decide nothing.
class JapaneseScan {
 public:
  JapaneseScan(const uint8_t* bytes, uint32_t length) : mByte(bytes), mEnd(bytes + length) {}

  // The encoding found, or 0xFFFF when the text ends undecided.
  TextEncodingCode Decide() {
    uint8_t lead;
    while (Next(&lead)) {
      const TextEncodingCode decided = DecideAfter(lead);
      if (decided != kEncodingUnspecified) return decided;
    }
    return kEncodingUnspecified;
  }

 private:
  bool Next(uint8_t* byte) {
    if (mByte == mEnd) return false;
    *byte = *mByte++;
    return true;
  }

  TextEncodingCode DecideAfter(uint8_t lead) {
    uint8_t next;
    if (lead == kEscape) return DecideEscape();
    if (IsShiftJISOnlyLead(lead)) return kEncodingShiftJIS;
    if (InRange(lead, 0xF0, 0xFE)) return kEncodingEUCJP;
    if (lead == 0x8E) {
      if (!Next(&next)) return kEncodingUnspecified;
      const bool shiftJIS = InRange(next, 0x40, 0x7E) || InRange(next, 0x80, 0xA0) || InRange(next, 0xE0, 0xFC);
      return shiftJIS ? kEncodingShiftJIS : kEncodingUnspecified;
    }
    if (InRange(lead, 0xA1, 0xDF)) {
      if (!Next(&next)) return kEncodingUnspecified;
      if (InRange(next, 0xF0, 0xFE)) return kEncodingEUCJP;
      if (next <= 0x9F) return kEncodingShiftJIS;
      return InRange(next, 0xE0, 0xEF) ? DecideRun() : kEncodingUnspecified;
    }
    if (InRange(lead, 0xE0, 0xEF)) {
      if (!Next(&next)) return kEncodingUnspecified;
      if (InRange(next, 0x40, 0x7E) || InRange(next, 0x80, 0xA0)) return kEncodingShiftJIS;
      if (next == 0xFD || next == 0xFE) return kEncodingEUCJP;
    }
    return kEncodingUnspecified;
  }

  // ESC $ B, ESC $ @ and ESC K open the ISO-2022-JP character sets.
  TextEncodingCode DecideEscape() {
    uint8_t next;
    if (!Next(&next)) return kEncodingUnspecified;
    if (next == 'K') return kEncodingISO2022JP;
    if (next != '$' || !Next(&next)) return kEncodingUnspecified;
    return next == 'B' || next == '@' ? kEncodingISO2022JP : kEncodingUnspecified;
  }

  // The bytes from 0x40 up after an ambiguous pair; the byte below 0x40 that ends them is passed over.
  TextEncodingCode DecideRun() {
    uint8_t next;
    while (Next(&next) && next >= 0x40) {
      if (IsShiftJISOnlyLead(next)) return kEncodingShiftJIS;
      if (next == 0xFD || next == 0xFE) return kEncodingEUCJP;
    }
    return kEncodingUnspecified;
  }

  const uint8_t* mByte;
  const uint8_t* mEnd;
};

}  // namespace

TextEncodingObject* guessJapaneseEncoding(TULOstring s) {
  if (!s) return NewTextEncodingObject(kEncodingASCII, 0, 0, 0);
  if (s->encoding != kEncodingUnspecified) return NewTextEncodingObject(s->encoding, 0, 0, 0);
  const TextEncodingCode decided = JapaneseScan(StringBytes(&s), s->length).Decide();
  return decided == kEncodingUnspecified ? nullptr : getTextEncoding(decided, 0, 0);
}

}  // namespace kq
