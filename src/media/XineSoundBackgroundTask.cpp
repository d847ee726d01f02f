#include "media/XineSoundBackgroundTask.h"

namespace kq {
namespace {

constexpr int32_t kLoopingPeriodTicks = 100;
constexpr int32_t kPeriodTicks = 500;

}  // namespace

XineSoundBackgroundTask::XineSoundBackgroundTask(XineStream* stream, bool looping)
    : BackgroundTask(looping ? kLoopingPeriodTicks : kPeriodTicks), mStream(stream), mLooping(looping) {}

XineSoundBackgroundTask::~XineSoundBackgroundTask() { XineReleaseSoundEngine(mOwned); }

void XineSoundBackgroundTask::TakeOver(const XineSoundEngine& objects) {
  mOwned = objects;
  mDeleteWhenFinished = true;
}

void XineSoundBackgroundTask::Run() {
  if (!mPlaying || gXine.getStatus(mStream) != kXineStatusStopped) return;
  if (mLooping) {
    gXine.play(mStream, 0, 0);
    return;
  }
  mPlaying = false;
  gXine.close(mStream);
  if (mDeleteWhenFinished) {
    delete this;
  } else {
    Stop();
  }
}

}  // namespace kq
