#include <cmath>
#include <string>

#include "text/StyleData.h"

namespace kq {
namespace {

// A size below the smallest is none the reader applies: the pane's own size
// (0 when the control leaves it to the system) travels as 0, so the text
// read back keeps the pane's size instead of taking a tiny one.
uint8_t SizeByte(float size) {
  if (!(size >= kStyleDataSmallestSize)) return 0;
  if (size >= kStyleDataLargestSize) return kStyleDataLargestSize;
  return static_cast<uint8_t>(size);
}

// The name's UTF-8 bytes, cut to the longest name a record holds without
// splitting a character.
void AppendFontField(std::string& record, TULOstring font) {
  TULOstring utf8 = StringToUTF8(font);
  const uint8_t* bytes = StringBytes(&utf8);
  uint32_t length = StringLength(utf8);
  if (length > kStyleDataLongestFontName) {
    length = kStyleDataLongestFontName;
    while (length > 0 && (bytes[length] & 0xC0) == 0x80) --length;
  }
  record.push_back(static_cast<char>(length));
  record.append(reinterpret_cast<const char*>(bytes), length);
  StringRelease(utf8);
}

void AppendColorField(std::string& record, Rgb16 color) {
  record.push_back(static_cast<char>(color.red / 257));
  record.push_back(static_cast<char>(color.green / 257));
  record.push_back(static_cast<char>(color.blue / 257));
}

}  // namespace

TULOstring GetStyleData(StyleSelection& selection) {
  const int32_t savedStart = selection.SelStart(), savedLength = selection.SelLength();
  TULOstring text = selection.GetText(kEncodingUTF8);
  const int32_t positions = static_cast<int32_t>(StringLength(text));
  StringRelease(text);
  std::string data;
  TULOstring previousFont = StringFromLiteral("System");
  for (int32_t i = 0; i < positions; ++i) {
    selection.SetSelection(i, i + 1);
    uint8_t flags = 0;
    if (selection.SelBold()) flags |= kStyleDataBold;
    if (selection.SelItalic()) flags |= kStyleDataItalic;
    if (selection.SelUnderline()) flags |= kStyleDataUnderline;
    std::string fields;
    TULOstring font = selection.SelTextFont();
    if (StringCompareNoCase(font, previousFont) != 0) {
      flags |= kStyleDataFont;
      AppendFontField(fields, font);
      StringAssign(&previousFont, &font);
    }
    StringRelease(font);
    const Rgb16 color = selection.SelTextColor();
    if (color.red || color.green || color.blue) {
      flags |= kStyleDataColor;
      AppendColorField(fields, color);
    }
    fields.push_back(static_cast<char>(SizeByte(selection.SelTextSize())));
    data.push_back(static_cast<char>(flags));
    data += fields;
  }
  StringRelease(previousFont);
  selection.SetSelection(savedStart, savedStart + savedLength);
  return StringFromBytes(data.data(), static_cast<uint32_t>(data.size()), kEncodingUnspecified);
}

}  // namespace kq
