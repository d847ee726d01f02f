/*
 * Plays sounds through a background task on the OSS device, with volume and pan set on one mixer
 * that all sounds of this kind share. Start replaces the task; Stop deletes it.
 */
#include "media/SoundImpUnix.h"

#include "media/OSSMixer.h"

namespace kq {
namespace {

OSSMixer gMixer;

}  // namespace

SoundImpUnix::SoundImpUnix() {
  if (!OSSMixerOpen(gMixer)) return;
  const int32_t volume = OSSMixerReadVolume(gMixer);
  // A negative reading leaves the initial volume.
  if (volume >= 0) mVolume = volume;
}

SoundImpUnix::~SoundImpUnix() {
  if (mTask && mTask->IsPlaying()) {
    mTask->DeleteWhenFinished();
  } else {
    delete mTask;
  }
}

SoundImp* SoundImpUnix::Clone() {
  auto* clone = new SoundImpUnix;
  clone->SetSource(CloneOfSource(), SourceOffset());
  // Set directly, since the setters would write to the shared mixer.
  clone->mPan = mPan;
  clone->mVolume = mVolume;
  return clone;
}

void SoundImpUnix::Stop() {
  delete mTask;
  mTask = nullptr;
}

void SoundImpUnix::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  OSSMixerWriteVolume(gMixer, mVolume);
}

void SoundImpUnix::SetPan(int32_t pan) {
  mPan = ClampSoundPan(pan);
  OSSMixerWritePan(gMixer, mVolume, mPan);
}

void SoundImpUnix::Start(bool looping) {
  if (!SoundBackendAvailable() || !Source()) return;
  // The old task gives up its device before the new one opens it.
  Stop();
  mTask = new SoundBackgroundTask(SourcePath(), SourceOffset(), looping);
}

}  // namespace kq
