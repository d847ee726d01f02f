/*
 * Writes text to the mechanism as the bytes the string already holds; only the line delimiter is
 * converted. Each non-empty write records in wideEncoding whether its text was UTF-16 or UTF-32,
 * and a later nil line takes its delimiter's encoding from that record.
 */
#include "files/TextOutputStream.h"

#include <cstddef>

#include "files/FileStreamMechanism.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "lang/EndOfLine.h"

namespace kq {
namespace {

// The encodings whose line end is more than the ASCII byte: an empty line,
// which is nil and has no encoding of its own, ends as the text written before
// it did.
constexpr TextEncodingCode kWideEncodings[] = {kEncodingUTF16,   kEncodingUTF16LE, kEncodingUTF16BE,
                                               kEncodingUTF32,   kEncodingUTF32LE, kEncodingUTF32BE};
constexpr size_t kWideEncodingCount = sizeof kWideEncodings / sizeof kWideEncodings[0];

// Stores the table index plus one, so that 0 can mean no wide encoding: UTF-16LE, at index 1, is
// stored as 2. Empty text returns early, which keeps the earlier record and avoids reading the
// encoding of a nil string.
void RememberEncoding(TextOutputStreamObject* stream, TULOstring text) {
  if (StringLength(text) == 0) return;
  // Cleared first, so that UTF-8 text after UTF-16 text brings back single-byte line ends.
  stream->wideEncoding = 0;
  for (size_t i = 0; i < kWideEncodingCount; ++i) {
    if (kWideEncodings[i] == text->encoding) stream->wideEncoding = static_cast<uint8_t>(i + 1);
  }
}

TextEncodingCode StreamEncoding(const TextOutputStreamObject* stream) {
  const uint8_t wide = stream->wideEncoding;
  // Undoes the plus one: 2 gives entry 1, UTF-16LE. Zero or a number past the table gives ASCII.
  return wide > 0 && wide <= kWideEncodingCount ? kWideEncodings[wide - 1] : kEncodingASCII;
}

void WriteBytes(TextOutputStreamObject* stream, RandomAccessMechanism& mechanism, TULOstring text) {
  RememberEncoding(stream, text);
  if (StringLength(text) > 0) mechanism.Write(StringBytes(&text), StringLength(text));
}

// A new reference to the delimiter's bytes as the line's encoding wants them,
// or the stream's for an empty line; a Delimiter of no encoding is written as
// it is.
TULOstring DelimiterFor(const TextOutputStreamObject* stream, TULOstring line) {
  // After a UTF-16LE line, a nil line gets its delimiter in UTF-16LE too. An empty string that is
  // not nil still uses its own encoding.
  const TextEncodingCode target = line ? line->encoding : StreamEncoding(stream);
  if (StringLength(stream->delimiter) > 0) return ConvertStringEncoding(stream->delimiter, target);
  TULOstring endOfLine = RuntimeEndOfLine();
  TULOstring converted = ConvertStringEncoding(endOfLine, target);
  // The converted string is a reference of its own, which the caller releases; the unconverted one
  // is finished with here.
  StringRelease(endOfLine);
  return converted;
}

}  // namespace

void TextOutputStreamInitializer(RuntimeObjectHeader* object) {
  auto* stream = reinterpret_cast<TextOutputStreamObject*>(object);
  stream->savedError = 0;
  // With 0, a nil line written before any text ends in ASCII.
  stream->wideEncoding = 0;
}

void TextOutputStreamDestructor(RuntimeObjectHeader* object) {
  auto* stream = reinterpret_cast<TextOutputStreamObject*>(object);
  TextOutputStreamClose(stream);
  StringRelease(stream->delimiter);
  // Cleared so that the field does not keep pointing at a string the stream has given up.
  stream->delimiter = nullptr;
}

int32_t TextOutputStreamLastErrorGetter(TextOutputStreamObject* stream) { return StreamLastErrorOf(stream, __LINE__); }

void TextOutputStreamWrite(TextOutputStreamObject* stream, TULOstring line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (mechanism) WriteBytes(stream, *mechanism, line);
}

void TextOutputStreamWriteLine(TextOutputStreamObject* stream, TULOstring line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return;
  // A nil or empty line writes nothing here, and only the delimiter goes out. Text and delimiter
  // are separate writes, and the outcome of neither is returned.
  WriteBytes(stream, *mechanism, line);
  TULOstring delimiter = DelimiterFor(stream, line);
  if (StringLength(delimiter) > 0) mechanism->Write(StringBytes(&delimiter), StringLength(delimiter));
  StringRelease(delimiter);
}

void TextOutputStreamFlush(TextOutputStreamObject* stream) { FlushStream(stream, __LINE__); }

void TextOutputStreamClose(TextOutputStreamObject* stream) { CloseStream(stream, __LINE__); }

bool TextOutputStreamGetUseIOExceptions(TextOutputStreamObject* stream) {
  return StreamUsesIOExceptions(stream, __LINE__);
}

void TextOutputStreamSetUseIOExceptions(TextOutputStreamObject* stream, int32_t on) {
  SetStreamUsesIOExceptions(stream, on, __LINE__);
}

int32_t TextOutputStreamHandleGetter(TextOutputStreamObject* stream, int32_t type) {
  return StreamHandle(stream, type, __LINE__);
}

}  // namespace kq
