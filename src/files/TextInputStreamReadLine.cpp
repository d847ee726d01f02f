// Lines of TextInputStream. UTF-16 text is scanned in host-order units; a
// fill of odd size keeps its last byte for the next fill, so no unit is read
// past the bytes the buffer holds.
#include "files/TextInputStream.h"
#include "files/TextInputStreamAccess.h"

namespace kq {
namespace {

constexpr uint16_t kCarriageReturn = 13;
constexpr uint16_t kLineFeed = 10;

struct LineScan {
  const uint8_t* buffer;
  uint32_t unit;  // 1 or 2 bytes

  uint16_t At(uint32_t offset) const {
    if (unit == 1) return buffer[offset];
    return static_cast<uint16_t>(buffer[offset] | (buffer[offset + 1] << 8));
  }
  bool IsLineEnd(uint32_t offset) const {
    const uint16_t value = At(offset);
    return value == kCarriageReturn || value == kLineFeed;
  }
  // The first line end from start, or the last whole-unit boundary before count.
  uint32_t FindEnd(uint32_t start, uint32_t count) const {
    uint32_t offset = start;
    while (offset + unit <= count && !IsLineEnd(offset)) offset += unit;
    return offset;
  }
};

void AppendBytes(TULOstring* line, const uint8_t* bytes, uint32_t n, TextEncodingCode code) {
  if (n == 0) return;
  TULOstring piece = StringFromBytes(bytes, n, code);
  if (!*line) {
    *line = piece;
    return;
  }
  StringAppend(line, piece);
  StringRelease(piece);
}

// Past the carriage return at end - unit: a line feed right after it belongs
// to the same line end, also when it comes with the next fill.
void SkipLineFeedAfterReturn(TextInputStreamObject* stream, const LineScan& scan) {
  uint32_t position = static_cast<uint32_t>(stream->bufferPosition);
  while (position + scan.unit > static_cast<uint32_t>(stream->bufferCount)) {
    const uint32_t got = TextInputRefill(stream, static_cast<uint32_t>(stream->bufferCount) - position);
    position = 0;
    if (got == 0) break;
  }
  if (position + scan.unit <= static_cast<uint32_t>(stream->bufferCount) && scan.At(position) == kLineFeed) {
    stream->bufferPosition = static_cast<int32_t>(position + scan.unit);
  }
}

}  // namespace

// A refill that brings nothing ends the line too, so a stream that cannot be
// read but never reaches its end does not keep the reader spinning.
TULOstring TextInputStreamReadLine(TextInputStreamObject* stream, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return nullptr;
  const TextEncodingCode code = TextInputEncoding(stream, encoding);
  const LineScan scan{stream->buffer, code == kEncodingUTF16 ? 2u : 1u};
  if (TextInputUnread(stream) == 0) stream->bufferPosition = stream->bufferCount = 0;
  TULOstring line = nullptr;
  for (;;) {
    const uint32_t position = static_cast<uint32_t>(stream->bufferPosition);
    const uint32_t count = static_cast<uint32_t>(stream->bufferCount);
    const uint32_t end = scan.FindEnd(position, count);
    AppendBytes(&line, stream->buffer + position, end - position, code);
    if (end + scan.unit <= count) {
      stream->bufferPosition = static_cast<int32_t>(end + scan.unit);
      if (scan.At(end) == kCarriageReturn) SkipLineFeedAfterReturn(stream, scan);
      return line;
    }
    const uint32_t kept = count - end;
    const bool atEnd = mechanism->IsEOF();
    if (!atEnd && TextInputRefill(stream, kept) > 0) continue;
    AppendBytes(&line, atEnd ? stream->buffer + end : stream->buffer, kept, code);
    stream->bufferPosition = stream->bufferCount;
    return line;
  }
}

}  // namespace kq
