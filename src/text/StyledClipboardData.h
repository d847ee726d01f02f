// Styled text as it crosses the clipboard between panes and processes: the
// text with the style data of its characters, under a target of its own
// beside the plain text targets. The bytes are the text's length in bytes as
// decimal digits, a line feed, the text's UTF-8 bytes, then its style data
// (one record per byte of the text, see StyleData.h).
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr const char* kStyledTextTarget = "application/x-kqrt-styled-text";

// Larger data from the clipboard is not read as styled text.
constexpr uint32_t kLargestStyledClipboardData = 64u << 20;

// The clipboard bytes of the UTF-8 text and its style data; nil when memory
// runs out or they would pass kLargestStyledClipboardData, which no paste reads.
TULOstring StyledClipboardBytes(TULOstring utf8, TULOstring style);

// The text (UTF-8) and style data that the bytes hold, each with one
// reference for the caller; false, setting neither, unless the bytes are at
// most kLargestStyledClipboardData, their length has one to ten digits, is
// not 0 and is no more than the bytes after it, the text is UTF-8 without NUL, and the
// style data holds exactly one whole record for each byte of the text.
bool ReadStyledClipboardBytes(const uint8_t* bytes, uint32_t size, TULOstring* utf8, TULOstring* style);

}  // namespace kq
