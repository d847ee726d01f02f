// The last-choice sound back end: libsndfile decodes, the OSS device plays,
// and the OSS mixer's master channel takes volume and pan.
#pragma once

#include <cstdint>

#include "media/SoundBackgroundTask.h"
#include "media/SoundImp.h"

namespace kq {

class SoundImpUnix final : public SoundImp {
 public:
  // Starts at the mixer's volume when the mixer can be read.
  SoundImpUnix();
  // A playing task plays on to its end and deletes itself then.
  ~SoundImpUnix() override;

  SoundImp* Clone() override;
  void Play() override { Start(false); }
  void PlayLooping() override { Start(true); }
  bool IsPlaying() override { return mTask && mTask->IsPlaying(); }
  void Stop() override;
  void SetVolume(int32_t volume) override;
  void SetPan(int32_t pan) override;
  int32_t Volume() override { return mVolume; }
  int32_t Pan() override { return mPan; }
  void SetSource(FolderItemImp* file, int32_t offset) override { ReplaceSource(file, offset); }

 private:
  void Start(bool looping);

  int32_t mPan = 0;
  int32_t mVolume = 100;
  SoundBackgroundTask* mTask = nullptr;
};

}  // namespace kq
