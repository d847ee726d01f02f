// The exported functions of TextOutputStream: text written as its bytes are,
// lines ended by the Delimiter, or by the run-time's end of line when the
// Delimiter is empty.
#pragma once

#include <cstdint>

#include "files/FileStreams.h"

namespace kq {

// Exported.
void TextOutputStreamInitializer(TextOutputStreamObject* stream);
void TextOutputStreamDestructor(TextOutputStreamObject* stream);
// As BinaryStreamHandleCtor.
void TextOutputStreamHandleCtor(TextOutputStreamObject* stream, int32_t handle, int32_t type);
int32_t TextOutputStreamHandleGetter(TextOutputStreamObject* stream, int32_t type);
int32_t TextOutputStreamLastErrorGetter(TextOutputStreamObject* stream);
void TextOutputStreamWrite(TextOutputStreamObject* stream, TULOstring line);
// The delimiter is converted to the line's encoding, except a Delimiter of no
// encoding or of the line's own.
void TextOutputStreamWriteLine(TextOutputStreamObject* stream, TULOstring line);
void TextOutputStreamFlush(TextOutputStreamObject* stream);
void TextOutputStreamClose(TextOutputStreamObject* stream);
bool TextOutputStreamGetUseIOExceptions(TextOutputStreamObject* stream);
void TextOutputStreamSetUseIOExceptions(TextOutputStreamObject* stream, int32_t on);

}  // namespace kq
