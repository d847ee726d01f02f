#include "media/XineSoundEngine.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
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
  // Set by the worker before state leaves kUnknown.
  XineEngine* engine = nullptr;
  std::mutex lock;
  std::condition_variable queued;
  std::condition_variable probed;
  // The worker's alone.
  std::vector<XineAudioPort*> idlePorts;
  std::deque<std::function<void()>> jobs;
  // Starts the main thread holds; released ones no longer count.
  int32_t liveStarts = 0;
};

SoundOutput& Output() {
  static SoundOutput* const output = new SoundOutput;
  return *output;
}

void Probe(SoundOutput& output) {
  XineEngine* engine = XineNewConfiguredEngine();
  XineAudioPort* port = engine ? gXine.openAudioDriver(engine, "auto", nullptr) : nullptr;
  if (!port) std::fprintf(stderr, "kqrt: no sound output could be opened: sounds stay silent\n");
  // Movies show their pictures without a sound output.
  output.engine = engine;
  if (port) output.idlePorts.push_back(port);
  {
    std::lock_guard<std::mutex> hold(output.lock);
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

void Queue(std::function<void()> job) {
  SoundOutput& output = Output();
  {
    std::lock_guard<std::mutex> hold(output.lock);
    output.jobs.push_back(std::move(job));
  }
  output.queued.notify_one();
}

void Fail(XineSoundStart& start) { start.state.store(XineSoundStartState::kFailed); }

void ApplyLevel(XineSoundStart& start, int32_t level) {
  if (start.objects.stream && level != kXineOwnAmpLevel) {
    gXine.setParam(start.objects.stream, kXineParamAudioAmpLevel, level);
  }
}

// On the worker: a port from the pool, or newly opened when every pooled one
// plays; nil without an output.
XineAudioPort* TakePort(SoundOutput& output) {
  if (output.state.load() != XineSoundOutput::kPresent) return nullptr;
  if (output.idlePorts.empty()) return gXine.openAudioDriver(output.engine, "auto", nullptr);
  XineAudioPort* port = output.idlePorts.back();
  output.idlePorts.pop_back();
  return port;
}

void GiveBackPort(SoundOutput& output, XineAudioPort* port) {
  if (!port) return;
  if (output.idlePorts.size() < size_t(kMostXineSoundStreams)) {
    output.idlePorts.push_back(port);
  } else {
    gXine.closeAudioDriver(output.engine, port);
  }
}

// On the worker.
void Open(SoundOutput& output, XineSoundStart& start) {
  if (start.released.load()) return;
  XineSoundStream& objects = start.objects;
  objects.audioPort = TakePort(output);
  if (!objects.audioPort) return Fail(start);
  objects.stream = gXine.streamNew(output.engine, objects.audioPort, nullptr);
  if (!objects.stream) {
    start.noStream = true;
    return Fail(start);
  }
  // A new stream plays at xine's own level until the application sets one.
  ApplyLevel(start, start.ampLevel.load());
  if (!gXine.open(objects.stream, start.path.c_str())) {
    start.openError = gXine.getError(objects.stream);
    return Fail(start);
  }
  gXine.play(objects.stream, 0, 0);
  start.playing = objects.stream;
  start.state.store(XineSoundStartState::kPlaying);
}

void Replay(XineSoundStart& start) {
  if (!start.released.load() && start.objects.stream) gXine.play(start.objects.stream, 0, 0);
  start.replayPending.store(false);
}

void Release(SoundOutput& output, XineSoundStart& start) {
  XineSoundStream& objects = start.objects;
  if (objects.stream) {
    gXine.stop(objects.stream);
    gXine.close(objects.stream);
    gXine.dispose(objects.stream);
  }
  GiveBackPort(output, objects.audioPort);
  objects = XineSoundStream();
}

// A forked child (a daemon, say) has neither the worker nor xine's own
// threads: its sounds stay silent, and its exit waits for no probe.
void SilenceInForkedChild() { Output().state.store(XineSoundOutput::kAbsent); }

void Work(SoundOutput* output) {
  Probe(*output);
  for (;;) {
    std::unique_lock<std::mutex> hold(output->lock);
    output->queued.wait(hold, [&] { return !output->jobs.empty(); });
    const std::function<void()> job = std::move(output->jobs.front());
    output->jobs.pop_front();
    hold.unlock();
    job();
  }
}

}  // namespace

void XineSoundOutputPrepare() {
  static const bool started = [] {
    std::thread(&Work, &Output()).detach();
    std::atexit(&AwaitProbeAtExit);
    pthread_atfork(nullptr, nullptr, &SilenceInForkedChild);
    return true;
  }();
  (void)started;
}

XineSoundOutput XineSoundOutputState() { return Output().state.load(); }

XineEngine* XineSharedEngine() {
  SoundOutput& output = Output();
  return output.state.load() == XineSoundOutput::kUnknown ? nullptr : output.engine;
}

std::shared_ptr<XineAudioPortRequest> XineRequestAudioPort() {
  auto request = std::make_shared<XineAudioPortRequest>();
  Queue([request] {
    request->port = TakePort(Output());
    request->answered.store(true);
  });
  return request;
}

void XineReleaseAudioPort(std::shared_ptr<XineAudioPortRequest>& request) {
  if (!request) return;
  Queue([held = std::move(request)] { GiveBackPort(Output(), held->port); });
  request = nullptr;
}

std::shared_ptr<XineSoundStart> XineStartSound(const std::string& path, int32_t ampLevel) {
  SoundOutput& output = Output();
  if (output.state.load() == XineSoundOutput::kAbsent) return nullptr;
  {
    std::lock_guard<std::mutex> hold(output.lock);
    if (output.liveStarts >= kMostXineSoundStreams) return nullptr;
    ++output.liveStarts;
  }
  auto start = std::make_shared<XineSoundStart>(path, ampLevel);
  Queue([start] { Open(Output(), *start); });
  return start;
}

void XineApplySoundLevel(const std::shared_ptr<XineSoundStart>& start, int32_t ampLevel) {
  start->ampLevel.store(ampLevel);
  Queue([start, ampLevel] { ApplyLevel(*start, ampLevel); });
}

void XineReplaySound(const std::shared_ptr<XineSoundStart>& start) {
  start->replayPending.store(true);
  Queue([start] { Replay(*start); });
}

void XineReleaseSound(std::shared_ptr<XineSoundStart>& start) {
  if (!start) return;
  start->released.store(true);
  SoundOutput& output = Output();
  {
    std::lock_guard<std::mutex> hold(output.lock);
    --output.liveStarts;
  }
  Queue([held = std::move(start)] { Release(Output(), *held); });
  start = nullptr;
}

}  // namespace kq
