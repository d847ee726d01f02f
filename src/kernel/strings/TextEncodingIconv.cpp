// Conversion of one string record between two charsets through iconv.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const size_t kIconvFailed = static_cast<size_t>(-1);

// The output record, grown whenever iconv runs out of room.
class ConversionOutput {
 public:
  explicit ConversionOutput(uint64_t capacity) { Reserve(capacity); }
  ~ConversionOutput() { StringRelease(record_); }
  ConversionOutput(const ConversionOutput&) = delete;
  ConversionOutput& operator=(const ConversionOutput&) = delete;

  bool Ready() const { return record_ != nullptr; }

  bool Grow() { return Reserve(2 * static_cast<uint64_t>(StringLength(record_))); }

  bool Append(const char* bytes, size_t count) {
    while (room < count) {
      if (!Grow()) return false;
    }
    std::memcpy(cursor, bytes, count);
    cursor += count;
    room -= count;
    return true;
  }

  // Hands the converted text over with one reference; nil when nothing was written.
  TULOstring Finish(TextEncodingCode encoding) {
    const uint32_t written = Written();
    TULOstring result = nullptr;
    if (written > 0) {
      StringRecordTruncate(record_, written);
      record_->encoding = encoding;
      result = record_;
      record_ = nullptr;
    }
    return result;
  }

  char* cursor = nullptr;
  size_t room = 0;

 private:
  uint32_t Written() const { return record_ ? record_->length - static_cast<uint32_t>(room) : 0; }

  bool Reserve(uint64_t capacity) {
    const uint32_t written = Written();
    TULOstring larger = nullptr;
    StringAllocate(&larger, capacity > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(capacity));
    if (!larger) return false;
    if (written > 0) std::memcpy(StringBytes(&larger), StringBytes(&record_), written);
    StringRelease(record_);
    record_ = larger;
    cursor = StringCString(&record_) + written;
    room = record_->length - written;
    return true;
  }

  TULOstring record_ = nullptr;
};

// "?" in the target's own bytes (3F 00 in UTF-16LE, 6F in EBCDIC); a raw 0x3F when iconv cannot say.
struct Replacement {
  char bytes[16];
  size_t size;
};

Replacement QuestionMarkIn(const char* charset) {
  Replacement replacement{{'?'}, 1};
  iconv_t converter = iconv_open(charset, "US-ASCII");
  if (converter == kNoConverter) return replacement;
  char question[] = "?";
  char* in = question;
  size_t inLeft = 1;
  char* out = replacement.bytes;
  size_t outLeft = sizeof replacement.bytes;
  const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != kIconvFailed &&
                         iconv(converter, nullptr, nullptr, &out, &outLeft) != kIconvFailed;
  iconv_close(converter);
  if (converted) replacement.size = sizeof replacement.bytes - outLeft;
  return replacement;
}

// Bytes of the character at in that iconv refused: a UTF-16 or UTF-32 unit, or
// a UTF-8 sequence as the library's decoder reads it, is skipped whole, so
// the rest stays aligned and one character gives one "?".
size_t RefusedCharacterSize(TextEncodingCode from, const char* in, size_t inLeft) {
  switch (from) {
    case kEncodingUTF8: {
      const auto* cursor = reinterpret_cast<const uint8_t*>(in);
      UTF8NextChar(&cursor, cursor + inLeft);
      return static_cast<size_t>(cursor - reinterpret_cast<const uint8_t*>(in));
    }
    case kEncodingUTF16:
    case kEncodingUTF16BE:
    case kEncodingUTF16LE:
      return 2;
    case kEncodingUTF32:
    case kEncodingUTF32BE:
    case kEncodingUTF32LE:
      return 4;
    default:
      return 1;
  }
}

// Writes the sequence that returns a stateful charset to its initial shift state.
bool ResetShiftState(iconv_t converter, ConversionOutput& output) {
  while (iconv(converter, nullptr, nullptr, &output.cursor, &output.room) == kIconvFailed) {
    if (errno != E2BIG || !output.Grow()) return false;
  }
  return true;
}

bool Convert(iconv_t converter, const StringRecord* source, TextEncodingCode from, const char* toName,
             ConversionOutput& output) {
  char* in = StringRecordCString(source);
  size_t inLeft = source->length;
  Replacement replacement{};
  while (iconv(converter, &in, &inLeft, &output.cursor, &output.room) == kIconvFailed && inLeft > 0) {
    if (errno == E2BIG) {
      if (!output.Grow()) return false;
      continue;
    }
    if (errno != EILSEQ && errno != EINVAL) return false;
    const size_t unitSize = RefusedCharacterSize(from, in, inLeft);
    const size_t skipped = inLeft < unitSize ? inLeft : unitSize;
    in += skipped;
    inLeft -= skipped;
    if (replacement.size == 0) replacement = QuestionMarkIn(toName);
    if (!ResetShiftState(converter, output) || !output.Append(replacement.bytes, replacement.size)) return false;
    if (inLeft == 0) break;
  }
  return ResetShiftState(converter, output);
}

}  // namespace

StringRecord* IconvConvertString(StringRecord* source, TextEncodingCode from, TextEncodingCode to) {
  const char* fromName = IconvNameForEncoding(from);
  const char* toName = IconvNameForEncoding(to);
  iconv_t converter = fromName && toName ? iconv_open(toName, fromName) : kNoConverter;
  if (converter == kNoConverter || StringRecordLength(source) == 0) {
    if (converter != kNoConverter) iconv_close(converter);
    return StringShare(source);
  }
  ConversionOutput output(4 * static_cast<uint64_t>(source->length));
  const bool converted = output.Ready() && Convert(converter, source, from, toName, output);
  iconv_close(converter);
  return converted ? output.Finish(to) : StringShare(source);
}

}  // namespace kq
