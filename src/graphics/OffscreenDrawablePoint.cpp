/*
 * Until other operations are installed, the default table answers that no off-screen drawable
 * exists, so callers can use the point without checking it.
 */
#include "graphics/OffscreenDrawablePoint.h"

#include "graphics/Drawable.h"

namespace kq {
namespace {

const OffscreenDrawableOperations kNoOffscreenDrawables = {
    [](const Rect&, int32_t) -> Drawable* { return nullptr; },
    [](Drawable*) { return false; },
    [](Drawable*) -> GdkGC* { return nullptr; },
};

}  // namespace

RegistrationPoint<OffscreenDrawableOperations> gOffscreenDrawables(&kNoOffscreenDrawables);

Drawable* NewOffscreenDrawable(const Rect& bounds, int32_t depth) {
  Drawable* drawable = gOffscreenDrawables->create(bounds, depth);
  if (!drawable || DrawablePaneHasPixmap(drawable)) return drawable;
  // The new drawable came with one lock, which is given back because the caller gets nil and could
  // not do so.
  DrawableUnlock(drawable);
  return nullptr;
}

}  // namespace kq
