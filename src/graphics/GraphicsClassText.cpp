// The text methods of the application's Graphics class.
#include "graphics/GraphicsObject.h"

namespace kq {

// Same as the condensed variant with condensing off: wrapWidth then decides between a wrapped box
// and a single line.
void RuntimeGraphicsDrawString(RuntimeObjectHeader* object, TULOstring text, int32_t x, int32_t y, int32_t wrapWidth) {
  RuntimeGraphicsDrawStringCondensed(object, text, x, y, wrapWidth, false);
}

// y is the baseline of the first line.
void RuntimeGraphicsDrawStringCondensed(RuntimeObjectHeader* object, TULOstring text, int32_t x, int32_t y,
                                        int32_t wrapWidth, bool condensed) {
  if (!text) return;
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics) return;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  const int32_t left = x + origin.x;
  const int32_t baseline = y + origin.y;
  // Shortening needs a width of at least 1. With a wrapWidth of 0, condensed has no effect and the
  // text is drawn as one line.
  if (condensed && wrapWidth >= 1) {
    // The truncation gets the address of this string and may replace it, so it works on a share of
    // its own and not on the caller's reference. Both strings are released afterwards.
    TULOstring drawn = StringShare(text);
    TULOstring ellipsis = StringFromLiteral("...");
    GraphicsTruncateToWidth(graphics, &drawn, left, baseline, wrapWidth, ellipsis);
    StringRelease(ellipsis);
    StringRelease(drawn);
  } else if (wrapWidth != 0) {
    // The box is placed by its top edge, so the ascent is taken off the baseline: a baseline of
    // 100 and an ascent of 12 give a top of 88. The bottom is the largest 16-bit value, which
    // leaves the height open for as many lines as the wrapping makes.
    Rect box;
    SetRect(&box, static_cast<int16_t>(left), static_cast<int16_t>(baseline - graphics->TextAscent()),
            static_cast<int16_t>(left + wrapWidth), 32767);
    graphics->DrawTextInBox(text, box, kAlignLeft);
  } else {
    graphics->DrawText(text, left, baseline);
  }
}

// The cast drops the fraction, so 12.9 becomes 12.
int32_t RuntimeGraphicsStringWidth(RuntimeObjectHeader* object, TULOstring text) {
  return static_cast<int32_t>(RuntimeGraphicsStringWidthPrecise(object, text));
}

double RuntimeGraphicsStringWidthPrecise(RuntimeObjectHeader* object, TULOstring text) {
  Graphics* graphics = GraphicsOf(object);
  return graphics && text ? graphics->StringWidth(text) : 0.0;
}

int32_t RuntimeGraphicsStringHeight(RuntimeObjectHeader* object, TULOstring text, int32_t wrapWidth) {
  Graphics* graphics = GraphicsOf(object);
  return graphics && text ? graphics->StringHeight(text, wrapWidth) : 0;
}

// Null text asks for the context's default direction, whereas the other measurements answer 0 for
// it.
int32_t RuntimeGraphicsStringDirection(RuntimeObjectHeader* object, TULOstring text) {
  Graphics* graphics = GraphicsOf(object);
  if (!graphics) return 0;
  return text ? graphics->StringDirection(text) : graphics->DefaultDirection();
}

int32_t RuntimeGraphicsTextHeight(RuntimeObjectHeader* object) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->TextHeight() : 0;
}

int32_t RuntimeGraphicsTextAscent(RuntimeObjectHeader* object) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->TextAscent() : 0;
}

}  // namespace kq
