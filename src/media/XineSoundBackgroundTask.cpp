#include "media/XineSoundBackgroundTask.h"

#include <cstdio>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

// While the worker opens the file and while the sound plays: a sound that
// could not start, or that ended, is known within a few hundredths of a
// second, and a looping one starts again as soon. The task runs
// only while its sound plays.
constexpr int32_t kWatchPeriodTicks = 3;

}  // namespace

XineSoundBackgroundTask::XineSoundBackgroundTask(const std::string& path, bool looping, int32_t ampLevel)
    : BackgroundTask(kWatchPeriodTicks), mStart(XineStartSound(path, ampLevel)), mLooping(looping) {
  if (mStart) return;
  mPlaying = false;
  Stop();
}

XineSoundBackgroundTask::~XineSoundBackgroundTask() { XineReleaseSound(mStart); }

void XineSoundBackgroundTask::SetAmpLevel(int32_t level) {
  if (mStart) XineApplySoundLevel(mStart, level);
}

void XineSoundBackgroundTask::Started() {
  mOpening = false;
  if (mStart->state.load() != XineSoundStartState::kFailed) return;
  if (mStart->noStream) ReportFailure(__FILE_NAME__, __LINE__, "nil != mStream", "Bad stream");
  if (mStart->openError != kXineNoErrorToReport) {
    std::printf("xine_open returned an error %d for %s\n", mStart->openError, mStart->path.c_str());
  }
  Finish();
}

void XineSoundBackgroundTask::Finish() {
  mPlaying = false;
  XineReleaseSound(mStart);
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
  if (mOpening) {
    if (mStart->state.load() != XineSoundStartState::kOpening) Started();
    return;
  }
  if (mStart->replayPending.load() || gXine.getStatus(mStart->playing) != kXineStatusStopped) return;
  if (mLooping) return XineReplaySound(mStart);
  Finish();
}

}  // namespace kq
