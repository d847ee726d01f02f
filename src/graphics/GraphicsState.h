// Saving and restoring what a drawing context is set to around code that
// changes it: the drawing state (colours, pen, text style, origin) and,
// separately, the clip.
#pragma once

#include <cstdint>

#include "graphics/Graphics.h"

namespace kq {

// The pattern phase is not part of it.
struct GraphicsState {
  Graphics* graphics;
  bool valid;
  RGBColor foreColor;
  float alpha;
  TULOstring fontName;  // one reference held while valid
  float textSize;
  uint8_t textUnit;
  uint8_t textFace;
  int32_t penWidth;
  int32_t penHeight;
  int32_t penMode;
  int32_t originX;
  int32_t originY;
};

void GraphicsStateSave(GraphicsState* state, Graphics* graphics);
// Only a valid state is restored; it is no longer valid afterwards.
void GraphicsStateRestore(GraphicsState* state);

struct GraphicsClipSaver {
  Graphics* graphics;
  Rect* clip;  // owned copy; nil when the graphics had no clip
};

void GraphicsClipSaverInit(GraphicsClipSaver* saver, Graphics* graphics);
// Sets the saved clip again, or removes the clip when there was none.
void GraphicsClipSaverRestore(GraphicsClipSaver* saver);

}  // namespace kq
