// The off-screen drawable, as graphics needs it: making one, telling one from
// other drawables, and its GC. An off-screen drawable is a pane of the window
// layer above, which installs these operations at start-up; until then none
// can be made.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/application/Toolbox.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

class Drawable;

struct OffscreenDrawableOperations {
  // A new white one of the bounds' size with one lock, the caller's; nil when
  // none can be made.
  Drawable* (*create)(const Rect& bounds, int32_t depth);
  bool (*isOffscreen)(Drawable* drawable);
  // The drawable's own GC, kept by the drawable; nil without a pixmap.
  GdkGC* (*gcOf)(Drawable* drawable);
};

extern RegistrationPoint<OffscreenDrawableOperations> gOffscreenDrawables;

// Nil, or one whose pixmap could be made: the caller need not check for a
// display.
Drawable* NewOffscreenDrawable(const Rect& bounds, int32_t depth);

}  // namespace kq
