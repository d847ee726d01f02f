// Strings of BinaryStream: raw bytes and short strings behind a length byte.
#include <algorithm>

#include "files/BinaryStream.h"
#include "files/FileStreamMechanism.h"

namespace kq {
namespace {

constexpr uint32_t kLongestPString = 255;

}  // namespace

// The length byte is a claim from outside: only the bytes that are there are kept.
TULOstring BinaryStreamReadPString(BinaryStreamObject* stream, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  uint8_t length = 0;
  uint32_t got = 0;
  if (!mechanism || !mechanism->Read(&length, 1, &got) || got != 1) return nullptr;
  return ReadStreamBytes(*mechanism, length, GetEncodingFromTEObject(encoding));
}

// A count past the end is cut to what is left; a stream of unknown length
// reads what comes.
TULOstring BinaryStreamRead(BinaryStreamObject* stream, int32_t byteCount, TextEncodingObject* encoding) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism || byteCount < 1) return nullptr;
  const uint32_t left = StreamBytesLeft(*mechanism, 0);
  const uint32_t count = std::min(static_cast<uint32_t>(byteCount), left);
  if (count == 0) return nullptr;
  return ReadStreamBytes(*mechanism, count, GetEncodingFromTEObject(encoding));
}

void BinaryStreamWritePString(BinaryStreamObject* stream, TULOstring value) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (!mechanism) return;
  const uint32_t length = std::min(StringLength(value), kLongestPString);
  uint8_t bytes[1 + kLongestPString];
  bytes[0] = static_cast<uint8_t>(length);
  std::copy_n(StringBytes(&value), length, bytes + 1);
  mechanism->Write(bytes, 1 + length);
}

void BinaryStreamWrite(BinaryStreamObject* stream, TULOstring value) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (mechanism && StringLength(value) > 0) mechanism->Write(StringBytes(&value), StringLength(value));
}

}  // namespace kq
