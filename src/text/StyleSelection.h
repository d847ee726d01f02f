// The selection operations of a multi-line edit control through which style
// data is written and read. The control implements them over its text
// buffer; anything else that holds styled text can stand in for it.
//
// Positions count characters; positions past the end of the text clamp to
// the end. The queries describe the selection, or the character after the
// caret when the selection is empty (the defaults past the last character).
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct Rgb16 {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

class StyleSelection {
 public:
  // The whole text in the given encoding, with one reference for the caller.
  virtual TULOstring GetText(TextEncodingCode encoding) = 0;
  virtual void SetText(TULOstring text) = 0;
  virtual int32_t SelStart() = 0;
  virtual int32_t SelLength() = 0;
  virtual void SetSelection(int32_t start, int32_t end) = 0;
  virtual bool SelBold() = 0;
  virtual bool SelItalic() = 0;
  virtual bool SelUnderline() = 0;
  // With one reference for the caller.
  virtual TULOstring SelTextFont() = 0;
  virtual float SelTextSize() = 0;
  virtual Rgb16 SelTextColor() = 0;
  virtual void SetSelBold(bool value) = 0;
  virtual void SetSelItalic(bool value) = 0;
  virtual void SetSelUnderline(bool value) = 0;
  virtual void SetSelTextFont(TULOstring font) = 0;
  virtual void SetSelTextSize(float size) = 0;
  virtual void SetSelTextColor(Rgb16 color) = 0;

 protected:
  ~StyleSelection() = default;
};

}  // namespace kq
