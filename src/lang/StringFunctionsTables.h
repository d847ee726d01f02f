// Letter case of single-byte text: each byte's upper- and lower-case forms
// where its encoding holds them as one byte, as Unicode maps the character the
// byte stands for, so that the same letters change case in every single-byte
// encoding as in UTF-8; and the bytes that end a word. Text of no stated
// encoding, and encodings of more than one byte per character, change the case
// of ASCII letters only. Each table is built once and kept.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct ByteCaseTable {
  uint8_t upper[256];
  uint8_t lower[256];
  bool endsWord[256];  // white space, as title case takes it
};

const ByteCaseTable& ByteCaseTableFor(TextEncodingCode encoding);

// True when no byte of the text has another case form.
bool BytesHaveNoCase(const uint8_t* bytes, uint32_t length, TextEncodingCode encoding);

}  // namespace kq
