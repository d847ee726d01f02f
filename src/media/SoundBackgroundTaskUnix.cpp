#include "media/SoundBackgroundTask.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "media/MediaFileCheckPosix.h"
#include "media/OSSDevice.h"

namespace kq {
namespace {

constexpr double kFloatPeakLevel = 32700.0;
constexpr double kSilentPeak = 1e-10;

// Shared by every task: decoding never allocates.
float gFloatSamples[kSoundChunkSamples];

bool IsFloatSubtype(int32_t subtype) { return subtype == kSndfileSubtypeFloat || subtype == kSndfileSubtypeDouble; }

// The file's peak is found once: scanning the whole file is too slow for a tick.
double FloatScale(SndfileHandle* handle) {
  double peak = 0.0;
  gSndfile.command(handle, kSndfileCalcSignalMax, &peak, sizeof peak);
  if (!std::isfinite(peak) || peak < kSilentPeak) return 1.0;
  return kFloatPeakLevel / peak;
}

int16_t ScaledSample(float sample, double scale) {
  const double value = sample * scale;
  if (!std::isfinite(value)) return 0;
  return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// An error counts as the end of the file.
int32_t SamplesRead(int64_t count, int32_t asked) { return static_cast<int32_t>(std::clamp<int64_t>(count, 0, asked)); }

}  // namespace

SoundBackgroundTask::SoundBackgroundTask(const std::string& path, int32_t offset, bool looping)
    : BackgroundTask(1), mLooping(looping) {
  Open(path, offset);
}

SoundBackgroundTask::~SoundBackgroundTask() { Close(); }

void SoundBackgroundTask::Open(const std::string& path, int32_t offset) {
  // fopen would block on a named pipe until a writer came. libsndfile judges
  // the headers itself.
  if (!SndfileBindLibrary() || CheckMediaFile(path, offset) == MediaFileVerdict::kNoFile) return;
  mStream = std::fopen(path.c_str(), "rb");
  if (!mStream) return;
  std::fseek(mStream, offset, SEEK_SET);
  SndfileInfo info = {};
  mHandle = gSndfile.openDescriptor(fileno(mStream), kSndfileModeRead, &info, 0);
  if (!mHandle || info.channels < 1) return Close();
  mDevice = OSSOpenDevice(info.channels, info.sampleRate);
  if (mDevice < 0) return Close();
  mSubtype = info.format & kSndfileSubtypeMask;
  mChunkSamples = kSoundChunkSamples - kSoundChunkSamples % info.channels;
  if (IsFloatSubtype(mSubtype)) mFloatScale = FloatScale(mHandle);
  mPlaying = true;
}

void SoundBackgroundTask::Run() {
  if (!mPlaying || !WritePending()) return;
  const int32_t decoded = DecodeChunk();
  if (decoded > 0) {
    mPendingOffset = 0;
    mPendingBytes = static_cast<uint32_t>(decoded) * sizeof(int16_t);
    WritePending();
    return;
  }
  if (mLooping) {
    gSndfile.seek(mHandle, 0, SEEK_SET);
    return;
  }
  Finish();
}

// A device that refuses the samples for good (not just for now) loses them,
// so that the sound still comes to its end.
bool SoundBackgroundTask::WritePending() {
  while (mPendingBytes > 0) {
    const ssize_t written =
        write(mDevice, reinterpret_cast<const uint8_t*>(mPending) + mPendingOffset, mPendingBytes);
    if (written > 0) {
      mPendingOffset += static_cast<uint32_t>(written);
      mPendingBytes -= static_cast<uint32_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      return false;
    } else {
      mPendingBytes = 0;
    }
  }
  return true;
}

int32_t SoundBackgroundTask::DecodeChunk() {
  if (!IsFloatSubtype(mSubtype)) return SamplesRead(gSndfile.readShort(mHandle, mPending, mChunkSamples), mChunkSamples);
  const int32_t count = SamplesRead(gSndfile.readFloat(mHandle, gFloatSamples, mChunkSamples), mChunkSamples);
  for (int32_t i = 0; i < count; ++i) mPending[i] = ScaledSample(gFloatSamples[i], mFloatScale);
  return count;
}

void SoundBackgroundTask::Finish() {
  mPlaying = false;
  Close();
  if (mDeleteWhenFinished) delete this;
}

void SoundBackgroundTask::Close() {
  if (mDevice >= 0) OSSReleaseDevice();
  mDevice = -1;
  if (mHandle) gSndfile.close(mHandle);
  mHandle = nullptr;
  if (mStream) std::fclose(mStream);
  mStream = nullptr;
  mPendingBytes = 0;
}

}  // namespace kq
