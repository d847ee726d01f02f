#include <glib.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "files/FolderItemImpUnix.h"
#include "media/MediaTestHome.h"
#include "media/SoundFiles.h"
#include "media/SoundImpXine.h"
#include "media/XineUnderSanitizer.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

std::vector<int32_t> gAmpLevels;
void (*gRealSetParam)(XineStream*, int32_t, int32_t) = nullptr;

void RecordingSetParam(XineStream* stream, int32_t param, int32_t value) {
  if (param == kXineParamAudioAmpLevel) gAmpLevels.push_back(value);
  gRealSetParam(stream, param, value);
}

// The sink never makes xine wait, so xine fills the gaps between its writes
// with silence.
std::vector<int16_t> WithoutSilence(const std::vector<int16_t>& samples) {
  std::vector<int16_t> sound;
  for (int16_t sample : samples) {
    if (sample != 0) sound.push_back(sample);
  }
  return sound;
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
// its next run, 500 ticks later at the most.
TEST_F(SoundImpXineTest, AWaveFileReachesTheSinkAndTheSoundEnds) {
  std::remove(test::MediaSinkPath().c_str());
  const std::vector<int16_t> samples = test::RampSamples(60000);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/ramp.wav", test::Wave16(2, 22050, samples)));
  sound->Play();
  ASSERT_TRUE(sound->IsPlaying());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (sound->IsPlaying() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
  EXPECT_FALSE(sound->IsPlaying());
  const std::vector<int16_t> sink = test::AsSamples(test::FileText(test::MediaSinkPath()));
  std::remove(test::MediaSinkPath().c_str());
  // xine drops what its output still held when the stream ended: a few
  // buffers, far less than a tenth of the sound.
  const std::vector<int16_t> heard = WithoutSilence(sink);
  const std::vector<int16_t> played = WithoutSilence(samples);
  ASSERT_LE(heard.size(), played.size());
  ASSERT_GE(heard.size() * 10, played.size() * 9);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), played.begin())) << "the samples reach the sink in order";
}

// A playing sound's stream takes the level at once; a sound that does not
// play has no stream, and its next Play starts at the level set. Until a
// level is set, streams play at xine's own.
TEST_F(SoundImpXineTest, VolumeSetsTheAmplificationLevel) {
  auto sound = SoundOf(test::WriteBytes(folder.path + "/loop.wav", test::Wave16(1, 8000, test::RampSamples(80000))));
  gAmpLevels.clear();
  gRealSetParam = gXine.setParam;
  gXine.setParam = &RecordingSetParam;
  sound->PlayLooping();
  sound->SetVolume(100);
  sound->SetVolume(50);
  sound->Stop();
  sound->SetVolume(30);
  sound->Play();
  sound->Stop();
  gXine.setParam = gRealSetParam;
  EXPECT_EQ((std::vector<int32_t>{200, 100, 60}), gAmpLevels);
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

TEST_F(SoundImpXineTest, AFileXineCannotOpenIsReportedAndDoesNotPlay) {
  const std::string path = test::WriteBytes(folder.path + "/noise.wav", std::string(64, '\x01'));
  auto sound = SoundOf(path);
  testing::internal::CaptureStdout();
  sound->Play();
  const std::string output = testing::internal::GetCapturedStdout();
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

}  // namespace
}  // namespace kq
