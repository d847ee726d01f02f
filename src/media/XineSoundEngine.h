// The xine objects one sound plays through: its own engine, an audio port and
// an audio-only stream.
#pragma once

#include "media/XineLibrary.h"

namespace kq {

struct XineSoundEngine {
  XineEngine* engine = nullptr;
  XineAudioPort* audioPort = nullptr;
  XineStream* stream = nullptr;
};

// Makes the engine, the port and the stream as far as xine allows.
XineSoundEngine XineNewSoundEngine();

// Disposes of the stream, closes the port and exits the engine, as far as
// they exist, and clears them.
void XineReleaseSoundEngine(XineSoundEngine& objects);

}  // namespace kq
