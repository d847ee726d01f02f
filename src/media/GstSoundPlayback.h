// One playing of a GStreamer sound pipeline: it watches the pipeline's bus for
// the end of the stream, to replay when looping, and owns the pipeline from
// its start on.
#pragma once

#include <cstdint>

#include "media/GStreamerLibrary.h"

namespace kq {

class GstSoundPlayback {
 public:
  // Takes the pipeline's reference and sets it playing.
  GstSoundPlayback(GstElement* pipeline, bool looping);
  // Disconnects from the bus and releases the pipeline.
  ~GstSoundPlayback();
  GstSoundPlayback(const GstSoundPlayback&) = delete;
  GstSoundPlayback& operator=(const GstSoundPlayback&) = delete;

  // Waits for a state change in progress; playing is above READY.
  bool IsPlaying();
  // A playback whose sound is gone deletes itself at the end of its stream.
  void DeleteWhenFinished() { mDeleteWhenFinished = true; }
  void EndOfStream();

 private:
  bool mLooping;
  bool mDeleteWhenFinished = false;
  GstBus* mBus;
  GstElement* mElement;
  unsigned long mHandler = 0;
};

}  // namespace kq
