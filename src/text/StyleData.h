// Style data: the byte string in which a styled multi-line edit control hands
// out and takes back the styles of its whole text (TextStyleData and
// SetTextAndStyle). Applications store it, so its format never changes.
//
// One record per byte of the text in UTF-8, record i describing character i;
// no header, count or terminator. A record is a flags byte; when the font
// changes (without regard to letter case, "System" counting as the font
// before the first record), a signed length byte and the name's bytes; when
// the colour is not black, red, green and blue bytes; and last a signed size
// byte.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "text/StyleSelection.h"

namespace kq {

constexpr uint8_t kStyleDataBold = 0x01;
constexpr uint8_t kStyleDataItalic = 0x02;
constexpr uint8_t kStyleDataUnderline = 0x04;
constexpr uint8_t kStyleDataFont = 0x08;
constexpr uint8_t kStyleDataColor = 0x10;

// Longer names are cut (at a character boundary) so the length byte stays positive.
constexpr uint32_t kStyleDataLongestFontName = 127;
// Sizes are whole numbers in a signed byte; the writer keeps them at most
// the largest and writes 0 for those below the smallest, and the reader
// ignores sizes below the smallest, leaving the control's own.
constexpr int32_t kStyleDataSmallestSize = 1;
constexpr int32_t kStyleDataLargestSize = 127;

// The style data of the whole text; the selection is left as it was found.
TULOstring GetStyleData(StyleSelection& selection);

// Whether the data holds exactly one whole record for each of the positions,
// with no name length negative and nothing after the last record.
bool IsWholeStyleData(const uint8_t* data, uint32_t size, uint32_t positions);

// Sets the text and applies the styles that the data describes. Data shorter
// than the text styles what it covers; reading stops at the first record that
// is cut short or has a negative name length, keeping the records before it.
// The caret ends after the last styled position.
void SetTextAndStyle(StyleSelection& selection, TULOstring text, TULOstring style);

}  // namespace kq
