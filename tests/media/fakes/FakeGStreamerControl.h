/* What a test linked with the GStreamer stand-ins asks of them. The stream
   events act on the playbin made last. */
#ifndef KQRT_FAKE_GSTREAMER_CONTROL_H
#define KQRT_FAKE_GSTREAMER_CONTROL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The calls logged since the last take, a line each; g_free it. */
char* fake_gst_take_log(void);
/* What the next position query answers. */
void fake_gst_set_position(int64_t nanoseconds);
/* Posts the end of the stream to the bus's signal watch; 0 when none watches. */
int fake_gst_end_of_stream(void);
/* Asks for the video window from a streaming thread, as a video sink does;
   the sync handler's reply, or -1 without one. */
int32_t fake_gst_prepare_window(void);
/* The window last handed to a video sink (libgstinterfaces). */
unsigned long fake_gst_overlay_window(void);

#ifdef __cplusplus
}
#endif

#endif
