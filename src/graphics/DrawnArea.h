// What is drawn on a pixmap by anyone, through GDK, cairo or a plug-in's own
// X calls, as the X server gathers it: a reader of the pixmap then reads back
// only what changed, and nothing when nothing did.
#pragma once

#include <gdk/gdk.h>

namespace kq {

// Starts gathering what is drawn on the pixmap from now on. 0 when the
// server cannot tell: every taking then gives the whole pixmap.
unsigned long WatchDrawnArea(GdkDrawable* drawable);
// The bounds, within the pixmap, of what was drawn on it since the watch
// began or was last taken from; empty when nothing was.
GdkRectangle TakeDrawnArea(GdkDrawable* drawable, unsigned long watch);
// Drops what was drawn so far, so that the reader's own drawing (whitening
// what it took) is not taken again.
void ForgetDrawnArea(GdkDrawable* drawable, unsigned long watch);
// Must come before the pixmap goes.
void EndDrawnAreaWatch(GdkDrawable* drawable, unsigned long watch);

}  // namespace kq
