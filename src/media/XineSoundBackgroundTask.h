// Starts a sound on xine and watches its stream to notice the end of the
// sound: replays it when looping, else lets its port and stream go. A sound
// played before the worker has found the output waits for it here, playing
// as far as the application can tell, and starts (or ends silent) when it is
// known.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/application/BackgroundTask.h"
#include "media/XineSoundEngine.h"

namespace kq {

// The amplification level of a stream left at xine's own.
constexpr int32_t kXineOwnAmpLevel = -1;

class XineSoundBackgroundTask final : public BackgroundTask {
 public:
  // Starts the file, whose header has passed the check, at once when the
  // output is present; IsPlaying is false when it could not start.
  XineSoundBackgroundTask(const std::string& path, bool looping, int32_t ampLevel);
  // Releases the port and the stream when they are still held.
  ~XineSoundBackgroundTask() override;

  void Run() override;

  bool IsPlaying() const { return mPlaying; }
  // Nil before the sound starts and once it has ended.
  XineStream* Stream() const { return mObjects.stream; }
  // Applies at once to a playing stream, else when the sound starts.
  void SetAmpLevel(int32_t level);
  // The sound's back end is gone: the task deletes itself at the end of the
  // sound.
  void DeleteWhenFinished() { mDeleteWhenFinished = true; }

 private:
  // Opens and plays the file on a new stream; false when it does not play.
  bool StartStream();
  void Finish();

  std::string mPath;
  XineSoundStream mObjects;
  int32_t mAmpLevel;
  bool mLooping;
  bool mWaitingForOutput = false;
  bool mPlaying = true;
  bool mDeleteWhenFinished = false;
};

}  // namespace kq
