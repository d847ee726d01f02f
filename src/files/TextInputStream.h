// The exported functions of TextInputStream: text read ahead into a 1024-byte
// buffer and returned in the stream's Encoding (UTF-8 at first) or the one a
// call names. CR, LF and CR LF each end a line.
#pragma once

#include <cstdint>

#include "files/FileStreams.h"

namespace kq {

// Exported.
void TextInputStreamInitializer(TextInputStreamObject* stream);
void TextInputStreamDestructor(TextInputStreamObject* stream);
// As BinaryStreamHandleCtor.
void TextInputStreamHandleCtor(TextInputStreamObject* stream, int32_t handle, int32_t type);
int32_t TextInputStreamHandleGetter(TextInputStreamObject* stream, int32_t type);

// The position of the next byte the application will read.
uint64_t TextInputStreamGetPosition(TextInputStreamObject* stream, uint32_t param);
// Moves there and reads ahead at once.
void TextInputStreamSetPosition(TextInputStreamObject* stream, uint32_t param, uint64_t position);
int32_t TextInputStreamLastErrorGetter(TextInputStreamObject* stream);
// False for a closed stream and while read-ahead bytes remain.
bool TextInputStreamEOF(TextInputStreamObject* stream);
void TextInputStreamClose(TextInputStreamObject* stream);
bool TextInputStreamGetUseIOExceptions(TextInputStreamObject* stream);
void TextInputStreamSetUseIOExceptions(TextInputStreamObject* stream, int32_t on);

// Up to count bytes, fewer at the end of the stream; nil for a count below 1.
TULOstring TextInputStreamRead(TextInputStreamObject* stream, int32_t count, TextEncodingObject* encoding);
// The next line without its end; nil after the last one.
TULOstring TextInputStreamReadLine(TextInputStreamObject* stream, TextEncodingObject* encoding);
// Everything from the position to the end.
TULOstring TextInputStreamReadAll(TextInputStreamObject* stream, TextEncodingObject* encoding);

}  // namespace kq
