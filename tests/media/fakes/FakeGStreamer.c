/* The GStreamer core calls the run-time binds. Elements are plain GObjects
   made for a few factory names; any other name makes none, as GStreamer does
   for a factory it does not have. */
#include <glib-object.h>
#include <string.h>

void gst_init(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
}

void* gst_element_factory_make(const char* factory, const char* name) {
  static const char* const known[] = {"playbin", "alsasink", "ximagesink", "fakesink"};
  (void)name;
  for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
    if (strcmp(factory, known[i]) == 0) return g_object_new(G_TYPE_OBJECT, NULL);
  }
  return NULL;
}

#define FAKE_CALL(name) \
  int name(void) { return 0; }
FAKE_CALL(gst_element_get_state)
FAKE_CALL(gst_element_set_state)
FAKE_CALL(gst_element_get_bus)
FAKE_CALL(gst_element_set_bus)
FAKE_CALL(gst_bus_set_sync_handler)
FAKE_CALL(gst_bus_sync_signal_handler)
FAKE_CALL(gst_bus_add_signal_watch)
FAKE_CALL(gst_bus_remove_signal_watch)
FAKE_CALL(gst_bus_poll)
FAKE_CALL(gst_bus_disable_sync_message_emission)
FAKE_CALL(gst_bus_enable_sync_message_emission)
FAKE_CALL(gst_element_query_duration)
FAKE_CALL(gst_element_query_position)
FAKE_CALL(gst_element_seek)
FAKE_CALL(gst_object_ref)
FAKE_CALL(gst_object_unref)
FAKE_CALL(gst_mini_object_unref)
FAKE_CALL(gst_structure_has_name)
FAKE_CALL(gst_bus_add_watch)
FAKE_CALL(gst_bin_add)
FAKE_CALL(gst_element_link)
FAKE_CALL(gst_element_link_many)
