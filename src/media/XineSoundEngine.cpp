#include "media/XineSoundEngine.h"

namespace kq {

XineSoundEngine XineNewSoundEngine() {
  XineSoundEngine objects;
  objects.engine = XineNewConfiguredEngine();
  if (!objects.engine) return objects;
  objects.audioPort = gXine.openAudioDriver(objects.engine, "auto", nullptr);
  if (objects.audioPort) objects.stream = gXine.streamNew(objects.engine, objects.audioPort, nullptr);
  return objects;
}

void XineReleaseSoundEngine(XineSoundEngine& objects) {
  if (objects.stream) gXine.dispose(objects.stream);
  if (objects.audioPort) gXine.closeAudioDriver(objects.engine, objects.audioPort);
  if (objects.engine) gXine.exit(objects.engine);
  objects = XineSoundEngine();
}

}  // namespace kq
