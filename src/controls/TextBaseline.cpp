/*
 * Measures text through a temporary Graphics: height 30, ascent 12 and text height 16 give 12 + 14
 * / 2 = 19.
 */
#include "controls/TextBaseline.h"

#include "graphics/Graphics.h"

namespace kq {

bool CentredTextBaseline(Pane* pane, const TextStyle& style, int32_t* y) {
  Graphics* graphics = pane->NewGraphics();
  if (!graphics) return false;
  graphics->SetTextStyle(style);
  *y = graphics->TextAscent() + ((pane->mBounds.bottom - pane->mBounds.top) - graphics->TextHeight()) / 2;
  GraphicsDelete(graphics);
  return true;
}

}  // namespace kq
