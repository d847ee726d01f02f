// The movie player over xine-lib: the engine the sounds share and an audio
// port of their pool, both made by their worker thread, so that no window
// waits for xine to load its plugins or for an audio driver to answer (about
// 10 s without a sound output); video drawn into the X window of the movie
// pane through a display connection of its own; the first Play put off until
// the window can show video and the port is known, and xine's end of
// playback,
// reported on a xine thread, raised as the control's Stop event on the main
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "kernel/application/BackgroundTask.h"
#include "media/MediaPlayer.h"
#include "media/XineLibrary.h"
#include "media/XineSoundEngine.h"

namespace kq {

class RuntimeMedia;
class XineMediaPlayer;

// Calls the player's Play every 50 ticks until the window can show video and
// the worker has answered for the audio port.
class XineMediaBackgroundTask final : public BackgroundTask {
 public:
  explicit XineMediaBackgroundTask(XineMediaPlayer* player);
  void Run() override;

 private:
  XineMediaPlayer* mPlayer;
};

// Raises Stop on the main thread for an end of playback that a xine thread saw.
class XineMediaListenerTask final : public BackgroundTask {
 public:
  explicit XineMediaListenerTask(MediaPlayerDelegate* delegate);
  void Run() override;
  // Called on xine's listener thread.
  void SetPending() { mPending.store(true); }

 private:
  MediaPlayerDelegate* mDelegate;
  std::atomic<bool> mPending{false};
};

// What xine's X11 video drivers take; xine 1.2 reads two optional display
// lock callbacks after the six fields and locks the display itself when
// they are nil.
struct XineX11Visual {
  void* display;
  int32_t screen;
  unsigned long drawable;
  void* userData;
  void (*destinationSize)(void* userData, int32_t videoWidth, int32_t videoHeight, double videoPixelAspect,
                          int32_t* width, int32_t* height, double* pixelAspect);
  void (*frameOutput)(void* userData, int32_t videoWidth, int32_t videoHeight, double videoPixelAspect, int32_t* x,
                      int32_t* y, int32_t* width, int32_t* height, double* pixelAspect, int32_t* windowX,
                      int32_t* windowY);
  void (*lockDisplay)(void* userData);
  void (*unlockDisplay)(void* userData);
};

class XineMediaPlayer final : public MediaPlayer {
 public:
  // Without xine, says "Cannot find libxine"; Open still records the movie.
  // Else asks the worker for the audio port at once.
  XineMediaPlayer(MediaPlayerDelegate* delegate, RuntimeMedia* pane);
  ~XineMediaPlayer() override;

  int32_t Volume() override;
  bool DrawInto(Graphics*, int32_t, int32_t) override { return false; }
  bool Open(RuntimeObjectHeader* movie, bool autoPlay) override;
  void Stop() override;
  void Play() override;
  void SetController(int32_t) override {}
  void SetVolume(int32_t volume) override;
  void Close() override;

 private:
  // False, with the retry task started, while the window cannot show video
  // or the audio port is not known yet.
  bool ReadyForVideo();
  void OpenVideo();
  void ListenTo(XineStream* stream);
  void ReplaceStream();

  bool mXineBound = false;
  // The shared engine, once the worker has made it; not the player's.
  XineEngine* mEngine = nullptr;
  std::shared_ptr<XineAudioPortRequest> mAudioRequest;
  // The request's answer; nil plays the movie without sound.
  XineAudioPort* mAudioPort = nullptr;
  XineVideoPort* mVideoPort = nullptr;
  XineStream* mStream = nullptr;
  XineEventQueue* mEventQueue = nullptr;
  XineMediaBackgroundTask* mRetryTask = nullptr;
  XineMediaListenerTask* mListenerTask = nullptr;
  MediaPlayerDelegate* mDelegate;
  RuntimeMedia* mPane;
  std::string mMRL;
  bool mHasMRL = false;
  bool mMRLIsFile = false;
  XineX11Visual mVisual = {};
};

}  // namespace kq
