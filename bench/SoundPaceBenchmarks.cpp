// Sound measured alone, printed as plain lines without a goal.
//
// Real time: 30 s played through the OSS back end into the media tests' model
// of the device, whose "/dev/dsp" is a pipe here. A thread plays it as a card
// would: it takes the samples at their rate, and when the pipe has run dry the
// card has played silence meanwhile and owes nothing for it. The played time
// is from Play until the card has taken the last sample; a 50 ms Timer runs
// meanwhile on the same main loop.
//
// xine: from Play until the first sample reaches ALSA's file sink, under a
// HOME whose .asoundrc is the media tests' own; and the main loop's longest
// stall while a sound starts, against the longest of idle passes.
#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "BenchRow.h"
#include "files/FolderItemImpUnix.h"
#include "kernel/application/Timer.h"
#include "kernel/objects/ClassDefinition.h"
#include "media/SndfileLibrary.h"
#include "media/SoundImpUnix.h"
#include "media/SoundImpXine.h"
#include "tests/media/AlsaFileSink.h"
#include "tests/media/OSSDeviceModel.h"
#include "tests/media/SoundFiles.h"
#include "tests/support/OwnEventTable.h"
#include "tests/support/TempFolder.h"
#include "ui/TimerClassDefinition.h"

namespace kqbench {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr int kPlayedSeconds = 30;
constexpr int kTimerPeriodMilliseconds = 50;
constexpr int kCardBufferBytes = 65536;  // about 370 ms at the rate, an OSS card's usual buffer
constexpr auto kCardStep = std::chrono::milliseconds(5);
constexpr auto kDeadline = std::chrono::minutes(3);

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes the samples from the pipe at their rate until all have been taken.
class Card {
 public:
  Card(int readEnd, uint64_t bytes, double bytesPerSecond)
      : readEnd_(readEnd), bytes_(bytes), bytesPerSecond_(bytesPerSecond), thread_([this] { Play(); }) {}
  ~Card() { thread_.join(); }

  bool Finished() const { return finished_; }
  Clock::time_point End() const { return end_; }
  double SilentSeconds() const { return silentBytes_ / bytesPerSecond_; }

 private:
  void Play() {
    const Clock::time_point start = Clock::now();
    uint64_t taken = 0;
    char buffer[kCardBufferBytes];
    while (taken < bytes_ && SecondsSince(start) < std::chrono::duration<double>(kDeadline).count()) {
      std::this_thread::sleep_for(kCardStep);
      const double due = SecondsSince(start) * bytesPerSecond_ - silentBytes_;
      const size_t owed = static_cast<size_t>(std::clamp(due - static_cast<double>(taken), 0.0, double(sizeof buffer)));
      const ssize_t got = read(readEnd_, buffer, std::min<uint64_t>(owed, bytes_ - taken));
      const size_t gotBytes = got > 0 ? static_cast<size_t>(got) : 0;
      taken += gotBytes;
      if (gotBytes < owed && taken < bytes_) silentBytes_ += static_cast<double>(owed - gotBytes);
    }
    end_ = Clock::now();
    finished_ = true;
  }

