// The OSS sound back end's decoding and writing, against a plain libsndfile
// read loop writing into the same sink. The OSS device is the media tests'
// model of it, linked in the same way (open, close and ioctl wrapped): here
// its "/dev/dsp" is a file that takes every write at once, so both sides do
// only their own work, which the process's CPU time measures.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "BenchRow.h"
#include "media/SndfileLibrary.h"
#include "media/SoundBackgroundTask.h"
#include "tests/media/OSSDeviceModel.h"
#include "tests/media/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace kqbench {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr double kFloatPeakLevel = 32700.0;

std::string SixteenBitFile(int seconds) {
  return kq::test::Wave16(kChannels, kRate, kq::test::RampSamples(static_cast<size_t>(seconds) * kRate * kChannels));
}

// A ramp between -0.5 and 0.5 that libsndfile's peak scan finds at 0.5.
std::string FloatFile(int seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds) * kRate * kChannels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * 7 + 3) % 65536) / 65536.0f - 0.5f;
  return kq::test::WaveFloat(kChannels, kRate, samples);
}

// A sound file and the device's sink, in a folder of their own.
struct SoundWork {
  kq::test::TempFolder folder;
  std::string sound;
  std::string sink;
  explicit SoundWork(const std::string& bytes)
      : sound(folder.Write("sound.wav", bytes)), sink(folder.path + "/sink.raw") {
    kq::test::ModelOSSDevices(false, true).dspSinkPath = sink;
  }
  ~SoundWork() { kq::test::StopModellingOSSDevices(); }
  uint64_t PlayedHash() const {
    const std::string played = kq::test::FileText(sink);
    return Fold(played.data(), played.size());
  }
};

KQBENCH_PEER_FUNCTION void PeerPlaySixteenBit(const char* path) {
  kq::SndfileInfo info = {};
  kq::SndfileHandle* handle = kq::gSndfile.openDescriptor(open(path, O_RDONLY | O_CLOEXEC), kq::kSndfileModeRead, &info, 1);
  const int device = open("/dev/dsp", O_WRONLY | O_CLOEXEC);
  int16_t samples[kq::kSoundChunkSamples];
  int64_t count;
  while ((count = kq::gSndfile.readShort(handle, samples, kq::kSoundChunkSamples)) > 0) {
    gSink = gSink + static_cast<uint64_t>(write(device, samples, static_cast<size_t>(count) * sizeof(int16_t)));
  }
  close(device);
  kq::gSndfile.close(handle);
}

// Scaled to the file's peak, found once, as the back end does.
KQBENCH_PEER_FUNCTION void PeerPlayFloat(const char* path) {
  kq::SndfileInfo info = {};
  kq::SndfileHandle* handle = kq::gSndfile.openDescriptor(open(path, O_RDONLY | O_CLOEXEC), kq::kSndfileModeRead, &info, 1);
  const int device = open("/dev/dsp", O_WRONLY | O_CLOEXEC);
  double peak = 0.0;
  kq::gSndfile.command(handle, kq::kSndfileCalcSignalMax, &peak, sizeof peak);
  const double scale = std::isfinite(peak) && peak > 0.0 ? kFloatPeakLevel / peak : 1.0;
  float decoded[kq::kSoundChunkSamples];
  int16_t samples[kq::kSoundChunkSamples];
  int64_t count;
  while ((count = kq::gSndfile.readFloat(handle, decoded, kq::kSoundChunkSamples)) > 0) {
    for (int64_t i = 0; i < count; ++i) {
      samples[i] = static_cast<int16_t>(std::clamp(decoded[i] * scale, -32768.0, 32767.0));
    }
    gSink = gSink + static_cast<uint64_t>(write(device, samples, static_cast<size_t>(count) * sizeof(int16_t)));
  }
  close(device);
  kq::gSndfile.close(handle);
}

// The background task's runs, one after the other, as the main loop makes
// them when the device never makes the task wait.
Side Ours(std::string (*file)(int seconds)) {
  return [file](int seconds) {
    auto work = std::make_shared<SoundWork>(file(seconds));
    return Trial{[work] {
                   kq::SoundBackgroundTask task(work->sound, 0, false);
                   while (task.IsPlaying()) task.Run();
                 },
                 [work] { return work->PlayedHash(); }};
  };
}

Side Theirs(std::string (*file)(int seconds), void (*play)(const char* path)) {
  return [file, play](int seconds) {
    auto work = std::make_shared<SoundWork>(file(seconds));
    return Trial{[work, play] { play(work->sound.c_str()); }, [work] { return work->PlayedHash(); }};
  };
}

Row SoundRow(const char* work, const char* peer, std::string (*file)(int seconds), void (*play)(const char* path)) {
  Row row{work, peer, 1.5, 0, 60, 1, Ours(file), Theirs(file, play)};
  row.cpuTime = true;
  return row;
}

}  // namespace

std::vector<Row> MediaRows() {
  if (!kq::SndfileBindLibrary()) return {};
  return {SoundRow("Sound OSS decode and write, seconds of 16-bit stereo 44.1 kHz (CPU time)",
                   "libsndfile sf_read_short loop writing the same sink", SixteenBitFile, PeerPlaySixteenBit),
          SoundRow("Sound OSS decode and write, seconds of float stereo 44.1 kHz (CPU time)",
                   "libsndfile peak scan, sf_read_float loop scaling into the same sink", FloatFile, PeerPlayFloat)};
}

}  // namespace kqbench
