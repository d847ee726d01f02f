/*
 * Resolves the Graphics and the picture's drawable, asks the drawable for its size and passes both
 * rectangles to DrawDrawable, which does the drawing. The cache call has no effect.
 */
#include "plugins/PluginPictureDrawing.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {

void TULODrawPicturePrimitive(RuntimeObjectHeader* graphics, RuntimeObjectHeader* picture, const Rect* destination,
                              bool transparent) {
  if (!PluginCallIsOwn("TULODrawPicturePrimitive", __builtin_return_address(0))) return;
  Graphics* target = graphics ? GraphicsOf(graphics) : nullptr;
  Drawable* drawable = picture ? PictureDrawable(picture) : nullptr;
  if (!target || !drawable || !destination) return;
  int32_t width = 0;
  int32_t height = 0;
  drawable->GetSize(&width, &height);
  // DrawDrawable takes widths and heights, so a destination from left 10 to right 110 becomes 100
  // wide; the source is the whole drawable from 0, 0.
  target->DrawDrawable(destination->left, destination->top, destination->right - destination->left,
                       destination->bottom - destination->top, drawable, 0, 0, width, height, transparent);
}

void TULOPictureClearCache(RuntimeObjectHeader*) {
  if (!PluginCallIsOwn("TULOPictureClearCache", __builtin_return_address(0))) return;
  
}

}  // namespace kq
