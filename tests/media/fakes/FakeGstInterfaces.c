/* The two overlay calls of GStreamer's interfaces library. */
void gst_x_overlay_set_xwindow_id(void* sink, unsigned long window) {
  (void)sink;
  (void)window;
}
void gst_x_overlay_expose(void* sink) { (void)sink; }
