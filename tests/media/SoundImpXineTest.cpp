#include <glib.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "files/FolderItemImpUnix.h"
#include "media/MediaTestHome.h"
#include "media/SoundFiles.h"
#include "media/SoundImpXine.h"
#include "media/XineMediaPlayer.h"
#include "media/XineUnderSanitizer.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

// The worker calls xine: what the wrappers below see is kept under a lock.
// Opens and disposals are counted for the files of the current test only:
// the worker may still let go of an earlier test's streams.
std::mutex gSeenLock;
std::string gFolder;
std::vector<int32_t> gAmpLevels;
int32_t gCallsOnMainThread = 0;
int32_t gOpens = 0;
int32_t gDisposes = 0;
std::vector<XineStream*> gOpenedStreams;
std::thread::id gMainThread;

// While held, xine_open waits, as it does while xine loads a demuxer.
std::mutex gGateLock;
std::condition_variable gGateMoved;
bool gGateHeld = false;
bool gInsideOpen = false;

XineFunctions gRealXine;

void Seen(const std::function<void()>& note) {
  std::lock_guard<std::mutex> hold(gSeenLock);
  if (std::this_thread::get_id() == gMainThread) ++gCallsOnMainThread;
  note();
}

void RecordingSetParam(XineStream* stream, int32_t param, int32_t value) {
  Seen([&] {
    if (param == kXineParamAudioAmpLevel) gAmpLevels.push_back(value);
  });
  gRealXine.setParam(stream, param, value);
}

int32_t RecordingOpen(XineStream* stream, const char* mrl) {
  Seen([&] {
    if (std::string(mrl).rfind(gFolder, 0) != 0) return;
    ++gOpens;
    gOpenedStreams.push_back(stream);
  });
  {
    std::unique_lock<std::mutex> hold(gGateLock);
    gInsideOpen = true;
    gGateMoved.notify_all();
    gGateMoved.wait(hold, [] { return !gGateHeld; });
    gInsideOpen = false;
  }
  return gRealXine.open(stream, mrl);
}

XineAudioPort* RecordingOpenAudioDriver(XineEngine* engine, const char* id, void* data) {
  Seen([] {});
  return gRealXine.openAudioDriver(engine, id, data);
}

XineStream* RecordingStreamNew(XineEngine* engine, XineAudioPort* audio, XineVideoPort* video) {
  Seen([] {});
  return gRealXine.streamNew(engine, audio, video);
}

int32_t RecordingPlay(XineStream* stream, int32_t position, int32_t time) {
  Seen([] {});
  return gRealXine.play(stream, position, time);
}

void RecordingStop(XineStream* stream) {
  Seen([] {});
  gRealXine.stop(stream);
}

void RecordingClose(XineStream* stream) {
  Seen([] {});
  gRealXine.close(stream);
}

void RecordingDispose(XineStream* stream) {
  Seen([&] {
    auto opened = std::find(gOpenedStreams.begin(), gOpenedStreams.end(), stream);
    if (opened == gOpenedStreams.end()) return;
    gOpenedStreams.erase(opened);
    ++gDisposes;
  });
  gRealXine.dispose(stream);
}

// Puts the recording calls in place for one test.
class XineCallRecorder {
 public:
  explicit XineCallRecorder(const std::string& folder) {
    std::lock_guard<std::mutex> hold(gSeenLock);
    gFolder = folder + "/";
    gOpenedStreams.clear();
    gAmpLevels.clear();
    gCallsOnMainThread = 0;
    gOpens = 0;
    gDisposes = 0;
    gMainThread = std::this_thread::get_id();
    gRealXine = gXine;
    gXine.setParam = &RecordingSetParam;
    gXine.open = &RecordingOpen;
    gXine.openAudioDriver = &RecordingOpenAudioDriver;
    gXine.streamNew = &RecordingStreamNew;
    gXine.play = &RecordingPlay;
    gXine.stop = &RecordingStop;
    gXine.close = &RecordingClose;
    gXine.dispose = &RecordingDispose;
  }
  // The worker may still call xine: the real calls stay reachable through
  // gRealXine, which is never cleared.
  ~XineCallRecorder() {
    OpenGate();
    gXine = gRealXine;
  }

  void HoldGate() {
    std::lock_guard<std::mutex> hold(gGateLock);
    gGateHeld = true;
  }
  void OpenGate() {
    std::lock_guard<std::mutex> hold(gGateLock);
    gGateHeld = false;
    gGateMoved.notify_all();
  }
  void AwaitInsideOpen() {
    std::unique_lock<std::mutex> hold(gGateLock);
    gGateMoved.wait(hold, [] { return gInsideOpen; });
  }

