/*
 * Performs one clipboard operation per call through a Clipboard object made for that call and
 * unlocked before returning. Text on its way to the clipboard can first have its line ends
 * unified.
 */
#include "ui/SmallExportsClipboard.h"

#include "lang/Replace.h"
#include "ui/Clipboard.h"

namespace kq {
namespace {

// The result is the caller's to release; the two temporary strings are released here and text is
// left to its owner.
TULOstring ReplaceAllLiteral(TULOstring text, const char* find, const char* replacement) {
  TULOstring findString = StringFromLiteral(find);
  TULOstring replacementString = StringFromLiteral(replacement);
  TULOstring result = StringReplaceAll(text, findString, replacementString);
  StringRelease(findString);
  StringRelease(replacementString);
  return result;
}

// "\r\n" and a lone "\r" each become one "\n"; blank lines stay.
TULOstring WithNewlineLineEnds(TULOstring text) {
  // The pair has to go first: replacing "\r" first would turn "a\r\nb" into "a\n\nb", adding a
  // blank line.
  TULOstring crlfDone = ReplaceAllLiteral(text, "\r\n", "\n");
  TULOstring result = ReplaceAllLiteral(crlfDone, "\r", "\n");
  StringRelease(crlfDone);
  return result;
}

}  // namespace

bool ClipboardTextAvailableNow() {
  RuntimeObjectHeader* clipboard = ObjectDefinitionNewInstance(ClipboardClassDefinition());
  const bool available = clipboardTextAvailable(clipboard);
  RuntimeUnlockObject(clipboard);
  return available;
}

void ClipboardSetTextNormalised(TULOstring text, bool normalise) {
  // Both branches yield a reference of our own, so the one release at the end fits either case.
  TULOstring normalised = normalise ? WithNewlineLineEnds(text) : StringAddRef(&text);
  RuntimeObjectHeader* clipboard = ObjectDefinitionNewInstance(ClipboardClassDefinition());
  clipboardSetText(clipboard, normalised);
  RuntimeUnlockObject(clipboard);
  StringRelease(normalised);
}

}  // namespace kq
