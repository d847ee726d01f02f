// Watches a xine sound stream to notice the end of the sound: replays it when
// looping, else closes the stream.
#pragma once

#include "kernel/application/BackgroundTask.h"
#include "media/XineSoundEngine.h"

namespace kq {

class XineSoundBackgroundTask final : public BackgroundTask {
 public:
  // The stream is the back end's until TakeOver.
  XineSoundBackgroundTask(XineStream* stream, bool looping);
  // Releases the objects taken over.
  ~XineSoundBackgroundTask() override;

  void Run() override;

  bool IsPlaying() const { return mPlaying; }
  // The sound's back end is gone: the task keeps its xine objects, releases
  // them at the end of the sound and deletes itself then.
  void TakeOver(const XineSoundEngine& objects);

 private:
  XineStream* mStream;
  XineSoundEngine mOwned;
  bool mLooping;
  bool mPlaying = true;
  bool mDeleteWhenFinished = false;
};

}  // namespace kq
