// Paragraphs of a text: the stretches between maximal runs of line-ending
// characters (CR and LF, so that CR LF is one run). Positions count
// characters of the text as it is, the same characters the style runs count.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct ParagraphSpan {
  int32_t start;
  int32_t length;  // up to the line ending that closes it, or the end of the text
};

// At least one paragraph: an empty text has one of length 0, and a text
// that ends with line endings has none after them.
std::vector<ParagraphSpan> ParagraphsOf(TULOstring text);

}  // namespace kq
