// The xine objects sounds play through: one engine for the whole process and
// a pool of audio ports, made and probed on a worker thread of the media
// back end's own, so that no user's click waits for xine to load its plugins
// or for an audio driver to answer; and for each playing sound an audio-only
// stream on a port of the pool. Each port and stream runs threads of xine's;
// in a 32-bit address space a few hundred of them exhaust it, so only a
// bounded number of streams exist at once.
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

enum class XineSoundOutput {
  // The worker is still making the engine and probing the audio drivers.
  kUnknown,
  kPresent,
  // No engine, or no audio driver opened: sounds stay silent. The worker has
  // said so once on standard error.
  kAbsent,
};

// Starts the worker at the first call; later calls do nothing. xine must be
// bound.
void XineSoundOutputPrepare();

// What the worker found so far; kUnknown before XineSoundOutputPrepare.
XineSoundOutput XineSoundOutputState();

// False when kMostXineSoundStreams exist already, the output is not present
// or no further port opens. Otherwise true, with a port (from the pool, or
// newly opened when every pooled one plays) and, as far as xine makes it, a
// stream on it.
bool XineNewSoundStream(XineSoundStream* objects);

// Clears the objects at once and hands them to the worker, which stops,
// closes and disposes of the stream and gives the port back to the pool: a
// stream whose decoder never ends holds the worker, never the caller.
void XineReleaseSoundStream(XineSoundStream& objects);

}  // namespace kq
