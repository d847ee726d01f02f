// Lines of TextInputStream. UTF-16 text is scanned in host-order units; a
// fill of odd size keeps its last byte for the next fill, so no unit is read
// past the bytes the buffer holds.
#include <cstring>

#include "files/StreamByteBuffer.h"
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
    if (unit == 1) return FindByteEnd(start, count);
    uint32_t offset = start;
    while (offset + unit <= count && !IsLineEnd(offset)) offset += unit;
    return offset;
  }
  // Bytes are searched with memchr, the line feed first: most text has no
  // carriage return, and the search for one then stops at the line feed.
  uint32_t FindByteEnd(uint32_t start, uint32_t count) const {
    const uint8_t* from = buffer + start;
    const auto* lineFeed = static_cast<const uint8_t*>(std::memchr(from, kLineFeed, count - start));
    const uint8_t* end = lineFeed ? lineFeed : buffer + count;
    const auto* carriageReturn = static_cast<const uint8_t*>(std::memchr(from, kCarriageReturn, end - from));
    return static_cast<uint32_t>((carriageReturn ? carriageReturn : end) - buffer);
  }
};

// A line within one fill is made straight from the buffer; a longer one is
// gathered first, so the line is copied once rather than once per fill.
bool LineText(StreamByteBuffer& earlier, const uint8_t* bytes, uint32_t n, TextEncodingCode code, TULOstring* line) {
  if (earlier.Size() == 0) {
    *line = StringFromBytes(bytes, n, code);
    return true;
  }
  return earlier.Append(bytes, n) && earlier.ToString(code, line);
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

// The end of the stream is the refill that brings nothing: asking the
// mechanism first would cost a system call per fill on disk files. It also
// ends the line of a stream that cannot be read but never reaches its end.
// A line longer than a string can hold, or than memory can, gives nil with
// the last error ENOMEM: a source without line ends that never ends (a
// device, a pipe) fails the read, not the process.
TULOstring TextInputStreamReadLine(TextInputStreamObject* stream, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return nullptr;
  const TextEncodingCode code = TextInputEncoding(stream, encoding);
  const LineScan scan{stream->buffer, code == kEncodingUTF16 ? 2u : 1u};
  if (TextInputUnread(stream) == 0) stream->bufferPosition = stream->bufferCount = 0;
  StreamByteBuffer earlier;
  TULOstring line = nullptr;
  for (;;) {
    const uint32_t position = static_cast<uint32_t>(stream->bufferPosition);
    const uint32_t count = static_cast<uint32_t>(stream->bufferCount);
    const uint32_t end = scan.FindEnd(position, count);
    if (end + scan.unit <= count) {
      if (!LineText(earlier, stream->buffer + position, end - position, code, &line)) break;
      stream->bufferPosition = static_cast<int32_t>(end + scan.unit);
      if (scan.At(end) == kCarriageReturn) SkipLineFeedAfterReturn(stream, scan);
      return line;
    }
    if (!earlier.Append(stream->buffer + position, end - position)) break;
    const uint32_t kept = count - end;
    if (TextInputRefill(stream, kept) > 0) continue;
    if (!LineText(earlier, stream->buffer, kept, code, &line)) break;
    stream->bufferPosition = stream->bufferCount;
    return line;
  }
  RefuseStreamRead(*mechanism);
  return nullptr;
}

}  // namespace kq
