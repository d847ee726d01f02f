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
  if (!XineLoadLibrary()) {
    std::puts("Cannot find libxine");
    return;
  }
  mXine = XineNewSoundEngine();
  if (!mXine.stream) ReportFailure(__FILE_NAME__, __LINE__, "nil != mStream", "Bad stream");
}

SoundImpXine::~SoundImpXine() {
  if (mTask && mTask->IsPlaying()) {
    mTask->TakeOver(mXine);
    return;
  }
  delete mTask;
  XineReleaseSoundEngine(mXine);
}

SoundImp* SoundImpXine::Clone() {
  auto* clone = new SoundImpXine;
  clone->SetSource(CloneOfSource(), SourceOffset());
  clone->mPan = mPan;
  clone->mVolume = mVolume;
  return clone;
}

// The stream stays open for the next Play.
void SoundImpXine::Stop() {
  if (mTask && mXine.stream) gXine.stop(mXine.stream);
  DeleteTask();
}

void SoundImpXine::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  if (mXine.stream) gXine.setParam(mXine.stream, kXineParamAudioAmpLevel, mVolume * kAmpLevelPerVolume);
}

void SoundImpXine::SetPan(int32_t pan) {
  mPan = ClampSoundPan(pan);
  OSSMixerWritePan(gMixer, mVolume, mPan);
}

void SoundImpXine::Start(bool looping) {
  if (!mXine.stream || !Source()) return;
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
  if (!gXine.open(mXine.stream, path.c_str())) {
    std::printf("xine_open returned an error %d for %s\n", gXine.getError(mXine.stream), path.c_str());
    return;
  }
  gXine.play(mXine.stream, 0, 0);
  mTask = new XineSoundBackgroundTask(mXine.stream, looping);
}

void SoundImpXine::DeleteTask() {
  delete mTask;
  mTask = nullptr;
}

}  // namespace kq
