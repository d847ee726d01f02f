// Reads text lines ended by a carriage return, a line feed or both, through
// a buffer, from a mechanism that its owner sets and deletes.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct FileStreamLineReader {
  explicit FileStreamLineReader(TextEncodingCode lineEncoding) : encoding(lineEncoding) {}

  // The next line without its end, in the reader's encoding; "" with no mechanism.
  TULOstring ReadLine();
  bool IsEOF();

  uint8_t buffer[128] = {};
  int32_t position = 0;
  int32_t count = 0;
  RandomAccessMechanism* mechanism = nullptr;
  TextEncodingCode encoding;

 private:
  void Refill();
};

}  // namespace kq