  template <typename Value>
  Value Read(const Value& seen) {
    std::lock_guard<std::mutex> hold(gSeenLock);
    return seen;
  }
};

// Runs the main loop until the condition holds, two minutes at the most.
void PassUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!condition() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
}

// The sink never makes xine wait, so xine fills the gaps between its writes
// with silence.
void AppendWithoutSilence(const int16_t* samples, size_t count, std::vector<int16_t>& sound) {
  std::copy_if(samples, samples + count, std::back_inserter(sound), [](int16_t sample) { return sample != 0; });
}

std::vector<int16_t> WithoutSilence(const std::vector<int16_t>& samples) {
  std::vector<int16_t> sound;
  AppendWithoutSilence(samples.data(), samples.size(), sound);
  return sound;
}

// The sound in the sink, without silence, read a block at a time: the sink
// leaves out only blocks that are wholly silent.
std::vector<int16_t> SoundInFile(const std::string& path) {
  std::vector<int16_t> sound;
  std::ifstream file(path, std::ios::binary);
  std::vector<int16_t> block(size_t(1) << 16);
  for (;;) {
    file.read(reinterpret_cast<char*>(block.data()), std::streamsize(block.size() * sizeof(int16_t)));
    const size_t count = size_t(file.gcount()) / sizeof(int16_t);
    if (count == 0) return sound;
    AppendWithoutSilence(block.data(), count, sound);
  }
}

class SoundImpXineTest : public testing::Test {
 protected:
  void SetUp() override {
    KQ_SKIP_XINE_UNDER_SANITIZER();
    if (!XineLoadLibrary()) GTEST_SKIP() << "xine-lib is not installed";
  }

  std::unique_ptr<SoundImpXine> SoundOf(const std::string& path) {
    auto sound = std::make_unique<SoundImpXine>();
    sound->SetSource(new FolderItemImpUnix(path.c_str()), 0);
    return sound;
  }

  test::TempFolder folder;
};

// xine plays at once into ALSA's file sink, and the task notices the end at
// its next run.
TEST_F(SoundImpXineTest, AWaveFileReachesTheSinkAndTheSoundEnds) {
  std::remove(test::MediaSinkPath().c_str());
  const std::vector<int16_t> samples = test::RampSamples(60000);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/ramp.wav", test::Wave16(2, 22050, samples)));
  sound->Play();
  ASSERT_TRUE(sound->IsPlaying());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (sound->IsPlaying() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
  EXPECT_FALSE(sound->IsPlaying());
  const std::vector<int16_t> heard = SoundInFile(test::MediaSinkPath());
  std::remove(test::MediaSinkPath().c_str());
  // xine drops what its output still held when the stream ended: a few
  // buffers, far less than a tenth of the sound.
  const std::vector<int16_t> played = WithoutSilence(samples);
  ASSERT_LE(heard.size(), played.size());
  ASSERT_GE(heard.size() * 10, played.size() * 9);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), played.begin())) << "the samples reach the sink in order";
}

// A forked child, such as a daemon, has no sound worker and none of xine's
// threads: its sounds stay silent and it leaves without waiting for them.
TEST_F(SoundImpXineTest, AForkedChildsSoundsStaySilent) {
  const std::string path =
      test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(8000)));
  auto sound = SoundOf(path);
  EXPECT_EXIT(
      {
        auto inChild = SoundOf(path);
        inChild->Play();
        std::fprintf(stderr, "playing %d\n", inChild->IsPlaying());
        inChild->Stop();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "playing 0\n");
}

// A playing sound's stream takes the level, xine's 100 being the file's own
// loudness for Volume 100: twice that once clipped the sound. A sound that
// does not play has no stream, and its next Play starts at the level set.
// Until a level is set, streams play at xine's own.
TEST_F(SoundImpXineTest, VolumeSetsTheAmplificationLevel) {
  auto sound = SoundOf(test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000))));
  XineCallRecorder recorder(folder.path);
  sound->PlayLooping();
  PassUntil([&] { return recorder.Read(gOpens) == 1; });
  sound->SetVolume(100);
  sound->SetVolume(50);
  PassUntil([&] { return recorder.Read(gAmpLevels).size() == 2; });
  EXPECT_EQ((std::vector<int32_t>{100, 50}), recorder.Read(gAmpLevels));
  sound->Stop();
  sound->SetVolume(30);
  sound->Play();
  PassUntil([&] { return recorder.Read(gAmpLevels).size() == 3; });
  sound->Stop();
  EXPECT_EQ((std::vector<int32_t>{100, 50, 30}), recorder.Read(gAmpLevels));
  EXPECT_EQ(30, sound->Volume());
}

