#include "media/XineSoundEngine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kq {
namespace {

// The longest a process that ends waits for the worker to finish its probe:
// a driver's own time-outs end a probe well within it.
constexpr auto kLongestProbeAtExit = std::chrono::seconds(30);

// Shared by the main thread and the worker. Made once and never destroyed:
// the worker may still be inside xine when the process exits, and must not
// find its lock gone.
struct SoundOutput {
  std::atomic<XineSoundOutput> state{XineSoundOutput::kUnknown};
  // Set by the worker before state turns kPresent, read only after it.
  XineEngine* engine = nullptr;
  std::mutex lock;
  std::condition_variable released;
  std::condition_variable probed;
  std::vector<XineAudioPort*> idlePorts;
  std::deque<XineSoundStream> toRelease;
  // Streams the main thread holds; ones handed to the worker no longer count.
  int32_t liveStreams = 0;
};

SoundOutput& Output() {
  static SoundOutput* const output = new SoundOutput;
  return *output;
}

void Probe(SoundOutput& output) {
  XineEngine* engine = XineNewConfiguredEngine();
  XineAudioPort* port = engine ? gXine.openAudioDriver(engine, "auto", nullptr) : nullptr;
  if (!port) std::fprintf(stderr, "kqrt: no sound output could be opened: sounds stay silent\n");
  {
    std::lock_guard<std::mutex> hold(output.lock);
    if (port) {
      output.engine = engine;
      output.idlePorts.push_back(port);
    }
    output.state.store(port ? XineSoundOutput::kPresent : XineSoundOutput::kAbsent);
  }
  output.probed.notify_all();
}

// A process that ends while the worker is inside xine or an audio driver
// would tear the libraries down under it.
void AwaitProbeAtExit() {
  SoundOutput& output = Output();
  std::unique_lock<std::mutex> hold(output.lock);
  output.probed.wait_for(hold, kLongestProbeAtExit,
                         [&] { return output.state.load() != XineSoundOutput::kUnknown; });
}

void ReleaseOnWorker(SoundOutput& output, const XineSoundStream& objects) {
  if (objects.stream) {
    gXine.stop(objects.stream);
    gXine.close(objects.stream);
    gXine.dispose(objects.stream);
  }
  std::unique_lock<std::mutex> hold(output.lock);
  if (output.idlePorts.size() < size_t(kMostXineSoundStreams)) {
    output.idlePorts.push_back(objects.audioPort);
    return;
  }
  hold.unlock();
  gXine.closeAudioDriver(output.engine, objects.audioPort);
}

void Work(SoundOutput* output) {
  Probe(*output);
  for (;;) {
    std::unique_lock<std::mutex> hold(output->lock);
    output->released.wait(hold, [&] { return !output->toRelease.empty(); });
    const XineSoundStream objects = output->toRelease.front();
    output->toRelease.pop_front();
    hold.unlock();
    ReleaseOnWorker(*output, objects);
  }
}

}  // namespace

void XineSoundOutputPrepare() {
  static const bool started = [] {
    std::thread(&Work, &Output()).detach();
    std::atexit(&AwaitProbeAtExit);
    return true;
  }();
  (void)started;
}

XineSoundOutput XineSoundOutputState() { return Output().state.load(); }

bool XineNewSoundStream(XineSoundStream* objects) {
  *objects = XineSoundStream();
  SoundOutput& output = Output();
  if (output.state.load() != XineSoundOutput::kPresent) return false;
  {
    std::lock_guard<std::mutex> hold(output.lock);
    if (output.liveStreams >= kMostXineSoundStreams) return false;
    if (!output.idlePorts.empty()) {
      objects->audioPort = output.idlePorts.back();
      output.idlePorts.pop_back();
    }
  }
  if (!objects->audioPort) objects->audioPort = gXine.openAudioDriver(output.engine, "auto", nullptr);
  if (!objects->audioPort) return false;
  objects->stream = gXine.streamNew(output.engine, objects->audioPort, nullptr);
  std::lock_guard<std::mutex> hold(output.lock);
  ++output.liveStreams;
  return true;
}

void XineReleaseSoundStream(XineSoundStream& objects) {
  if (!objects.audioPort) {
    objects = XineSoundStream();
    return;
  }
  SoundOutput& output = Output();
  {
    std::lock_guard<std::mutex> hold(output.lock);
    --output.liveStreams;
    output.toRelease.push_back(objects);
  }
  output.released.notify_one();
  objects = XineSoundStream();
}

}  // namespace kq
