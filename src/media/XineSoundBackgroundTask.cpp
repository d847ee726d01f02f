#include "media/XineSoundBackgroundTask.h"

namespace kq {
namespace {

constexpr int32_t kLoopingPeriodTicks = 100;
constexpr int32_t kPeriodTicks = 500;

}  // namespace

XineSoundBackgroundTask::XineSoundBackgroundTask(const XineSoundStream& objects, bool looping)
    : BackgroundTask(looping ? kLoopingPeriodTicks : kPeriodTicks), mObjects(objects), mLooping(looping) {}

XineSoundBackgroundTask::~XineSoundBackgroundTask() { XineReleaseSoundStream(mObjects); }

// A sound that ended gives its port and stream back at once, so that the
// sounds that play later find room.
void XineSoundBackgroundTask::Run() {
  if (!mPlaying || gXine.getStatus(mObjects.stream) != kXineStatusStopped) return;
  if (mLooping) {
    gXine.play(mObjects.stream, 0, 0);
    return;
  }
  mPlaying = false;
  gXine.close(mObjects.stream);
  XineReleaseSoundStream(mObjects);
  if (mDeleteWhenFinished) {
    delete this;
  } else {
    Stop();
  }
}

}  // namespace kq
