/*
 * Until a window layer installs its operations, the default table answers nil, a zero area or
 * nothing, so callers can go through it unconditionally; only the area query also checks its
 * target.
 */
#include "graphics/DrawingTargetPoint.h"

namespace kq {
namespace {

const DrawingTargetOperations kNoDrawingTarget = {
    [](Pane*) -> GdkDrawable* { return nullptr; },
    [](Pane*) -> GdkGC* { return nullptr; },
    [](Pane*) -> GtkWidget* { return nullptr; },
    [](Pane*) { return DrawingArea{}; },
    [](Pane*) {},
    [](Pane*) -> Drawable* { return nullptr; },
    [](Pane*) {},
};

}  // namespace

RegistrationPoint<DrawingTargetOperations> gDrawingTarget(&kNoDrawingTarget);

DrawingArea DrawingTargetArea(Pane* target) { return target ? gDrawingTarget->areaOf(target) : DrawingArea{}; }

}  // namespace kq
