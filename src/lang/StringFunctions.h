// The language's string functions. Byte forms count and cut bytes; the DBCS
// forms count characters (UTF-8 code points, UTF-16 units, bytes otherwise);
// text forms look at the characters and ignore case where they compare.
// Arguments are borrowed; returned strings carry one reference for the caller.
// Positions the language sees are 1-based; no function raises.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The source path under which the string functions report failed checks.
inline constexpr char kBasicStringSource[] = "../Common/basicstr";

// Lengths and single characters.
int32_t StringLen(TULOstring s);
int32_t StringDBCSLen(TULOstring s);
int32_t StringAsc(TULOstring s);
int32_t StringDBCSAsc(TULOstring s);
TULOstring StringChr(int32_t code);
TULOstring StringDBCSChr(int32_t code);

// Cutting.
TULOstring StringLeft(TULOstring s, int32_t count);
TULOstring StringRight(TULOstring s, int32_t count);
TULOstring StringMid2(TULOstring s, int32_t start);
TULOstring StringMid3(TULOstring s, int32_t start, int32_t count);
TULOstring StringDBCSLeft(TULOstring s, int32_t count);
TULOstring StringDBCSRight(TULOstring s, int32_t count);
TULOstring StringDBCSMid2(TULOstring s, int32_t start);
TULOstring StringDBCSMid3(TULOstring s, int32_t start, int32_t count);

// Case.
TULOstring StringLCase(TULOstring s);
TULOstring StringUCase(TULOstring s);
TULOstring StringTitleCase(TULOstring s);

// Three-way comparisons: -1, 0 or 1. Mode 0 compares bytes; any other mode
// compares characters with case. RuntimeStringCompare ignores case.
int32_t StringStrCompare(TULOstring a, TULOstring b, int32_t mode);
int32_t RuntimeStringCompare(TULOstring a, TULOstring b);

// Searching: the 1-based position of find in s at or after start, or 0.
int32_t StringInStr(int32_t start, TULOstring s, TULOstring find);
int32_t StringExtendsInStr(TULOstring s, int32_t start, TULOstring find);
int32_t StringInStrB(int32_t start, TULOstring s, TULOstring find);
int32_t StringExtendsInStrB(TULOstring s, int32_t start, TULOstring find);

// The 0-based position of find in source at or after start (below 0 counts
// as 0), ignoring case, or -1. UTF-16 text counts 16-bit units; UTF-8 text
// counts characters, or bytes when byteOffsets is set; other text counts
// bytes. Strings in different encodings are brought to one first. An empty
// source gives -1, an empty find gives start.
int32_t StringFindText(int32_t start, TULOstring source, TULOstring find, bool byteOffsets);
// StringFindText with byte offsets that also gives the offset just past the
// match, in the same units as the result: in UTF-8 text a match need not span
// the find text's byte length.
int32_t StringFindTextSpan(int32_t start, TULOstring source, TULOstring find, int32_t* matchEnd);
// Every match StringFindTextSpan would find from start on, each search going
// on from the last match's end, found in one pass: take(context, position,
// end) has each match's byte offsets, in every encoding, until it returns
// false. An empty source or find has no match here. take must not search
// text itself: the pattern made ready is shared.
using TextMatchTaker = bool (*)(void* context, int32_t position, int32_t end);
void StringForEachTextMatch(int32_t start, TULOstring source, TULOstring find, TextMatchTaker take, void* context);

// Trimming white space.
TULOstring runLTrim(TULOstring s);
TULOstring runRTrim(TULOstring s);
TULOstring runTrim(TULOstring s);
// The number of leading white-space bytes, and the byte length without the trailing white space.
uint32_t StringTrimLeftCore(TULOstring s);
uint32_t StringTrimRightCore(TULOstring s);

// C-style backslash escapes.
TULOstring EncodeBackslashEscapeString(TULOstring s);
TULOstring DecodeBackslashEscapeString(TULOstring s);

// Accelerator markers: every "&" goes and the character after it stays ("&&"
// gives "&"). *mnemonic, when given, receives the character after the last
// marker, or 0. The handle is set to the converted string.
void StringConvertAmpersands(TULOstring* s, uint32_t* mnemonic);
TULOstring CaptionWithConvertedAmpersands(TULOstring caption);

}  // namespace kq