  int readEnd_;
  uint64_t bytes_;
  double bytesPerSecond_;
  double silentBytes_ = 0.0;
  Clock::time_point end_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

int gTimerFires = 0;

void CountFire(kq::TimerObject*) { ++gTimerFires; }

kq::TimerObject* StartTimer() {
  auto* timer = reinterpret_cast<kq::TimerObject*>(kq::ObjectDefinitionNewInstance(kq::TimerClassDefinition()));
  kq::test::SetOwnEventHandler(&timer->header, kq::TimerActionHook()->eventNumber, reinterpret_cast<void*>(&CountFire));
  kq::timerPeriodSetter(timer, 0, kTimerPeriodMilliseconds);
  kq::timerModeSetter(timer, 0, kq::kTimerMultiple);
  return timer;
}

void MeasureRealTime() {
  const char* title = "Sound OSS real time: 30 s stereo 44.1 kHz, a 50 ms Timer beside it";
  kq::test::TempFolder folder;
  const size_t samples = size_t{kPlayedSeconds} * kRate * kChannels;
  const std::string path = folder.Write("sound.wav", kq::test::Wave16(kChannels, kRate, kq::test::RampSamples(samples)));
  kq::test::OSSModel& model = kq::test::ModelOSSDevices(false, true);
  model.dspPipeBytes = kCardBufferBytes;
  kq::SoundImpUnix sound;
  sound.SetSource(new kq::FolderItemImpUnix(path.c_str()), 0);
  kq::TimerObject* timer = StartTimer();
  gTimerFires = 0;
  const Clock::time_point start = Clock::now();
  sound.Play();
  if (!sound.IsPlaying()) {
    std::printf("%s: the sound did not play\n", title);
  } else {
    Card card(model.dspReadEnd, samples * sizeof(int16_t), double{kRate} * kChannels * sizeof(int16_t));
    while (!card.Finished()) g_main_context_iteration(nullptr, TRUE);
    const double played = std::chrono::duration<double>(card.End() - start).count();
    const int expectedFires = kPlayedSeconds * 1000 / kTimerPeriodMilliseconds;
    std::printf("%-46s played in %.2f s, ratio %.3f to real time (%.2f s of it silence after the pipe ran dry); "
                "Timer fired %d times, %.3f of the %d expected (%.0f for the time played)\n",
                title, played, played / kPlayedSeconds, card.SilentSeconds(), gTimerFires,
                gTimerFires / double(expectedFires), expectedFires, played * 1000 / kTimerPeriodMilliseconds);
  }
  kq::RuntimeUnlockObject(&timer->header);
  sound.Stop();
  kq::test::StopModellingOSSDevices();
}

// Reads ALSA's sink, a FIFO: xine's output writes silence as fast as the sink
// takes it, and into a file that never waits it would fill the disk. Notes
// when the first sample that is not silence arrives.
class SinkReader {
 public:
  explicit SinkReader(const std::string& fifo)
      : descriptor_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this] { Read(); }) {}
  ~SinkReader() {
    stop_ = true;
    thread_.join();
    close(descriptor_);
  }

  bool HasSound() const { return hasSound_; }
  Clock::time_point FirstSound() const { return firstSound_; }

 private:
  void Read() {
    char buffer[kCardBufferBytes];
    while (!stop_) {
      pollfd readable = {descriptor_, POLLIN, 0};
      poll(&readable, 1, 20);
      const ssize_t got = read(descriptor_, buffer, sizeof buffer);
      // No writer yet, or no longer.
      if (got == 0) std::this_thread::sleep_for(kCardStep);
      if (got > 0 && !hasSound_ && std::any_of(buffer, buffer + got, [](char byte) { return byte != 0; })) {
        firstSound_ = Clock::now();
        hasSound_ = true;
      }
    }
  }

