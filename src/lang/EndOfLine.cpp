/*
 * Supplies the CR, CR LF and LF strings, the functions behind the EndOfLine object's operators,
 * and the conversion of a text's line endings. The three kept strings are shared: each helper call
 * adds a reference, which the functions here either pass to their caller or release after use.
 */
#include "lang/EndOfLine.h"

#include "lang/Replace.h"

namespace kq {
namespace {

// Made on first use and kept for the process, so reads only add references.
TULOstring KeptLineEnding(TULOstring* kept, const char* text) {
  if (!*kept) *kept = StringFromLiteral(text);
  // The static keeps its own reference, so a caller's release does not end the kept string.
  return StringShare(*kept);
}

TULOstring MacLineEnding() {
  static TULOstring kept = nullptr;
  return KeptLineEnding(&kept, "\r");
}

TULOstring WindowsLineEnding() {
  static TULOstring kept = nullptr;
  return KeptLineEnding(&kept, "\r\n");
}

TULOstring UnixLineEnding() {
  static TULOstring kept = nullptr;
  return KeptLineEnding(&kept, "\n");
}

// Takes over the reference in *text and leaves a new one there. The result is collected in a
// separate variable because *text is still being read during the replacement.
void ReplaceAllInPlace(TULOstring* text, TULOstring find, TULOstring replacement) {
  TULOstring replaced = nullptr;
  StringReplaceAllBinary(&replaced, text, &find, &replacement);
  StringRelease(*text);
  *text = replaced;
}

}  // namespace

RuntimeObjectHeader* RuntimeGetEndOfLineObject() { return ObjectDefinitionNewInstance(EndOfLineDefinition()); }

TULOstring RuntimeEndOfLine() { return StringFromLiteral("\n"); }

TULOstring getMacEndOfLine(RuntimeObjectHeader*, int32_t) { return MacLineEnding(); }

TULOstring getWin32EndOfLine(RuntimeObjectHeader*, int32_t) { return WindowsLineEnding(); }

TULOstring getUNIXEndOfLine(RuntimeObjectHeader*, int32_t) { return UnixLineEnding(); }

TULOstring RuntimeEndOfLineAdd(RuntimeObjectHeader*, TULOstring text) {
  TULOstring lf = UnixLineEnding();
  TULOstring result = StringConcat(lf, text);
  StringRelease(lf);
  return result;
}

TULOstring RuntimeEndOfLineAddRight(RuntimeObjectHeader*, TULOstring text) {
  TULOstring lf = UnixLineEnding();
  TULOstring result = StringConcat(text, lf);
  StringRelease(lf);
  return result;
}

int32_t RuntimeEndOfLineCompare(RuntimeObjectHeader*, TULOstring text) {
  TULOstring lf = UnixLineEnding();
  // The line feed is the left operand, so the order is that of the EndOfLine object against the
  // text.
  int32_t order = StringCompareBinary(lf, text);
  StringRelease(lf);
  return order;
}

// CR LF first, so that it counts as one line ending rather than two.
TULOstring RuntimeReplaceLineEndings(TULOstring text, TULOstring lineEnding) {
  if (!text) return nullptr;
  TULOstring crlf = WindowsLineEnding();
  TULOstring cr = MacLineEnding();
  TULOstring lf = UnixLineEnding();
  // The first replacement releases this reference, not the one the caller holds.
  TULOstring result = StringShare(text);
  ReplaceAllInPlace(&result, crlf, lf);
  ReplaceAllInPlace(&result, cr, lf);
  // Going through LF keeps inserted endings from being matched again. With CR LF wanted,
  // "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", and only here "a\r\nb\r\nc".
  ReplaceAllInPlace(&result, lf, lineEnding);
  StringRelease(crlf);
  StringRelease(cr);
  StringRelease(lf);
  return result;
}

}  // namespace kq
