// The xine objects sounds play through: one engine for the whole process and
// a pool of audio ports, made and probed on a worker thread of the media
// back end's own; and for each playing sound an audio-only stream on a port
// of the pool. Every call into xine that may wait (making the engine,
// probing and opening audio drivers, opening, playing, stopping and closing
// streams, setting their level) runs on the worker, in the order the main
// thread asked for it, so that no user's click waits for xine to load its
// plugins, its demuxers and decoders, or for an audio driver to answer. Each
// port and stream runs threads of xine's; in a 32-bit address space a few
// hundred of them exhaust it, so only a bounded number of streams exist at
// once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "media/XineLibrary.h"

namespace kq {

// Playing sounds at one time; a sound beyond them does not play.
constexpr int32_t kMostXineSoundStreams = 16;

// The amplification level of a stream left at xine's own.
constexpr int32_t kXineOwnAmpLevel = -1;

// What xine's own error code is when the worker has none to report: the
// sound stays silent without a word (no output, or no further port).
constexpr int32_t kXineNoErrorToReport = -1;

enum class XineSoundOutput {
  // The worker is still making the engine and probing the audio drivers.
  kUnknown,
  kPresent,
  // No engine, or no audio driver opened: sounds stay silent. The worker has
  // said so once on standard error. Also in a forked child, which has no
  // worker.
  kAbsent,
};

enum class XineSoundStartState {
  // Waiting for the worker, or inside xine_open on it.
  kOpening,
  kPlaying,
  kFailed,
};

struct XineSoundStream {
  XineAudioPort* audioPort = nullptr;
  XineStream* stream = nullptr;
};

// One sound's start, shared by the main thread, which reads the outcome, and
// the worker, which makes it. Whoever lets go last frees it.
struct XineSoundStart {
  explicit XineSoundStart(const std::string& file, int32_t level) : path(file), ampLevel(level) {}

  const std::string path;
  // The latest level asked for, which the worker applies to a new stream;
  // kXineOwnAmpLevel leaves xine's own.
  std::atomic<int32_t> ampLevel;
  // Written by the worker before state leaves kOpening, read by the main
  // thread only afterwards.
  std::atomic<XineSoundStartState> state{XineSoundStartState::kOpening};
  int32_t openError = kXineNoErrorToReport;
  bool noStream = false;
  // The stream the main thread may watch (xine_get_status) once playing.
  XineStream* playing = nullptr;
  // Set while the worker has yet to play a looping sound again.
  std::atomic<bool> replayPending{false};
  // Set by the release: a start the worker has not begun is never opened.
  std::atomic<bool> released{false};
  // The worker's alone.
  XineSoundStream objects;
};

// An audio port asked of the worker for a movie: nil once answered when the
// output is absent (the movie then plays without sound).
struct XineAudioPortRequest {
  // Written by the worker before answered turns true.
  XineAudioPort* port = nullptr;
  std::atomic<bool> answered{false};
};

// Starts the worker at the first call; later calls do nothing. xine must be
// bound.
void XineSoundOutputPrepare();

// What the worker found so far; kUnknown before XineSoundOutputPrepare.
XineSoundOutput XineSoundOutputState();

// The process's engine once the worker has probed the output (also when it
// found no audio output); nil before, or when xine made none. Never exited.
XineEngine* XineSharedEngine();

// Has the worker take a port from the pool, or open one, for a movie.
std::shared_ptr<XineAudioPortRequest> XineRequestAudioPort();

// Clears the request at once; the worker gives its port back to the pool
// once answered. Whatever played on the port must be disposed of before.
void XineReleaseAudioPort(std::shared_ptr<XineAudioPortRequest>& request);

// Nil when the output is known to be absent or kMostXineSoundStreams sounds
// are started already. Otherwise the start, kOpening, which the worker turns
// kPlaying once the file plays on a port of the pool, or kFailed when it
// does not play.
std::shared_ptr<XineSoundStart> XineStartSound(const std::string& path, int32_t ampLevel);

// Has the worker apply the level to the start's stream, in the order asked;
// a start not yet opened takes the latest.
void XineApplySoundLevel(const std::shared_ptr<XineSoundStart>& start, int32_t ampLevel);

// Has the worker play the stopped stream of a playing start again from its
// beginning; replayPending stays set until it has.
void XineReplaySound(const std::shared_ptr<XineSoundStart>& start);

// Clears the start at once and hands it to the worker, which stops, closes
// and disposes of its stream and gives the port back to the pool: a stream
// whose decoder never ends holds the worker, never the caller. A start the
// worker has not opened yet is never opened.
void XineReleaseSound(std::shared_ptr<XineSoundStart>& start);

}  // namespace kq