  int descriptor_;
  Clock::time_point firstSound_;
  std::atomic<bool> hasSound_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

double XineStartSeconds(const std::string& sound, const std::string& sink) {
  SinkReader reader(sink);
  kq::SoundImpXine xine;
  xine.SetSource(new kq::FolderItemImpUnix(sound.c_str()), 0);
  const Clock::time_point start = Clock::now();
  xine.Play();
  while (!reader.HasSound() && SecondsSince(start) < std::chrono::duration<double>(kDeadline).count()) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  xine.Stop();
  return reader.HasSound() ? std::chrono::duration<double>(reader.FirstSound() - start).count() : -1.0;
}

// xine and ALSA read their configuration from HOME, here one whose sink is a
// FIFO beside a 2 s WAV; the bench's own HOME is put back.
class XineBenchHome {
 public:
  XineBenchHome() : sink(home_.path + "/sink.fifo") {
    mkfifo(sink.c_str(), 0600);
    home_.Write(".asoundrc", kq::test::AlsaFileSinkConfiguration(sink));
    const char* ownHome = std::getenv("HOME");
    hadHome_ = ownHome != nullptr;
    if (ownHome) savedHome_ = ownHome;
    setenv("HOME", home_.path.c_str(), 1);
    sound = home_.Write("sound.wav",
                        kq::test::Wave16(kChannels, kRate, kq::test::RampSamples(size_t{2} * kRate * kChannels)));
  }
  ~XineBenchHome() {
    if (hadHome_) {
      setenv("HOME", savedHome_.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  kq::test::TempFolder home_;
  bool hadHome_ = false;
  std::string savedHome_;

 public:
  const std::string sink;
  std::string sound;
};

struct MainLoopStall {
  double playReturn = 0;
  double longestPass = 0;
};

// One pass of the main loop as an application idles in it, timed.
double TimedPass() {
  const Clock::time_point start = Clock::now();
  g_main_context_iteration(nullptr, FALSE);
  const double pass = SecondsSince(start);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return pass;
}

// A sound made and played at once, as a click's handler would: Play's return,
// then passes of the main loop until the first sample reaches the sink.
MainLoopStall XineStartStall(const XineBenchHome& home) {
  SinkReader reader(home.sink);
  MainLoopStall stall;
  const Clock::time_point start = Clock::now();
  kq::SoundImpXine xine;
  xine.SetSource(new kq::FolderItemImpUnix(home.sound.c_str()), 0);
  xine.Play();
  stall.playReturn = SecondsSince(start);
  while (!reader.HasSound() && SecondsSince(start) < std::chrono::duration<double>(kDeadline).count()) {
    stall.longestPass = std::max(stall.longestPass, TimedPass());
  }
  xine.Stop();
  return stall;
}

double LongestIdlePass(double seconds) {
  double longest = 0;
  for (const Clock::time_point start = Clock::now(); SecondsSince(start) < seconds;) {
    longest = std::max(longest, TimedPass());
  }
  return longest;
}

// Run first in its process: the first sound made meets no engine yet.
void MeasureXineStall(int runs) {
  const char* title = "Sound xine main-loop stall while a sound starts";
  if (!kq::XineLoadLibrary()) {
    std::printf("%s: xine-lib is not installed, skipped\n", title);
    return;
  }
  XineBenchHome home;
  const MainLoopStall first = XineStartStall(home);
  std::vector<double> returns, passes;
  for (int run = 0; run < runs; ++run) {
    const MainLoopStall later = XineStartStall(home);
    returns.push_back(later.playReturn);
    passes.push_back(later.longestPass);
  }
  std::sort(returns.begin(), returns.end());
  std::sort(passes.begin(), passes.end());
  const double idle = LongestIdlePass(2.0);
  std::printf("%s: first Play returned in %.1f ms, longest pass %.1f ms; later Plays (median of %d) %.1f ms, "
              "longest pass %.1f ms (worst %.1f ms); idle main loop, longest pass of 2 s: %.1f ms; ratio %.2f\n",
              title, first.playReturn * 1e3, first.longestPass * 1e3, runs, returns[returns.size() / 2] * 1e3,
              passes[passes.size() / 2] * 1e3, passes.back() * 1e3, idle * 1e3,
              std::max({first.playReturn, first.longestPass, passes.back(), returns.back()}) / idle);
}

void MeasureXineStart(int runs) {
  const char* title = "Sound xine Play to the first sample in the sink";
  if (!kq::XineLoadLibrary()) {
    std::printf("%s: xine-lib is not installed, skipped\n", title);
    return;
  }
  XineBenchHome home;
  const std::string& sink = home.sink;
  const std::string& sound = home.sound;
  XineStartSeconds(sound, sink);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) times.push_back(XineStartSeconds(sound, sink));
  std::sort(times.begin(), times.end());
  if (times.front() < 0) std::printf("%s: some runs had no sample in the sink within the deadline\n", title);
  std::printf("%-46s median %.1f ms of %d (%.1f to %.1f ms)\n", title, times[times.size() / 2] * 1e3, runs,
              times.front() * 1e3, times.back() * 1e3);
}

}  // namespace

void RunMediaBenchmarks(const Options& options) {
  if (options.quick || !kq::SndfileBindLibrary()) return;
  if (Selected("Sound OSS real time", options)) MeasureRealTime();
  if (Selected("Sound xine main-loop stall", options)) MeasureXineStall(options.runs);
  if (Selected("Sound xine Play", options)) MeasureXineStart(options.runs);
}

}  // namespace kqbench
