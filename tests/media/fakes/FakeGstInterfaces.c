/* The two overlay calls of GStreamer's interfaces library. The window handed
   to a video sink is kept for the test (FakeGStreamerControl.h). */
#include "FakeGStreamerControl.h"

static unsigned long gOverlayWindow;

void gst_x_overlay_set_xwindow_id(void* sink, unsigned long window) {
  (void)sink;
  gOverlayWindow = window;
}

void gst_x_overlay_expose(void* sink) { (void)sink; }

unsigned long fake_gst_overlay_window(void) { return gOverlayWindow; }
