/*
 * Plays files through SoundImpUnix into modelled devices and compares the samples, requests and
 * open and close counts that arrive there. A test sets up the model, writes a file, wraps it in a
 * sound with SoundOf and starts it; PlayToEnd then runs the GLib main loop and empties the
 * device's pipe in turn. Both halves are needed, because the pipe holds far less than the longer
 * sounds. The model is global, so each case starts a fresh one before it plays.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "files/FolderItemImpUnix.h"
#include "media/OSSDeviceModel.h"
#include "media/SndfileLibrary.h"
#include "media/SoundFiles.h"
#include "media/SoundImpUnix.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::OSSModel;

constexpr uint32_t kDspReset = 0x5000;
constexpr uint32_t kDspSync = 0x5001;
constexpr uint32_t kDspSpeed = 0xC0045002;
constexpr uint32_t kDspStereo = 0xC0045003;
constexpr uint32_t kDspSetFormat = 0xC0045005;
constexpr uint32_t kDspChannels = 0xC0045006;

class SoundImpUnixTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on without the library
  // bound.
  void SetUp() override { ASSERT_TRUE(SndfileBindLibrary()); }
  void TearDown() override { test::StopModellingOSSDevices(); }

  std::unique_ptr<SoundImpUnix> SoundOf(const std::string& path, int32_t offset = 0) {
    auto sound = std::make_unique<SoundImpUnix>();
    sound->SetSource(new FolderItemImpUnix(path.c_str()), offset);
    return sound;
  }

  // Runs the main loop until the sound ends, collecting what reaches the device.
  std::string PlayToEnd(SoundImp& sound, OSSModel& model) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::string played;
    while (sound.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, TRUE);
      // Emptying the pipe after every turn makes room for the next run. Without it a sound longer
      // than the pipe would find the device full and never end.
      played += test::DrainDsp(model);
    }
    EXPECT_FALSE(sound.IsPlaying()) << "still playing at the deadline";
    // A sound short enough to be written whole inside Play never enters the loop; its bytes are
    // still in the pipe and are picked up here.
    return played + test::DrainDsp(model);
  }

  test::TempFolder folder;
};

// Far more than the device takes at a time: every run leaves a rest for the next.
TEST_F(SoundImpUnixTest, SixteenBitSamplesArriveUnchangedThroughTheNonBlockingDevice) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  // 40000 samples are 80000 bytes, almost twenty times the 4096 the pipe holds.
  const std::vector<int16_t> samples = test::RampSamples(40000);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/ramp.wav", test::Wave16(2, 22050, samples)));
  sound->Play();
  ASSERT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(model.dspOpenFlags & O_NONBLOCK);
  EXPECT_EQ(samples, test::AsSamples(PlayToEnd(*sound, model)));
  // The comparison is exact, so it also shows that the device is set up once, in this order, and
  // not again on later runs.
  const std::vector<uint32_t> configuration = {kDspStereo, kDspReset, kDspSetFormat, kDspChannels, kDspSpeed, kDspSync};
  EXPECT_EQ(configuration, model.dspRequests);
  EXPECT_EQ(2, model.dspChannels);
  EXPECT_EQ(22050, model.dspRate);
  EXPECT_EQ(1, model.dspCloses) << "the last user closes the device";
}

TEST_F(SoundImpUnixTest, OffsetDecodesFromThatByte) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  const std::vector<int16_t> samples = test::RampSamples(300);
  // An odd number of bytes puts the header and samples at odd file positions, so nothing can
  // depend on their alignment.
  const std::string junk(77, '\x5A');
  auto sound = SoundOf(test::WriteBytes(folder.path + "/app", junk + test::Wave16(1, 8000, samples)), 77);
  sound->Play();
  EXPECT_EQ(samples, test::AsSamples(PlayToEnd(*sound, model)));
}

// A silent file has no peak to scale to; non-finite values are no level.
TEST_F(SoundImpUnixTest, FloatFilesScaleToTheirPeakAndWriteNothingLoudForBadValues) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    std::vector<int16_t> expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Samples are scaled so that the peak becomes 32700: with a peak of 0.5, -0.25 becomes -16350. A
  // NaN is written as 0 and does not count towards the peak, so its neighbours keep their level.
  // An infinite peak silences the whole file, the finite 0.5 included.
  const Case cases[] = {
      {"zeros", {0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
      {"peak 0.5", {0.5f, -0.25f, 0.0f, -0.5f}, {32700, -16350, 0, -32700}},
      {"NaN", {0.5f, nan, -0.5f, 0.0f}, {32700, 0, -32700, 0}},
      {"infinite peak", {0.5f, inf, -inf, 0.0f}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OSSModel& model = test::ModelOSSDevices(false, true);
    auto sound = SoundOf(test::WriteBytes(folder.path + "/float.wav", test::WaveFloat(2, 8000, c.samples)));
    sound->Play();
    EXPECT_EQ(c.expected, test::AsSamples(PlayToEnd(*sound, model)));
  }
}

// Global because the library's table holds a plain function pointer, which cannot carry state of
// its own.
int32_t gPeakScans = 0;
int32_t (*gRealCommand)(SndfileHandle*, int32_t, void*, int32_t) = nullptr;

int32_t CountingCommand(SndfileHandle* handle, int32_t command, void* data, int32_t size) {
  if (command == kSndfileCalcSignalMax) ++gPeakScans;
  return gRealCommand(handle, command, data, size);
}

TEST_F(SoundImpUnixTest, FloatPeakIsFoundOnceNotOnEveryRun) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  std::vector<float> samples(40000, 0.25f);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/long.wav", test::WaveFloat(2, 8000, samples)));
  gRealCommand = gSndfile.command;
  gSndfile.command = &CountingCommand;
  gPeakScans = 0;
  sound->Play();
  const size_t played = PlayToEnd(*sound, model).size();
  // Put back before the checks, so later tests get the real function. PlayToEnd reports a timeout
  // without leaving the test, so this line is reached then too.
  gSndfile.command = gRealCommand;
  // Each 4-byte float leaves as one 2-byte sample: 40000 of them make 80000 bytes.
  EXPECT_EQ(samples.size() * sizeof(int16_t), played);
  EXPECT_EQ(1, gPeakScans);
}

TEST_F(SoundImpUnixTest, ASecondSoundSharesTheDeviceAndTheLastStopClosesIt) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  auto first = SoundOf(test::WriteBytes(folder.path + "/a.wav", test::Wave16(2, 22050, test::RampSamples(60000))));
  auto second = SoundOf(test::WriteBytes(folder.path + "/b.wav", test::Wave16(1, 8000, test::RampSamples(60000))));
  // Looping sounds do not run out, so both still use the device when the stops below are counted.
  first->PlayLooping();
  second->PlayLooping();
  ASSERT_TRUE(first->IsPlaying());
  ASSERT_TRUE(second->IsPlaying());
  EXPECT_EQ(1, model.dspOpens);
  EXPECT_EQ(2, model.dspChannels) << "the first sound's configuration holds";
  first->Stop();
  EXPECT_EQ(0, model.dspCloses);
  second->Stop();
  EXPECT_EQ(1, model.dspCloses);
  second->Play();
  EXPECT_EQ(2, model.dspOpens) << "the next Play opens the device again";
  // The reopened device takes the mono format of the second sound, which it ignored while the
  // first had it configured.
  EXPECT_EQ(1, model.dspChannels);
  second->Stop();
}

TEST_F(SoundImpUnixTest, AFailingConfigurationStepClosesTheDevice) {
  // Each pass has a fresh model, so the counts start at 0 and one open must be matched by one
  // close. kDspStereo, the first request of the sequence, is not among the steps made to fail.
  for (uint32_t failing : {kDspReset, kDspSetFormat, kDspChannels, kDspSpeed, kDspSync}) {
    SCOPED_TRACE(failing);
    OSSModel& model = test::ModelOSSDevices(false, true);
    model.dspFailingRequest = failing;
    auto sound = SoundOf(test::WriteBytes(folder.path + "/s.wav", test::Wave16(1, 8000, test::RampSamples(10))));
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(1, model.dspOpens);
    EXPECT_EQ(1, model.dspCloses);
  }
}

TEST_F(SoundImpUnixTest, UnreadableSourcesLeaveASoundThatIsNotPlaying) {
  const std::string good = test::Wave16(1, 8000, test::RampSamples(100));
  struct Case {
    const char* what;
    std::string bytes;
    int32_t offset;
  };
  // The good file is 244 bytes long, 44 of header and 200 of samples, so offset 100000 lies far
  // past its end. The device is present throughout, which leaves the source as the reason for not
  // playing.
  const Case cases[] = {
      {"empty", "", 0},
      {"header cut short", good.substr(0, 30), 0},
      {"wrong magic", "RIFX" + good.substr(4), 0},
      {"offset past the end", good, 100000},
      {"no channels", test::WaveBytes(1, 0, 8000, 16, std::string(8, '\0')), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ModelOSSDevices(false, true);
    auto sound = SoundOf(test::WriteBytes(folder.path + "/bad.wav", c.bytes), c.offset);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
  }
  test::ModelOSSDevices(false, true);
  auto missing = SoundOf(folder.path + "/missing.wav");
  missing->Play();
  EXPECT_FALSE(missing->IsPlaying());
  // Now the file is good and the device is missing: with the dsp not modelled, its path goes to
  // the real open.
  test::ModelOSSDevices(false, false);
  auto deviceless = SoundOf(test::WriteBytes(folder.path + "/good.wav", good));
  deviceless->Play();
  EXPECT_FALSE(deviceless->IsPlaying());
}

// fopen of a named pipe waits for a writer: a source that is no regular file
// never plays, and Play returns at once.
TEST_F(SoundImpUnixTest, APipeOrAFolderAsSourceDoesNotPlay) {
  const std::string fifo = folder.path + "/pipe.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, folder.path}) {
    SCOPED_TRACE(path);
    OSSModel& model = test::ModelOSSDevices(false, true);
    auto sound = SoundOf(path);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
    sound->PlayLooping();
    EXPECT_FALSE(sound->IsPlaying());
    sound->Stop();
    // The source has to be judged before the device is touched; opening first would count here
    // even if the sound then gave up.
    EXPECT_EQ(0, model.dspOpens);
  }
}

TEST_F(SoundImpUnixTest, PathsWithBlanksPercentAndNonUTF8BytesPlay) {
  // The byte 0xE9 followed by a dot is not valid UTF-8, and a percent sign could be taken for an
  // escape. The path must reach the file system byte for byte.
  for (const char* name : {"/a sound.wav", "/100%.wav", "/caf\xe9.wav"}) {
    SCOPED_TRACE(name);
    OSSModel& model = test::ModelOSSDevices(false, true);
    const std::vector<int16_t> samples = test::RampSamples(50);
    auto sound = SoundOf(test::WriteBytes(folder.path + name, test::Wave16(1, 8000, samples)));
    sound->Play();
    EXPECT_EQ(samples, test::AsSamples(PlayToEnd(*sound, model)));
  }
}

TEST_F(SoundImpUnixTest, AFileDeletedWhilePlayingPlaysToItsEnd) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  const std::vector<int16_t> samples = test::RampSamples(20000);
  const std::string path = test::WriteBytes(folder.path + "/gone.wav", test::Wave16(1, 8000, samples));
  auto sound = SoundOf(path);
  sound->Play();
  // The 40000 bytes of samples do not fit the pipe, so the sound is still unfinished here. An
  // unlinked file stays readable through descriptors already open, but opening it again by path
  // would fail.
  unlink(path.c_str());
  EXPECT_EQ(samples, test::AsSamples(PlayToEnd(*sound, model)));
}

TEST_F(SoundImpUnixTest, ASoundDroppedWhilePlayingPlaysToItsEnd) {
  OSSModel& model = test::ModelOSSDevices(false, true);
  const std::vector<int16_t> samples = test::RampSamples(20000);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/dropped.wav", test::Wave16(1, 8000, samples)));
  sound->Play();
  // What playback needs must outlive the object. With no sound left to ask, the loop below takes
  // the closing of the device as the sign that it ended.
  sound.reset();
  std::string played;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (model.dspCloses == 0 && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    played += test::DrainDsp(model);
  }
  EXPECT_EQ(samples, test::AsSamples(played + test::DrainDsp(model)));
}

TEST_F(SoundImpUnixTest, VolumeAndPanGoToTheMixerMasterChannel) {
  OSSModel& model = test::ModelOSSDevices(true, false);
  // One byte per channel, 0x80 = 128 and 0x40 = 64; the louder gives 100 x 128 / 255 = 50 after
  // rounding down.
  model.mixerLevels = 0x4080;
  SoundImpUnix sound;
  EXPECT_EQ(50, sound.Volume()) << "100 x the louder channel / 255";
  EXPECT_EQ(1, model.mixerOpen) << "the mixer read at construction stays open";
  sound.SetVolume(50);
  sound.SetPan(-50);
  sound.SetPan(25);
  // Volume 50 becomes 50 x 255 / 100 = 127 in both bytes. A pan writes 100 for the side it leans
  // to and 100 less its amount for the other: -50 gives 100 in the low byte and 50 in the next, 25
  // gives 75 and 100. The volume set before does not enter into the pan values.
  const std::vector<int32_t> writes = {127 + 256 * 127, 100 + 256 * 50, 75 + 256 * 100};
  EXPECT_EQ(writes, model.mixerWrites);
  EXPECT_EQ(0, model.mixerOpen);
  EXPECT_EQ(25, sound.Pan());
}

TEST_F(SoundImpUnixTest, WithoutMixerVolumeStartsAt100AndValuesAreStillStored) {
  test::ModelOSSDevices(false, false);
  SoundImpUnix sound;
  EXPECT_EQ(100, sound.Volume());
  sound.SetVolume(30);
  // Beyond the range of -100 to 100, so the stored pan is the nearest limit.
  sound.SetPan(-250);
  EXPECT_EQ(30, sound.Volume());
  EXPECT_EQ(-100, sound.Pan());
}

TEST_F(SoundImpUnixTest, CloneKeepsSourcePanAndVolumeButDoesNotPlay) {
  test::ModelOSSDevices(false, true);
  auto sound = SoundOf(test::WriteBytes(folder.path + "/c.wav", test::Wave16(1, 8000, test::RampSamples(60000))), 0);
  sound->SetVolume(40);
  sound->SetPan(-30);
  sound->PlayLooping();
  std::unique_ptr<SoundImp> clone(sound->Clone());
  EXPECT_FALSE(clone->IsPlaying());
  EXPECT_EQ(40, clone->Volume());
  EXPECT_EQ(-30, clone->Pan());
  ASSERT_NE(nullptr, clone->Source());
  // The clone has a source object of its own, not a pointer to the one the first sound uses.
  EXPECT_NE(sound->Source(), clone->Source());
  // Needed because a sound plays on after its object is gone; a looping one would otherwise run
  // into the tests that follow.
  sound->Stop();
}

}  // namespace
}  // namespace kq
