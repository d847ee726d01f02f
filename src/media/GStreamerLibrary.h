// GStreamer 0.10 and its interfaces library, bound at run time. The
// declarations are the run-time's own, for the calls its sound back end and
// movie player make.
#pragma once

#include <cstdint>

namespace kq {

struct GstElement;
struct GstBus;
struct GstMessage;
struct GstStructure;

constexpr int32_t kGstStateNull = 1;
constexpr int32_t kGstStateReady = 2;
constexpr int32_t kGstStatePaused = 3;
constexpr int32_t kGstStatePlaying = 4;
constexpr int32_t kGstFormatTime = 3;

using GstBusSyncHandler = int32_t (*)(GstBus* bus, GstMessage* message, void* data);

struct GStreamerFunctions {
  void (*init)(int* argc, char*** argv);
  GstElement* (*elementFactoryMake)(const char* factoryName, const char* name);
  int32_t (*elementGetState)(GstElement*, int32_t* state, int32_t* pending, uint64_t timeout);
  int32_t (*elementSetState)(GstElement*, int32_t state);
  void (*xOverlaySetXwindowId)(GstElement*, unsigned long window);
  void (*xOverlayExpose)(GstElement*);
  GstBus* (*elementGetBus)(GstElement*);
  void (*elementSetBus)(GstElement*, GstBus*);
  void (*busSetSyncHandler)(GstBus*, GstBusSyncHandler, void* data);
  int32_t (*busSyncSignalHandler)(GstBus*, GstMessage*, void* data);
  void (*busAddSignalWatch)(GstBus*);
  void (*busRemoveSignalWatch)(GstBus*);
  GstMessage* (*busPoll)(GstBus*, int32_t events, int64_t timeout);
  void (*busDisableSyncMessageEmission)(GstBus*);
  void (*busEnableSyncMessageEmission)(GstBus*);
  int32_t (*elementQueryDuration)(GstElement*, int32_t* format, int64_t* duration);
  int32_t (*elementQueryPosition)(GstElement*, int32_t* format, int64_t* position);
  int32_t (*elementSeek)(GstElement*, double rate, int32_t format, int32_t flags, int32_t startType, int64_t start,
                         int32_t stopType, int64_t stop);
  void* (*objectRef)(void*);
  void (*objectUnref)(void*);
  void (*miniObjectUnref)(void*);
  int32_t (*structureHasName)(const GstStructure*, const char* name);
  uint32_t (*busAddWatch)(GstBus*, void* function, void* data);
  int32_t (*binAdd)(GstElement* bin, GstElement* element);
  int32_t (*elementLink)(GstElement* source, GstElement* destination);
  int32_t (*elementLinkMany)(GstElement* first, GstElement* second, ...);
};

// Filled by the first successful GstBindLibrary, never cleared.
extern GStreamerFunctions gGst;

// Binds GStreamer once; true when it is usable. The first failure says why on
// standard output; later calls print nothing.
bool GstBindLibrary();

// A new sink element named "audio-sink" (or "video-sink") of the factory that
// GST_DEFAULT_AUDIOSINK (GST_DEFAULT_VIDEOSINK) names, alsasink (ximagesink)
// by default; nil when GStreamer makes none.
GstElement* GstAudioSinkName();
GstElement* GstVideoSinkName();

void GstMiniObjectUnref(void* object);

}  // namespace kq
