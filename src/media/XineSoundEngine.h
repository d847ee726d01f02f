// The xine objects sounds play through: one engine for the whole process, and
// for each playing sound an audio port and an audio-only stream of its own.
// Each port and stream runs threads of xine's; in a 32-bit address space a
// few hundred of them exhaust it, so only a bounded number exist at once.
#pragma once

#include <cstdint>

#include "media/XineLibrary.h"

namespace kq {

// Playing sounds at one time; a sound beyond them does not play.
constexpr int32_t kMostXineSoundStreams = 16;

struct XineSoundStream {
  XineAudioPort* audioPort = nullptr;
  XineStream* stream = nullptr;
};

// False when kMostXineSoundStreams exist already. Otherwise true, with the
// port and the stream on the shared engine (made at the first call) as far
// as xine makes them.
bool XineNewSoundStream(XineSoundStream* objects);

// Disposes of the stream and closes the port, as far as they exist, and
// clears them.
void XineReleaseSoundStream(XineSoundStream& objects);

}  // namespace kq
