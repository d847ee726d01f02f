/*
 * Checks a string record in place against its own length field, and only after every check holds
 * overwrites the record's first word with the constants' reference count. A record that fails
 * throws PackError with the data unchanged.
 */
#include "StringConstants.h"

#include <algorithm>

#include "ByteReader.h"
#include "PackError.h"
#include "PayloadFormat.h"

namespace kq {

namespace {

constexpr uint32_t kMaxLengthByte = 255;

void Require(bool condition, const std::string& name, const std::string& problem) {
  if (!condition) throw PackError("string constant " + name + " " + problem);
}

}  // namespace

void SealStringConstant(Bytes& data, uint32_t offset, const std::string& name) {
  // Header, length byte and NUL must fit before the length can be trusted.
  Require(uint64_t(offset) + kStringRecordSize + 2 <= data.size(), name, "does not fit in the data block");
  uint32_t buffer = LoadU32(data, offset + 4, name);
  uint32_t bufferSize = LoadU32(data, offset + 8, name);
  uint32_t length = LoadU32(data, offset + 12, name);
  size_t text = size_t(offset) + kStringRecordSize + 1;
  Require(length != 0, name, "is empty (the empty string is nil)");
  // The sum is taken in 64 bits so that a length near 2^32 cannot wrap round and pass; the NUL
  // read below relies on this bound.
  Require(uint64_t(text) + length + 1 <= data.size(), name, "runs past the end of the data block");
  Require(buffer == 0, name, "must leave its buffer pointer 0 for the loader to fill");
  Require(bufferSize == length + kStringRecordBufferSizeExtra, name, "must have a buffer size of its length + 5");
  // The byte before the text tops out at 255: a 300-byte string carries 255 there.
  Require(data[text - 1] == std::min(length, kMaxLengthByte), name, "has a length byte that differs from its length");
  Require(data[text + length] == 0, name, "is not followed by a NUL");
  StoreU32(data, offset, kStringConstantReferenceCount);
}

}  // namespace kq
