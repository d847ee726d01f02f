#include "media/SoundImpXine.h"

#include <cstdio>

#include "media/MediaFileCheckPosix.h"

namespace kq {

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

// xine's level 100 plays the file as it is: Volume 100, the top of the scale,
// never amplifies it (which clips it), and lower volumes scale it down.
void SoundImpXine::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  mVolumeSet = true;
  if (mTask) mTask->SetAmpLevel(mVolume);
}

// xine has no balance of its own for one stream, and the system mixer's
// would pan every application's sound: the pan is kept and reported only.
void SoundImpXine::SetPan(int32_t pan) { mPan = ClampSoundPan(pan); }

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
  mTask = new XineSoundBackgroundTask(path, looping, mVolumeSet ? mVolume : kXineOwnAmpLevel);
  if (!mTask->IsPlaying()) DeleteTask();
}

void SoundImpXine::DeleteTask() {
  delete mTask;
  mTask = nullptr;
}

}  // namespace kq
