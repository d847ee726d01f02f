// The surface a Graphics draws on, as Graphics needs it: its GdkDrawable and
// GC, the widget whose style renders icons, where it lies and how large it
// is, its page turn and its end. Panes, windows and off-screen drawables are
// panes of the window layer above, which installs these operations at
// start-up; until then a Graphics has nothing to draw on.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/registration/RegistrationPoint.h"

namespace kq {

class Drawable;
class Pane;

// The target's corner in its window's content coordinates (an off-screen
// drawable's is its own origin) and its size, which bounds the clip.
struct DrawingArea {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

struct DrawingTargetOperations {
  // Nil when there is nothing to draw on yet.
  GdkDrawable* (*drawableOf)(Pane* target);
  // The target's own GC, kept by the target; nil without a drawable.
  GdkGC* (*gcOf)(Pane* target);
  // Nil when the target has no widget; icons then take the default style.
  GtkWidget* (*widgetOf)(Pane* target);
  DrawingArea (*areaOf)(Pane* target);
  // A printed page starts the next page; any other target erases itself.
  void (*nextPage)(Pane* target);
  // The off-screen drawable that the target is, or nil.
  Drawable* (*offscreenOf)(Pane* target);
  // Deletes a target that its Graphics owns.
  void (*destroy)(Pane* target);
};

extern RegistrationPoint<DrawingTargetOperations> gDrawingTarget;

// All zero for nil.
DrawingArea DrawingTargetArea(Pane* target);

}  // namespace kq
