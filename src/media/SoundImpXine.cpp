#include "media/SoundImpXine.h"

#include <cstdio>

#include "kernel/exceptions/RuntimeAssert.h"
#include "media/MediaFileCheckPosix.h"
#include "media/OSSMixer.h"

namespace kq {
namespace {

constexpr int32_t kAmpLevelPerVolume = 2;

OSSMixer gMixer;

}  // namespace

SoundImpXine::SoundImpXine() {
  mXineBound = XineLoadLibrary();
  if (!mXineBound) std::puts("Cannot find libxine");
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

// The next Play makes a new port and stream.
void SoundImpXine::Stop() {
  if (mTask && mTask->Stream()) gXine.stop(mTask->Stream());
  DeleteTask();
}

void SoundImpXine::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  mVolumeSet = true;
  if (mTask && mTask->Stream()) gXine.setParam(mTask->Stream(), kXineParamAudioAmpLevel, mVolume * kAmpLevelPerVolume);
}

void SoundImpXine::SetPan(int32_t pan) {
  mPan = ClampSoundPan(pan);
  OSSMixerWritePan(gMixer, mVolume, mPan);
}

// Beyond kMostXineSoundStreams playing sounds, a sound does not play and
// nothing is reported: an application may hold many more sounds than play.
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
  XineSoundStream objects;
  if (!XineNewSoundStream(&objects)) return;
  if (!objects.stream) {
    XineReleaseSoundStream(objects);
    ReportFailure(__FILE_NAME__, __LINE__, "nil != mStream", "Bad stream");
    return;
  }
  // A new stream plays at xine's own level until the application sets one.
  if (mVolumeSet) gXine.setParam(objects.stream, kXineParamAudioAmpLevel, mVolume * kAmpLevelPerVolume);
  if (!gXine.open(objects.stream, path.c_str())) {
    std::printf("xine_open returned an error %d for %s\n", gXine.getError(objects.stream), path.c_str());
    XineReleaseSoundStream(objects);
    return;
  }
  gXine.play(objects.stream, 0, 0);
  mTask = new XineSoundBackgroundTask(objects, looping);
}

void SoundImpXine::DeleteTask() {
  delete mTask;
  mTask = nullptr;
}

}  // namespace kq
