#include "media/SoundImpXine.h"

#include <cstdio>

#include "media/MediaFileCheckPosix.h"
#include "media/OSSMixer.h"

namespace kq {
namespace {

constexpr int32_t kAmpLevelPerVolume = 2;

OSSMixer gMixer;

}  // namespace

SoundImpXine::SoundImpXine() {
  mXineBound = XineLoadLibrary();
  if (!mXineBound) {
    std::puts("Cannot find libxine");
    return;
  }
  // An application makes its sounds before it plays them: by the first Play
  // the engine is made and the output found, off the main thread.
  XineSoundOutputPrepare();
}

SoundImpXine::~SoundImpXine() {
  if (mTask && mTask->IsPlaying()) {
    mTask->DeleteWhenFinished();
    return;
  }
  delete mTask;
}

SoundImp* SoundImpXine::Clone() {
  auto* clone = new SoundImpXine;
  clone->SetSource(CloneOfSource(), SourceOffset());
  clone->mPan = mPan;
  clone->mVolume = mVolume;
  return clone;
}

// The worker stops the stream; the next Play makes a new one.
void SoundImpXine::Stop() { DeleteTask(); }

void SoundImpXine::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  mVolumeSet = true;
  if (mTask) mTask->SetAmpLevel(mVolume * kAmpLevelPerVolume);
}

void SoundImpXine::SetPan(int32_t pan) {
  mPan = ClampSoundPan(pan);
  OSSMixerWritePan(gMixer, mVolume, mPan);
}

// Beyond kMostXineSoundStreams playing sounds, or without a sound output, a
// sound does not play and nothing is reported: an application may hold many
// more sounds than play, and a machine without a sound card is an ordinary
// one (the worker said once that there is none).
void SoundImpXine::Start(bool looping) {
  if (!mXineBound || !Source()) return;
  DeleteTask();
  const std::string path = SourcePath();
  // xine would block on a pipe and divide by a damaged header's rates: such a
  // file fails as one xine cannot open.
  const MediaFileVerdict verdict = CheckMediaFile(path, 0);
  if (verdict != MediaFileVerdict::kPlayable) {
    const int32_t error = verdict == MediaFileVerdict::kNoFile ? kXineErrorInputFailed : kXineErrorDemuxFailed;
    std::printf("xine_open returned an error %d for %s\n", error, path.c_str());
    return;
  }
  mTask = new XineSoundBackgroundTask(path, looping, mVolumeSet ? mVolume * kAmpLevelPerVolume : kXineOwnAmpLevel);
  if (!mTask->IsPlaying()) DeleteTask();
}

void SoundImpXine::DeleteTask() {
  delete mTask;
  mTask = nullptr;
}

}  // namespace kq
