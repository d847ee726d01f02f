#include "media/XineSoundEngine.h"

namespace kq {
namespace {

int32_t gLiveStreams = 0;

// Made once and kept for the life of the process, as each engine costs
// threads and memory of its own.
XineEngine* SharedEngine() {
  static XineEngine* const engine = XineNewConfiguredEngine();
  return engine;
}

}  // namespace

bool XineNewSoundStream(XineSoundStream* objects) {
  *objects = XineSoundStream();
  if (gLiveStreams >= kMostXineSoundStreams) return false;
  XineEngine* engine = SharedEngine();
  if (!engine) return true;
  objects->audioPort = gXine.openAudioDriver(engine, "auto", nullptr);
  if (objects->audioPort) objects->stream = gXine.streamNew(engine, objects->audioPort, nullptr);
  if (objects->audioPort) ++gLiveStreams;
  return true;
}

void XineReleaseSoundStream(XineSoundStream& objects) {
  if (objects.stream) gXine.dispose(objects.stream);
  if (objects.audioPort) {
    gXine.closeAudioDriver(SharedEngine(), objects.audioPort);
    --gLiveStreams;
  }
  objects = XineSoundStream();
}

}  // namespace kq
