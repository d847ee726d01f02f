// UTF-8 text as the toolkit and its text layout take it: they refuse or cut
// text that holds an ill-formed byte, a NUL, a surrogate or a value past
// U+10FFFF.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

// The text with each such character as U+FFFD: one character for one, as
// the library's decoder counts them, so positions keep their meaning.
std::string UTF8DisplayText(const uint8_t* text, uint32_t length);

// Whether the toolkit takes the text as it is, so that UTF8DisplayText would
// give it back unchanged; one pass, reading ASCII a word at a time.
bool UTF8IsDisplayable(const uint8_t* text, uint32_t length);

}  // namespace kq
