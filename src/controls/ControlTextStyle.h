// The text style of a control, built from the control's own font fields for
// the length of one call into its pane.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"

namespace kq {

class ControlTextStyle {
 public:
  ControlTextStyle(TULOstring font, float size, uint8_t bold, uint8_t italic, uint8_t underline, uint8_t unit = 0)
      : mStyle{StringAddRef(&font), bold, italic, underline, unit, size} {}
  ~ControlTextStyle() { StringRelease(mStyle.fontName); }
  ControlTextStyle(const ControlTextStyle&) = delete;
  ControlTextStyle& operator=(const ControlTextStyle&) = delete;

  const TextStyle& Style() const { return mStyle; }

 private:
  TextStyle mStyle;
};

// A pane's own copy of a style: the font name held.
inline void PaneStyleAssign(TextStyle* target, const TextStyle& source) {
  TULOstring old = target->fontName;
  *target = source;
  target->fontName = StringAddRef(&target->fontName);
  StringRelease(old);
}

}  // namespace kq
