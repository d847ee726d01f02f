#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"
#include "text/StyleData.h"

namespace kq {
namespace {

struct StyleDataRecord {
  uint8_t flags;
  const uint8_t* font;  // with kStyleDataFont
  uint32_t fontLength;
  Rgb16 color;  // with kStyleDataColor
  int8_t size;
};

// The record at *position, which moves past it; false, with the position
// unchanged, when the record does not lie wholly inside the data or its name
// length is negative.
bool ReadRecord(const uint8_t* data, uint32_t size, uint32_t* position, StyleDataRecord* record) {
  uint32_t p = *position;
  auto take = [&](uint32_t count) {
    const bool fits = count <= size - p;
    if (fits) p += count;
    return fits;
  };
  if (!take(1)) return false;
  record->flags = data[p - 1];
  if (record->flags & kStyleDataFont) {
    if (!take(1)) return false;
    const int8_t length = static_cast<int8_t>(data[p - 1]);
    if (length < 0) return false;
    record->font = data + p;
    record->fontLength = static_cast<uint32_t>(length);
    if (!take(record->fontLength)) return false;
  }
  if (record->flags & kStyleDataColor) {
    if (!take(3)) return false;
    record->color = {static_cast<uint16_t>(data[p - 3] * 257), static_cast<uint16_t>(data[p - 2] * 257),
                     static_cast<uint16_t>(data[p - 1] * 257)};
  }
  if (!take(1)) return false;
  record->size = static_cast<int8_t>(data[p - 1]);
  *position = p;
  return true;
}

// UTF-8 that a text buffer takes: no ill-formed byte, surrogate or value
// beyond Unicode (the decoder gives U+FFFD for an ill-formed byte, one byte
// long, and U+FFFD itself is three).
bool IsUnicodeText(const uint8_t* bytes, uint32_t length) {
  const uint8_t* end = bytes + length;
  for (const uint8_t* cursor = bytes; cursor < end;) {
    const uint8_t* start = cursor;
    const uint32_t value = UTF8NextChar(&cursor, end);
    if ((value == kUTF8Replacement && cursor - start != 3) || (value >= 0xD800 && value <= 0xDFFF) ||
        value > 0x10FFFF) {
      return false;
    }
  }
  return true;
}

// Names in another encoding than UTF-8 came from elsewhere; they are read in
// the default encoding so the control gets text it can show.
TULOstring FontName(const uint8_t* bytes, uint32_t length) {
  return StringFromBytes(bytes, length, IsUnicodeText(bytes, length) ? kEncodingUTF8 : DefaultTextEncoding());
}

// The styles in force while the records are read: each open run waits for
// the position where it ends to be applied from its start.
class StyleRuns {
 public:
  explicit StyleRuns(StyleSelection& selection) : mSelection(selection) {}
  ~StyleRuns() { StringRelease(mFont); }
  StyleRuns(const StyleRuns&) = delete;
  StyleRuns& operator=(const StyleRuns&) = delete;

  void Read(const StyleDataRecord& record, int32_t c) {
    Flag(mBold, record.flags & kStyleDataBold, c, &StyleSelection::SetSelBold);
    Flag(mItalic, record.flags & kStyleDataItalic, c, &StyleSelection::SetSelItalic);
    Flag(mUnderline, record.flags & kStyleDataUnderline, c, &StyleSelection::SetSelUnderline);
    if (record.flags & kStyleDataFont) {
      CloseFont(c);
      mFont = FontName(record.font, record.fontLength);
      mFontStart = c;
    }
    Color(record, c);
    Size(record.size, c);
  }

  void CloseAll(int32_t c) {
    Flag(mBold, false, c, &StyleSelection::SetSelBold);
    Flag(mItalic, false, c, &StyleSelection::SetSelItalic);
    Flag(mUnderline, false, c, &StyleSelection::SetSelUnderline);
    CloseFont(c);
    CloseColor(c);
    CloseSize(c);
  }

 private:
  struct Open {
    bool open = false;
    int32_t start = 0;
  };

  void Flag(Open& run, bool set, int32_t c, void (StyleSelection::*apply)(bool)) {
    if (set && !run.open) run = {true, c};
    if (set || !run.open) return;
    mSelection.SetSelection(run.start, c);
    (mSelection.*apply)(true);
    run.open = false;
  }

  void CloseFont(int32_t c) {
    if (!StringLength(mFont)) return;
    mSelection.SetSelection(mFontStart, c);
    mSelection.SetSelTextFont(mFont);
    StringRelease(mFont);
    mFont = nullptr;
  }

  void Color(const StyleDataRecord& record, int32_t c) {
    const bool colored = record.flags & kStyleDataColor;
    const Rgb16& color = record.color;
    if (colored && mColor.open && color.red == mColorValue.red && color.green == mColorValue.green &&
        color.blue == mColorValue.blue) {
      return;
    }
    CloseColor(c);
    if (colored) {
      mColor = {true, c};
      mColorValue = color;
    }
  }

  void CloseColor(int32_t c) {
    if (!mColor.open) return;
    mSelection.SetSelection(mColor.start, c);
    mSelection.SetSelTextColor(mColorValue);
    mColor.open = false;
  }

  // A size below the smallest is no size: the characters keep the control's.
  void Size(int8_t size, int32_t c) {
    if (mSize.open && size == mSizeValue) return;
    CloseSize(c);
    if (size >= kStyleDataSmallestSize) {
      mSize = {true, c};
      mSizeValue = size;
    }
  }

  void CloseSize(int32_t c) {
    if (!mSize.open) return;
    mSelection.SetSelection(mSize.start, c);
    mSelection.SetSelTextSize(mSizeValue);
    mSize.open = false;
  }

  StyleSelection& mSelection;
  Open mBold, mItalic, mUnderline, mColor, mSize;
  TULOstring mFont = nullptr;
  int32_t mFontStart = 0;
  Rgb16 mColorValue{};
  int8_t mSizeValue = 0;
};

}  // namespace

bool IsWholeStyleData(const uint8_t* data, uint32_t size, uint32_t positions) {
  uint32_t p = 0;
  StyleDataRecord record{};
  for (uint32_t c = 0; c < positions; ++c) {
    if (!ReadRecord(data, size, &p, &record)) return false;
  }
  return p == size;
}

void SetTextAndStyle(StyleSelection& selection, TULOstring text, TULOstring style) {
  TULOstring utf8 = StringToUTF8(text);
  selection.SetText(utf8);
  const uint32_t positions = StringLength(utf8);
  StringRelease(utf8);
  const uint8_t* data = StringBytes(&style);
  const uint32_t size = StringLength(style);
  int32_t c = 0;
  StyleRuns runs(selection);
  StyleDataRecord record{};
  for (uint32_t p = 0; static_cast<uint32_t>(c) < positions && p < size && ReadRecord(data, size, &p, &record); ++c) {
    runs.Read(record, c);
  }
  runs.CloseAll(c);
  selection.SetSelection(c + 1, c + 1);
}

}  // namespace kq
