// Watches a xine sound stream to notice the end of the sound: replays it when
// looping, else closes the stream and lets its port and stream go.
#pragma once

#include "kernel/application/BackgroundTask.h"
#include "media/XineSoundEngine.h"

namespace kq {

class XineSoundBackgroundTask final : public BackgroundTask {
 public:
  // Owns the port and the stream, which play already.
  XineSoundBackgroundTask(const XineSoundStream& objects, bool looping);
  // Releases the port and the stream when they are still held.
  ~XineSoundBackgroundTask() override;

  void Run() override;

  bool IsPlaying() const { return mPlaying; }
  // Nil once the sound has ended.
  XineStream* Stream() const { return mObjects.stream; }
  // The sound's back end is gone: the task deletes itself at the end of the
  // sound.
  void DeleteWhenFinished() { mDeleteWhenFinished = true; }

 private:
  XineSoundStream mObjects;
  bool mLooping;
  bool mPlaying = true;
  bool mDeleteWhenFinished = false;
};

}  // namespace kq
