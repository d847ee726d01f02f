#include "files/TypedStreamLineReader.h"

namespace kq {
namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

}  // namespace

void FileStreamLineReader::Refill() {
  uint32_t got = 0;
  mechanism->Read(buffer, sizeof buffer, &got);
  count = static_cast<int32_t>(got);
  position = 0;
}

// A refill that brings nothing ends the line too, so a stream that can't be
// read but never reaches its end does not keep the reader spinning.
TULOstring FileStreamLineReader::ReadLine() {
  TULOstring line = nullptr;
  if (!mechanism) return line;
  for (;;) {
    int32_t end = position;
    while (end < count && buffer[end] != kCarriageReturn && buffer[end] != kLineFeed) ++end;
    if (end > position) {
      TULOstring piece = StringFromBytes(buffer + position, static_cast<uint32_t>(end - position), encoding);
      StringAppend(&line, piece);
      StringRelease(piece);
    }
    if (end < count) {
      position = end + 1;
      if (buffer[end] == kCarriageReturn) {
        if (position >= count) Refill();
        if (position < count && buffer[position] == kLineFeed) ++position;
      }
      return line;
    }
    position = count;
    if (mechanism->IsEOF()) return line;
    Refill();
    if (count == 0) return line;
  }
}

bool FileStreamLineReader::IsEOF() {
  if (!mechanism) return false;
  if (position < count) return false;
  return mechanism->IsEOF();
}

}  // namespace kq