// Each Sound's engine and stream once ran threads of their own, and a few
// hundred of them exhausted the address space: sounds share one engine, only
// a bounded number play at once, the others stay silent, and a sound that
// ended gives its room to the next.
TEST_F(SoundImpXineTest, HundredsOfSoundsPlayWithinTheBound) {
  const std::string path =
      test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000)));
  std::vector<std::unique_ptr<SoundImpXine>> sounds;
  for (int i = 0; i < 500; ++i) sounds.push_back(SoundOf(path));
  int playing = 0;
  for (auto& sound : sounds) {
    sound->PlayLooping();
    playing += sound->IsPlaying();
  }
  EXPECT_EQ(playing, kMostXineSoundStreams);
  for (auto& sound : sounds) sound->Stop();
  sounds.back()->Play();
  EXPECT_TRUE(sounds.back()->IsPlaying());
  sounds.back()->Stop();
}

// The worker finds out: the sound plays until the task's next run, then ends
// with the message.
TEST_F(SoundImpXineTest, AFileXineCannotOpenIsReportedAndDoesNotPlay) {
  const std::string path = test::WriteBytes(folder.path + "/noise.wav", std::string(64, '\x01'));
  auto sound = SoundOf(path);
  testing::internal::CaptureStdout();
  sound->Play();
  const bool playingAtFirst = sound->IsPlaying();
  PassUntil([&] { return !sound->IsPlaying(); });
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(playingAtFirst) << "the header passed: the worker opens the file";
  EXPECT_EQ(0u, output.find("xine_open returned an error ")) << output;
  EXPECT_NE(std::string::npos, output.find(" for " + path + "\n")) << output;
  EXPECT_FALSE(sound->IsPlaying());
}

// xine divides by a damaged header's rates and blocks on a named pipe (a Sun
// file's rate of 0xFFFFFFFF kept Stop waiting for ever): such sources fail as
// files xine cannot open, and Play and Stop return.
TEST_F(SoundImpXineTest, DamagedHeadersAndPipesFailLikeFilesXineCannotOpen) {
  const std::string pcm(4000, '\x11');
  auto waveWith = [&](uint32_t at, uint32_t value) {
    std::string bytes = test::WaveBytes(1, 2, 44100, 16, pcm);
    std::string field;
    test::PutLE(field, value, 4);
    return bytes.replace(at, 4, field);
  };
  const std::string fifo = folder.path + "/pipe.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> paths = {
      test::WriteBytes(folder.path + "/no-bytes-per-second.wav", waveWith(28, 0)),
      test::WriteBytes(folder.path + "/rate-0xFFFFFFFF.wav", waveWith(24, 0xFFFFFFFF)),
      test::WriteBytes(folder.path + "/bits-0.wav", test::WaveBytes(1, 2, 44100, 16, pcm).replace(34, 2, "\0\0", 2)),
      test::WriteBytes(folder.path + "/bits-65535.wav",
                       test::WaveBytes(1, 2, 44100, 16, pcm).replace(34, 2, "\xFF\xFF", 2)),
      test::WriteBytes(folder.path + "/rate-0xFFFFFFFF.au", test::SunBytes(3, 0xFFFFFFFF, 1, pcm)),
      test::WriteBytes(folder.path + "/rate-2000000000.au", test::SunBytes(3, 2000000000, 1, pcm)),
      test::WriteBytes(folder.path + "/rate-0.aiff", test::AiffBytes("AIFF", 2, 16, test::ExtendedRate(0), pcm)),
      test::WriteBytes(folder.path + "/rate-NaN.aiff",
                       test::AiffBytes("AIFF", 2, 16, std::string("\x7F\xFF\xC0\0\0\0\0\0\0\0", 10), pcm)),
      fifo,
  };
  for (const std::string& path : paths) {
    auto sound = SoundOf(path);
    for (bool looping : {false, true}) {
      testing::internal::CaptureStdout();
      looping ? sound->PlayLooping() : sound->Play();
      const std::string output = testing::internal::GetCapturedStdout();
      EXPECT_EQ(0u, output.find("xine_open returned an error ")) << path << ": " << output;
      EXPECT_NE(std::string::npos, output.find(" for " + path + "\n")) << output;
      EXPECT_FALSE(sound->IsPlaying()) << path;
      sound->Stop();
    }
  }
}

