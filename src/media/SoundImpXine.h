// The sound back end over xine-lib: the engine and the audio ports are shared
// by all sounds, and each Play makes an audio-only stream that a background
// task owns and watches.
#pragma once

#include <cstdint>

#include "media/SoundImp.h"
#include "media/XineSoundBackgroundTask.h"
#include "media/XineSoundEngine.h"

namespace kq {

class SoundImpXine final : public SoundImp {
 public:
  // Without xine, says "Cannot find libxine" and does nothing afterwards.
  SoundImpXine();
  // A playing task plays on and releases its xine objects at its end.
  ~SoundImpXine() override;

  SoundImp* Clone() override;
  void Play() override { Start(false); }
  void PlayLooping() override { Start(true); }
  bool IsPlaying() override { return mTask && mTask->IsPlaying(); }
  void Stop() override;
  void SetVolume(int32_t volume) override;
  void SetPan(int32_t pan) override;
  int32_t Volume() override { return mVolume; }
  int32_t Pan() override { return mPan; }
  // The offset is not used: xine plays the whole file.
  void SetSource(FolderItemImp* file, int32_t offset) override { ReplaceSource(file, offset); }

 private:
  void Start(bool looping);
  void DeleteTask();

  bool mXineBound = false;
  XineSoundBackgroundTask* mTask = nullptr;
  int32_t mPan = 0;
  int32_t mVolume = 100;
  bool mVolumeSet = false;
};

}  // namespace kq
