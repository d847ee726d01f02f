/*
 * Opens the two GStreamer libraries by name and fills the shared table gGst with their entry
 * points. The work is done once, by the first call of GstBindLibrary, whose stored answer tells
 * whether the table may be used. The sink makers and the message release ask it themselves before
 * they call through the table.
 */
#include "media/GStreamerLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/platform/SharedLibraryPosix.h"
#include "media/LibraryEntryPointsPosix.h"

namespace kq {

// After a failed bind some entries can be set and others null, so go by the result of
// GstBindLibrary, not by a single entry.
GStreamerFunctions gGst = {};

namespace {

// A library that did not open contributes no names, so either one missing
// makes the version incompatible.
bool BindGStreamerNames(void* core, void* interfaces) {
  // The operator &= does not short-circuit: a missing name turns the result false for good, but
  // the names after it are still looked up.
  bool all = true;
  all &= BindEntryPoint(core, "gst_init", gGst.init);
  all &= BindEntryPoint(core, "gst_element_factory_make", gGst.elementFactoryMake);
  all &= BindEntryPoint(core, "gst_element_get_state", gGst.elementGetState);
  all &= BindEntryPoint(core, "gst_element_set_state", gGst.elementSetState);
  all &= BindEntryPoint(interfaces, "gst_x_overlay_set_xwindow_id", gGst.xOverlaySetXwindowId);
  all &= BindEntryPoint(interfaces, "gst_x_overlay_expose", gGst.xOverlayExpose);
  all &= BindEntryPoint(core, "gst_element_get_bus", gGst.elementGetBus);
  all &= BindEntryPoint(core, "gst_element_set_bus", gGst.elementSetBus);
  all &= BindEntryPoint(core, "gst_bus_set_sync_handler", gGst.busSetSyncHandler);
  all &= BindEntryPoint(core, "gst_bus_sync_signal_handler", gGst.busSyncSignalHandler);
  all &= BindEntryPoint(core, "gst_bus_add_signal_watch", gGst.busAddSignalWatch);
  all &= BindEntryPoint(core, "gst_bus_remove_signal_watch", gGst.busRemoveSignalWatch);
  all &= BindEntryPoint(core, "gst_bus_poll", gGst.busPoll);
  all &= BindEntryPoint(core, "gst_bus_disable_sync_message_emission", gGst.busDisableSyncMessageEmission);
  all &= BindEntryPoint(core, "gst_bus_enable_sync_message_emission", gGst.busEnableSyncMessageEmission);
  all &= BindEntryPoint(core, "gst_element_query_duration", gGst.elementQueryDuration);
  all &= BindEntryPoint(core, "gst_element_query_position", gGst.elementQueryPosition);
  all &= BindEntryPoint(core, "gst_element_seek", gGst.elementSeek);
  all &= BindEntryPoint(core, "gst_object_ref", gGst.objectRef);
  all &= BindEntryPoint(core, "gst_object_unref", gGst.objectUnref);
  all &= BindEntryPoint(core, "gst_mini_object_unref", gGst.miniObjectUnref);
  all &= BindEntryPoint(core, "gst_structure_has_name", gGst.structureHasName);
  all &= BindEntryPoint(core, "gst_bus_add_watch", gGst.busAddWatch);
  all &= BindEntryPoint(core, "gst_bin_add", gGst.binAdd);
  all &= BindEntryPoint(core, "gst_element_link", gGst.elementLink);
  all &= BindEntryPoint(core, "gst_element_link_many", gGst.elementLinkMany);
  return all;
}

bool BindGStreamer() {
  // Neither handle is closed, as the table goes on pointing into the libraries.
  void* core = LoadSharedLibrary("libgstreamer");
  void* interfaces = LoadSharedLibrary("libgstinterfaces");
  if (!core && !interfaces) {
    std::puts("Cannot find libgstreamer");
    return false;
  }
  if (BindGStreamerNames(core, interfaces)) return true;
  std::puts("Incompatible version of libgstreamer");
  return false;
}

GstElement* MakeSink(const char* variable, const char* defaultFactory, const char* elementName) {
  if (!GstBindLibrary()) return nullptr;
  const char* factory = std::getenv(variable);
  // Only an unset variable gives the default. With GST_DEFAULT_AUDIOSINK=pulsesink the factory is
  // pulsesink, while the element is still named audio-sink.
  return gGst.elementFactoryMake(factory ? factory : defaultFactory, elementName);
}

}  // namespace

bool GstBindLibrary() {
  // A local static is initialised once, even when threads arrive together. A failure is kept too,
  // so the libraries are not tried again.
  static const bool bound = BindGStreamer();
  return bound;
}

GstElement* GstAudioSinkName() { return MakeSink("GST_DEFAULT_AUDIOSINK", "alsasink", "audio-sink"); }

GstElement* GstVideoSinkName() { return MakeSink("GST_DEFAULT_VIDEOSINK", "ximagesink", "video-sink"); }

void GstMiniObjectUnref(void* object) {
  if (GstBindLibrary()) gGst.miniObjectUnref(object);
}

}  // namespace kq
