// Starts a sound on xine and watches its stream to notice the end of the
// sound: has it replayed when looping, else lets its port and stream go. The
// worker opens the file; until it has, the sound plays as far as the
// application can tell, and a sound that could not start ends silent at the
// task's next run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kernel/application/BackgroundTask.h"
#include "media/XineSoundEngine.h"

namespace kq {

class XineSoundBackgroundTask final : public BackgroundTask {
 public:
  // Asks the worker to start the file, whose header has passed the check;
  // IsPlaying is false at once when it cannot be asked to (no output, or
  // every stream taken).
  XineSoundBackgroundTask(const std::string& path, bool looping, int32_t ampLevel);
  // Releases the port and the stream when they are still held.
  ~XineSoundBackgroundTask() override;

  void Run() override;

  bool IsPlaying() const { return mPlaying; }
  // Applies to the playing stream, or when the sound starts.
  void SetAmpLevel(int32_t level);
  // The sound's back end is gone: the task deletes itself at the end of the
  // sound.
  void DeleteWhenFinished() { mDeleteWhenFinished = true; }

 private:
  // The worker's start is known: watches the sound, or ends it, saying why.
  void Started();
  void Finish();

  std::shared_ptr<XineSoundStart> mStart;
  bool mLooping;
  bool mOpening = true;
  bool mPlaying = true;
  bool mDeleteWhenFinished = false;
};

}  // namespace kq
