// The movie player over a GStreamer "playbin" pipeline: video into the X
// window of the movie pane's drawing area, pause and resume by remembering
// the position, and the end of the movie raised as the control's Stop event.
#pragma once

#include <cstdint>

#include "media/GStreamerLibrary.h"
#include "media/MediaPlayer.h"

namespace kq {

class RuntimeMedia;

class GStreamerMediaPlayer final : public MediaPlayer {
 public:
  // The pane's drawing area is realised: its X window id is read here, on
  // the main thread, for the streaming thread that asks for it.
  GStreamerMediaPlayer(MediaPlayerDelegate* delegate, RuntimeMedia* pane);
  ~GStreamerMediaPlayer() override;

  double Duration() override;
  double Position() override;
  int32_t Volume() override;
  bool DrawInto(Graphics*, int32_t, int32_t) override { return false; }
  bool Open(RuntimeObjectHeader* movie, bool autoPlay) override;
  void Stop() override;
  void Play() override;
  void SetController(int32_t) override {}
  void SetPosition(double seconds) override;
  void SetVolume(int32_t volume) override;
  void Close() override;

  // Called on a streaming thread: hands the window over when asked.
  int32_t SyncMessage(GstMessage* message);
  // Called from the main loop.
  void BusMessage(GstMessage* message);

 private:
  void BuildPipeline();
  int32_t CurrentState();
  void SeekTo(int64_t nanoseconds);

  GstElement* mAudioSink = nullptr;
  GstElement* mVideoSink = nullptr;
  GstElement* mPipeline = nullptr;
  MediaPlayerDelegate* mDelegate;
  RuntimeMedia* mPane;
  unsigned long mWindowId;
  int64_t mRememberedPosition = 0;
};

}  // namespace kq
