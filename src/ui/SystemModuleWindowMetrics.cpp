/*
 * Measures and draws window frames through the Metacity theme. Both functions first reduce the
 * frame type to one of two theme kinds, so that the borders reported for a type and the frame
 * drawn for it come from the same kind.
 */
#include "ui/SystemModuleWindowMetrics.h"

#include "graphics/Picture.h"
#include "ui/MetacityTheme.h"

namespace kq {
namespace {

// Frame types 3 and 7 are drawn as theme frame kind 3; every other type as kind 0.
int32_t ThemeFrameKind(int32_t frameType) { return frameType == 3 || frameType == 7 ? 3 : 0; }

}  // namespace

int32_t SystemGetWindowMetrics(RuntimeObjectHeader*, int32_t frameType, int32_t* captionHeight,
                               int32_t* borderWidth, int32_t* borderHeight) {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  const int32_t found = MetacityGetFrameBorders(ThemeFrameKind(frameType), &left, &right, &top, &bottom);
  // When the lookup fails the results are forced to 0, whatever it left in them. The right border
  // is never reported; the left one stands for both sides.
  if (!found) left = top = bottom = 0;
  // A caller may pass null for a measure it does not need.
  if (captionHeight) *captionHeight = top;
  if (borderWidth) *borderWidth = left;
  if (borderHeight) *borderHeight = bottom;
  return found;
}

RuntimeObjectHeader* SystemDrawWindow(RuntimeObjectHeader*, TULOstring title, int32_t width, int32_t height,
                                      int32_t frameType, bool minBox, bool maxBox, bool closeBox, bool growBox,
                                      RuntimeObjectHeader* backDrop, bool stretchBackDrop, uint32_t) {
  if (width < 1 || height < 1) return nullptr;
  DrawablePane* frame = MetacityDrawFrame(title, width, height, ThemeFrameKind(frameType), minBox, maxBox, closeBox,
                                          growBox, backDrop, stretchBackDrop);
  return frame ? NewPictureWithDrawable(frame) : nullptr;
}

}  // namespace kq
