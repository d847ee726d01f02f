// Lines of TextInputStream. UTF-16 and UTF-32 text is scanned in units of
// its byte order (plain UTF-16 in the order its byte-order mark gives, else
// the host's); a fill that ends inside a unit keeps that part for the next
// fill, so no unit is read past the bytes the buffer holds.
#include <cstring>

#include "files/StreamByteBuffer.h"
#include "files/TextInputStream.h"
#include "files/TextInputStreamAccess.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kLineFeed = 10;

struct LineScan {
  const uint8_t* buffer;
  uint32_t unit;  // 1, 2 or 4 bytes
  bool bigEndian;

  uint32_t At(uint32_t offset) const {
    uint32_t value = 0;
    for (uint32_t i = 0; i < unit; ++i) {
      const uint32_t byte = buffer[offset + (bigEndian ? i : unit - 1 - i)];
      value = value << 8 | byte;
    }
    return value;
  }
  bool IsLineEnd(uint32_t offset) const {
    const uint32_t value = At(offset);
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

// At the start of the stream, plain UTF-16 text may begin with a byte-order
// mark: it is passed over, and its order kept for the lines after it.
// Streams that cannot tell their position (pipes) say 0, so the mark is
// looked for once only, until the stream is set back to its start.
void ReadByteOrderMark(TextInputStreamObject* stream) {
  if (stream->byteOrderMark != kByteOrderMarkUnread) return;
  if (stream->mechanism->Position() != static_cast<int64_t>(TextInputUnread(stream))) return;
  while (TextInputUnread(stream) < 2 && TextInputRefill(stream, TextInputUnread(stream)) > 0) {
  }
  const uint8_t* first = stream->buffer + stream->bufferPosition;
  stream->byteOrderMark = kNoByteOrderMark;
  if (TextInputUnread(stream) < 2) return;
  if (first[0] == 0xFF && first[1] == 0xFE) stream->byteOrderMark = kLittleEndianMark;
  if (first[0] == 0xFE && first[1] == 0xFF) stream->byteOrderMark = kBigEndianMark;
  if (stream->byteOrderMark != kNoByteOrderMark) stream->bufferPosition += 2;
}

LineScan ScanFor(TextInputStreamObject* stream, TextEncodingCode code) {
  switch (code) {
    case kEncodingUTF16:
      ReadByteOrderMark(stream);
      return {stream->buffer, 2, stream->byteOrderMark == kBigEndianMark};
    case kEncodingUTF16LE: return {stream->buffer, 2, false};
    case kEncodingUTF16BE: return {stream->buffer, 2, true};
    case kEncodingUTF32:
    case kEncodingUTF32LE: return {stream->buffer, 4, false};
    case kEncodingUTF32BE: return {stream->buffer, 4, true};
    default: return {stream->buffer, 1, false};
  }
}

// Plain UTF-16 text is in the host's order: a big-endian line is turned round.
TULOstring InHostOrder(TULOstring line, TextEncodingCode code, const LineScan& scan) {
  if (code != kEncodingUTF16 || !scan.bigEndian || StringLength(line) == 0) return line;
  TULOstring turned = SwapUTF16Units(line);
  StringRelease(line);
  return turned;
}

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
  if (TextInputUnread(stream) == 0) stream->bufferPosition = stream->bufferCount = 0;
  const LineScan scan = ScanFor(stream, code);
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
      return InHostOrder(line, code, scan);
    }
    if (!earlier.Append(stream->buffer + position, end - position)) break;
    const uint32_t kept = count - end;
    if (TextInputRefill(stream, kept) > 0) continue;
    if (!LineText(earlier, stream->buffer, kept, code, &line)) break;
    stream->bufferPosition = stream->bufferCount;
    return InHostOrder(line, code, scan);
  }
  RefuseStreamRead(*mechanism);
  return nullptr;
}

}  // namespace kq
