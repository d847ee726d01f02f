// The application's file streams: BinaryStream (typed values in a chosen
// byte order), TextInputStream (buffered text and lines) and TextOutputStream
// (text and lines with a delimiter). Each object owns one byte-stream
// mechanism and deletes it when it is closed or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "lang/TextEncodingClass.h"

namespace kq {

constexpr uint32_t kTextInputBufferSize = 1024;

// What plain UTF-16 text read by a TextInputStream began with, looked for
// once at the start of the stream.
enum : uint8_t { kByteOrderMarkUnread = 0, kLittleEndianMark = 1, kBigEndianMark = 2, kNoByteOrderMark = 3 };

struct BinaryStreamObject {
  RuntimeObjectHeader header;
  RandomAccessMechanism* mechanism;  // nil once closed
  uint8_t littleEndian;
  uint8_t useIOExceptions;
  int32_t savedError;  // the mechanism's last error as it was when it was closed
};
static_assert(sizeof(BinaryStreamObject) == 36 && offsetof(BinaryStreamObject, mechanism) == 24 &&
                  offsetof(BinaryStreamObject, littleEndian) == 28 &&
                  offsetof(BinaryStreamObject, useIOExceptions) == 29 && offsetof(BinaryStreamObject, savedError) == 32,
              "BinaryStream object");

struct TextInputStreamObject {
  RuntimeObjectHeader header;
  RandomAccessMechanism* mechanism;  // nil once closed
  TextEncodingObject* encoding;
  int32_t bufferPosition;  // the next unread byte of the buffer
  int32_t bufferCount;     // the bytes the last fill gave
  uint8_t buffer[kTextInputBufferSize];
  int32_t savedError;
  uint8_t useIOExceptions;
  uint8_t byteOrderMark;  // kByteOrderMarkUnread, what plain UTF-16 text began with
};
static_assert(sizeof(TextInputStreamObject) == 1072 && offsetof(TextInputStreamObject, mechanism) == 24 &&
                  offsetof(TextInputStreamObject, encoding) == 28 &&
                  offsetof(TextInputStreamObject, bufferPosition) == 32 &&
                  offsetof(TextInputStreamObject, bufferCount) == 36 && offsetof(TextInputStreamObject, buffer) == 40 &&
                  offsetof(TextInputStreamObject, savedError) == 1064 &&
                  offsetof(TextInputStreamObject, useIOExceptions) == 1068 &&
                  offsetof(TextInputStreamObject, byteOrderMark) == 1069,
              "TextInputStream object");

struct TextOutputStreamObject {
  RuntimeObjectHeader header;
  RandomAccessMechanism* mechanism;  // nil once closed
  TULOstring delimiter;
  int32_t savedError;
  uint8_t useIOExceptions;
  uint8_t wideEncoding;  // the last text's encoding where a line end takes more than a byte (1 + its index), else 0
};
static_assert(sizeof(TextOutputStreamObject) == 40 && offsetof(TextOutputStreamObject, mechanism) == 24 &&
                  offsetof(TextOutputStreamObject, delimiter) == 28 &&
                  offsetof(TextOutputStreamObject, savedError) == 32 &&
                  offsetof(TextOutputStreamObject, useIOExceptions) == 36 &&
                  offsetof(TextOutputStreamObject, wideEncoding) == 37,
              "TextOutputStream object");

ObjectDefinition* BinaryStreamClassDefinition();
ObjectDefinition* TextInputStreamClassDefinition();
ObjectDefinition* TextOutputStreamClassDefinition();

// A new stream (one reference, the caller's) that owns the mechanism from now
// on; a nil mechanism gives nil.
RuntimeObjectHeader* NewBinaryStream(RandomAccessMechanism* mechanism);
RuntimeObjectHeader* NewTextInputStream(RandomAccessMechanism* mechanism);
RuntimeObjectHeader* NewTextOutputStream(RandomAccessMechanism* mechanism);

}  // namespace kq
