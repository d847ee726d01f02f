// Character positions in styled text. A character is a code point of UTF-8
// text (an ill-formed byte counting as one, as the decoder reads it), a unit of
// UTF-16 or UTF-32 text, and a byte of any other text, so that counting and
// cutting always agree.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

int32_t TextCharacterCount(TULOstring text);

// At most count characters from character from on, clamped to the text: a
// new string in the text's own encoding, nil when empty.
TULOstring TextCharacters(TULOstring text, int32_t from, int32_t count);

// Walks a text one character at a time, giving each character's code.
class TextCharacterCursor {
 public:
  explicit TextCharacterCursor(TULOstring text);
  // False at the end of the text.
  bool Next(uint32_t* code);

 private:
  const uint8_t* mCursor;
  const uint8_t* mEnd;
  TextEncodingCode mEncoding;
};

}  // namespace kq
