#include "media/XineSoundBackgroundTask.h"

#include <cstdio>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr int32_t kLoopingPeriodTicks = 100;
constexpr int32_t kPeriodTicks = 500;
// While the worker probes the output: a sound starts soon after it is known.
constexpr int32_t kWaitingPeriodTicks = 6;

}  // namespace

XineSoundBackgroundTask::XineSoundBackgroundTask(const std::string& path, bool looping, int32_t ampLevel)
    : BackgroundTask(looping ? kLoopingPeriodTicks : kPeriodTicks), mPath(path), mAmpLevel(ampLevel),
      mLooping(looping) {
  if (XineSoundOutputState() == XineSoundOutput::kUnknown) {
    mWaitingForOutput = true;
    SetPeriodTicks(kWaitingPeriodTicks);
    Start();
    return;
  }
  mPlaying = StartStream();
  if (!mPlaying) Stop();
}

XineSoundBackgroundTask::~XineSoundBackgroundTask() { XineReleaseSoundStream(mObjects); }

void XineSoundBackgroundTask::SetAmpLevel(int32_t level) {
  mAmpLevel = level;
  if (mObjects.stream) gXine.setParam(mObjects.stream, kXineParamAudioAmpLevel, level);
}

bool XineSoundBackgroundTask::StartStream() {
  if (!XineNewSoundStream(&mObjects)) return false;
  if (!mObjects.stream) {
    XineReleaseSoundStream(mObjects);
    ReportFailure(__FILE_NAME__, __LINE__, "nil != mStream", "Bad stream");
    return false;
  }
  // A new stream plays at xine's own level until the application sets one.
  if (mAmpLevel != kXineOwnAmpLevel) gXine.setParam(mObjects.stream, kXineParamAudioAmpLevel, mAmpLevel);
  if (!gXine.open(mObjects.stream, mPath.c_str())) {
    std::printf("xine_open returned an error %d for %s\n", gXine.getError(mObjects.stream), mPath.c_str());
    XineReleaseSoundStream(mObjects);
    return false;
  }
  gXine.play(mObjects.stream, 0, 0);
  return true;
}

void XineSoundBackgroundTask::Finish() {
  mPlaying = false;
  XineReleaseSoundStream(mObjects);
  if (mDeleteWhenFinished) {
    delete this;
  } else {
    Stop();
  }
}

// A sound that ended gives its port and stream back at once, so that the
// sounds that play later find room.
void XineSoundBackgroundTask::Run() {
  if (!mPlaying) return;
  if (mWaitingForOutput) {
    if (XineSoundOutputState() == XineSoundOutput::kUnknown) return;
    mWaitingForOutput = false;
    if (!StartStream()) return Finish();
    SetPeriodTicks(mLooping ? kLoopingPeriodTicks : kPeriodTicks);
    Start();
    return;
  }
  if (gXine.getStatus(mObjects.stream) != kXineStatusStopped) return;
  if (mLooping) {
    gXine.play(mObjects.stream, 0, 0);
    return;
  }
  Finish();
}

}  // namespace kq
