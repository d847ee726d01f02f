// One playing of a sound file through the shared OSS device: libsndfile
// decodes, and each tick's run hands the device what it takes without waiting
// for it, keeping the rest for the next run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "kernel/application/BackgroundTask.h"
#include "media/SndfileLibrary.h"

namespace kq {

constexpr int32_t kSoundChunkSamples = 4096;

class SoundBackgroundTask final : public BackgroundTask {
 public:
  // Opens the file at path and decodes from byte offset on; the task is not
  // playing when the file or the device cannot be opened.
  SoundBackgroundTask(const std::string& path, int32_t offset, bool looping);
  ~SoundBackgroundTask() override;

  void Run() override;

  bool IsPlaying() const { return mPlaying; }
  // Lets a task whose sound is gone play to its end and then delete itself.
  void DeleteWhenFinished() { mDeleteWhenFinished = true; }

 private:
  void Open(const std::string& path, int32_t offset);
  // True when every pending sample reached the device.
  bool WritePending();
  // Decodes the next chunk into the pending samples; their count, 0 at the end.
  int32_t DecodeChunk();
  void Finish();
  void Close();

  int32_t mDevice = -1;
  bool mDeleteWhenFinished = false;
  FILE* mStream = nullptr;
  bool mPlaying = false;
  bool mLooping;
  SndfileHandle* mHandle = nullptr;
  int32_t mSubtype = 0;
  int32_t mChunkSamples = kSoundChunkSamples;  // whole frames
  double mFloatScale = 1.0;
  uint32_t mPendingBytes = 0;
  uint32_t mPendingOffset = 0;
  int16_t mPending[kSoundChunkSamples];
};

}  // namespace kq
