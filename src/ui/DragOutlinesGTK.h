// The outlines of the items being dragged: four one-pixel GtkDrawingArea
// sides per item rectangle in every window's content GtkFixed, shown only in
// the window under the pointer.
#pragma once

#include <cstdint>

#include "ui/DragItem.h"
#include "ui/Window.h"

namespace kq {

// Makes the outlines of every item in every window; only those of the source
// window (which may be nil) show.
void DragOutlinesCreate(DragItem* item, Window* source);
// Moves every item rectangle by (dx, dy), shows the outlines of the window at
// the rectangles and hides those of every other window.
void DragOutlinesFollow(DragItem* item, Window* window, int32_t dx, int32_t dy);
void DragOutlinesDestroy();

}  // namespace kq