TEST_F(SoundImpXineTest, PlayingAgainReplacesThePlayingAndStopEndsIt) {
  auto sound = SoundOf(test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000))));
  sound->PlayLooping();
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying());
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying()) << "the stream stays usable after Stop";
  sound->Stop();
}

// The first Play once held the main loop some 165 ms while xine loaded its
// demuxer and decoder, and every later one some 40 ms: no call into xine
// that may wait is made on the main thread, and the sound plays from Play's
// return.
TEST_F(SoundImpXineTest, TheWorkerOpensPlaysAndStopsTheStreams) {
  auto sound = SoundOf(test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000))));
  auto other = SoundOf(folder.path + "/loop.wav");
  XineCallRecorder recorder(folder.path);
  sound->SetVolume(40);
  sound->PlayLooping();
  EXPECT_TRUE(sound->IsPlaying());
  other->Play();
  sound->SetVolume(60);
  PassUntil([&] { return recorder.Read(gOpens) == 2 && recorder.Read(gAmpLevels).size() == 2; });
  sound->Stop();
  other->Stop();
  PassUntil([&] { return recorder.Read(gDisposes) == 2; });
  EXPECT_EQ(2, recorder.Read(gOpens));
  EXPECT_EQ(0, recorder.Read(gCallsOnMainThread));
}

// A sound stopped while the worker opens its file lets the stream go once it
// is open; one whose open the worker has not begun is never opened; either
// way its room is free again at once. A sound destroyed meanwhile plays on
// to its end, as a playing one does, and then lets its stream go.
TEST_F(SoundImpXineTest, StopAndDestructionWhileTheWorkerOpensLeaveNothingBehind) {
  const std::string path =
      test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000)));
  const std::string shortPath =
      test::WriteBytes(folder.path + "/short.wav", test::Wave16(1, 8000, test::RampSamples(800)));
  XineCallRecorder recorder(folder.path);
  recorder.HoldGate();
  auto opening = SoundOf(path);
  auto waiting = SoundOf(path);
  auto destroyed = SoundOf(shortPath);
  opening->PlayLooping();
  recorder.AwaitInsideOpen();
  waiting->Play();
  destroyed->Play();
  testing::internal::CaptureStdout();
  opening->Stop();
  waiting->Stop();
  destroyed.reset();
  EXPECT_FALSE(opening->IsPlaying());
  EXPECT_FALSE(waiting->IsPlaying());
  std::vector<std::unique_ptr<SoundImpXine>> sounds;
  for (int i = 0; i < kMostXineSoundStreams - 1; ++i) {
    sounds.push_back(SoundOf(path));
    sounds.back()->PlayLooping();
    EXPECT_TRUE(sounds.back()->IsPlaying()) << i;
  }
  for (auto& sound : sounds) sound->Stop();
  recorder.OpenGate();
  PassUntil([&] { return recorder.Read(gDisposes) == 2; });
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(2, recorder.Read(gOpens)) << "the open already begun and the destroyed sound's";
  EXPECT_EQ(2, recorder.Read(gDisposes));
  EXPECT_EQ("", output);
  opening->Play();
  PassUntil([&] { return recorder.Read(gOpens) == 3; });
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  PassUntil([&] { return std::chrono::steady_clock::now() > settled; });
  EXPECT_TRUE(opening->IsPlaying()) << "the sound starts again on a pooled port";
  opening->Stop();
}

// Without a sound output each MoviePlayer once held the window some 10 s
// while its own engine probed the audio drivers: a movie takes its port of
// the sounds' pool, and the engine they share, from the worker.
TEST_F(SoundImpXineTest, AMoviePlayerGetsItsAudioPortFromTheWorker) {
  XineCallRecorder recorder(folder.path);
  for (int i = 0; i < 3; ++i) XineMediaPlayer player(nullptr, nullptr);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(8000))));
  sound->Play();
  PassUntil([&] { return recorder.Read(gOpens) == 1; });
  sound->Stop();
  PassUntil([&] { return recorder.Read(gDisposes) == 1; });
  EXPECT_EQ(0, recorder.Read(gCallsOnMainThread));
}

}  // namespace
}  // namespace kq
