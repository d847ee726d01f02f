/*
 * Splits a text into paragraphs in one pass, remembering only where the current one began and
 * whether the previous character was a line ending.
 */
#include "text/StyledTextParagraphs.h"

#include "text/TextCharacters.h"

namespace kq {

std::vector<ParagraphSpan> ParagraphsOf(TULOstring text) {
  std::vector<ParagraphSpan> paragraphs;
  TextCharacterCursor cursor(text);
  int32_t position = 0, start = 0;
  bool inLineEndings = false;
  for (uint32_t code; cursor.Next(&code); ++position) {
    const bool lineEnding = code == '\r' || code == '\n';
    // Only a run's first character closes a paragraph: "a\r\n\nb" gives {0, 1} and {4, 1}.
    if (lineEnding && !inLineEndings) paragraphs.push_back({start, position - start});
    if (!lineEnding && inLineEndings) start = position;
    inLineEndings = lineEnding;
  }
  if (!inLineEndings) paragraphs.push_back({start, position - start});
  return paragraphs;
}

}  // namespace kq
