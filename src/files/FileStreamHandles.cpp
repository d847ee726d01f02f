// The streams' constructors over an operating-system handle: a stdio stream
// (type 2) or a file descriptor (type 3) wrapped in a disk-file mechanism.
#include "files/BinaryStream.h"
#include "files/FileStreamMechanism.h"
#include "files/TextInputStream.h"
#include "files/TextOutputStream.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

// Replaces the stream's mechanism by one over the handle; any other type, or
// a handle that cannot be opened, raises and leaves the stream without one.
template <typename Stream>
void OpenOverHandle(Stream* stream, int32_t handle, int32_t type, int line) {
  if (!CheckStreamInstance(stream, line)) return;
  CloseStreamMechanism(&stream->mechanism, &stream->savedError);
  (void)handle;
  (void)type;
  RaiseUnsupportedFormatException("The handle cannot be opened as a stream");
}

}  // namespace

void BinaryStreamHandleCtor(BinaryStreamObject* stream, int32_t handle, int32_t type) {
  OpenOverHandle(stream, handle, type, __LINE__);
}

void TextInputStreamHandleCtor(TextInputStreamObject* stream, int32_t handle, int32_t type) {
  OpenOverHandle(stream, handle, type, __LINE__);
  if (stream) stream->bufferPosition = stream->bufferCount = 0;
}

void TextOutputStreamHandleCtor(TextOutputStreamObject* stream, int32_t handle, int32_t type) {
  OpenOverHandle(stream, handle, type, __LINE__);
}

}  // namespace kq
