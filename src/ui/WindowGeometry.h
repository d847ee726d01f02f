// The arithmetic of window geometry, apart from GTK: size limits as
// geometry hints, placing a new window and keeping it on its screen.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/application/Toolbox.h"
#include "ui/Window.h"

namespace kq {

// Fills the hints from the window's size limits and answers their mask.
// Both heights include the content top.
GdkWindowHints WindowGeometryFromLimits(const WindowSizeLimits& limits, bool resizable, int32_t width,
                                        int32_t height, int32_t contentTop, GdkGeometry* hints);

// One screen: its whole area and the area that windows may use.
struct ScreenArea {
  Rect bounds;
  Rect available;
};

// The screen that best holds the rectangle: the largest intersection, else
// the one nearest to its top-left; 0 without screens.
uint32_t BestScreenIndex(const SimpleVector<ScreenArea>& screens, const Rect& rect);
void ConstrainToArea(Rect* rect, int32_t kind, const Rect& area);
// reference: the frame bounds of the frontmost window of the same kind, or nil.
void PlaceInScreens(Rect* rect, int32_t placement, const Rect* reference, const SimpleVector<ScreenArea>& screens);

// The screens of the Screen class, each with its available area.
void CollectScreens(SimpleVector<ScreenArea>* screens);

}  // namespace kq
