#include "files/TextOutputStream.h"

#include "files/FileStreamMechanism.h"
#include "kernel/strings/TextEncoding.h"
#include "lang/EndOfLine.h"

namespace kq {
namespace {

void WriteBytes(RandomAccessMechanism& mechanism, TULOstring text) {
  if (StringLength(text) > 0) mechanism.Write(StringBytes(&text), StringLength(text));
}

// A new reference to the delimiter's bytes as the line's encoding wants them;
// a Delimiter of no encoding is written as it is.
TULOstring DelimiterFor(const TextOutputStreamObject* stream, TULOstring line) {
  const TextEncodingCode target = line ? line->encoding : kEncodingASCII;
  if (StringLength(stream->delimiter) > 0) return ConvertStringEncoding(stream->delimiter, target);
  TULOstring endOfLine = RuntimeEndOfLine();
  TULOstring converted = ConvertStringEncoding(endOfLine, target);
  StringRelease(endOfLine);
  return converted;
}

}  // namespace

void TextOutputStreamInitializer(TextOutputStreamObject* stream) { stream->savedError = 0; }

void TextOutputStreamDestructor(TextOutputStreamObject* stream) {
  TextOutputStreamClose(stream);
  StringRelease(stream->delimiter);
  stream->delimiter = nullptr;
}

int32_t TextOutputStreamLastErrorGetter(TextOutputStreamObject* stream) { return StreamLastErrorOf(stream, __LINE__); }

void TextOutputStreamWrite(TextOutputStreamObject* stream, TULOstring line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (mechanism) WriteBytes(*mechanism, line);
}

void TextOutputStreamWriteLine(TextOutputStreamObject* stream, TULOstring line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return;
  WriteBytes(*mechanism, line);
  TULOstring delimiter = DelimiterFor(stream, line);
  WriteBytes(*mechanism, delimiter);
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
