// xine-lib, bound at run time. The declarations are the run-time's own, for
// the few calls its sound back end and movie player make.
#pragma once

#include <cstdint>

namespace kq {

struct XineEngine;
struct XineAudioPort;
struct XineVideoPort;
struct XineStream;
struct XineEventQueue;

// The head of an event as xine-lib 1.2 lays it out: the type follows the data.
struct XineEvent {
  XineStream* stream;
  void* data;
  int32_t dataLength;
  int32_t type;
};

constexpr int32_t kXineStatusStopped = 1;
constexpr int32_t kXineErrorDemuxFailed = 3;
constexpr int32_t kXineErrorInputFailed = 5;
constexpr int32_t kXineEventPlaybackFinished = 1;
constexpr int32_t kXineParamAudioAmpLevel = 9;
constexpr int32_t kXineVisualTypeX11 = 1;

using XineEventListenerFunction = void (*)(void* userData, const XineEvent* event);

struct XineFunctions {
  void (*close)(XineStream*);
  void (*dispose)(XineStream*);
  void (*configLoad)(XineEngine*, const char* path);
  int32_t (*eventCreateListenerThread)(XineEventQueue*, XineEventListenerFunction, void* userData);
  XineEventQueue* (*eventNewQueue)(XineStream*);
  void (*eventDisposeQueue)(XineEventQueue*);
  void (*init)(XineEngine*);
  XineEngine* (*newEngine)();
  int32_t (*open)(XineStream*, const char* mrl);
  int32_t (*play)(XineStream*, int32_t startPosition, int32_t startTime);
  void (*stop)(XineStream*);
  XineAudioPort* (*openAudioDriver)(XineEngine*, const char* id, void* data);
  XineVideoPort* (*openVideoDriver)(XineEngine*, const char* id, int32_t visualType, void* visual);
  XineStream* (*streamNew)(XineEngine*, XineAudioPort*, XineVideoPort*);
  void (*exit)(XineEngine*);
  void (*closeAudioDriver)(XineEngine*, XineAudioPort*);
  void (*closeVideoDriver)(XineEngine*, XineVideoPort*);
  int32_t (*getError)(XineStream*);
  int32_t (*getStatus)(XineStream*);
  XineEvent* (*eventGet)(XineEventQueue*);
  XineEvent* (*eventWait)(XineEventQueue*);
  void (*eventFree)(XineEvent*);
  int32_t (*getPosLength)(XineStream*, int32_t* positionStream, int32_t* positionTime, int32_t* lengthTime);
  int32_t (*getParam)(XineStream*, int32_t param);
  void (*setParam)(XineStream*, int32_t param, int32_t value);
};

// Filled by the first successful XineLoadLibrary, never cleared.
extern XineFunctions gXine;

// Binds xine-lib once; true when it is usable. Prints nothing: the back ends
// say "Cannot find libxine" themselves.
bool XineLoadLibrary();

// A new engine with the user's configuration (HOME/.xine/config) loaded and
// initialised; nil when xine makes none.
XineEngine* XineNewConfiguredEngine();

}  // namespace kq
