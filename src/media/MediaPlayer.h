// The movie player control's back end and the way it reports back to the
// control. Both are called through their method tables, whose slots follow
// the order of the declarations below.
#pragma once

#include <cstdint>

#include "graphics/Graphics.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

class MediaPlayerDelegate {
 public:
  virtual void FirePlay() = 0;
  virtual void FireStop() = 0;

 protected:
  ~MediaPlayerDelegate() = default;
};

class MediaPlayer {
 public:
  MediaPlayer() = default;
  virtual ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Whole seconds.
  virtual double Duration();
  virtual double Position();
  virtual int32_t Volume();  // 0..256
  // True when the player drew; else the pane draws its placeholder.
  virtual bool DrawInto(Graphics* graphics, int32_t x, int32_t y) = 0;
  // A nil movie is refused.
  virtual bool Open(RuntimeObjectHeader* movie, bool autoPlay) = 0;
  virtual void Stop() = 0;
  virtual void Play() = 0;
  virtual void SetController(int32_t controller) = 0;  // 0, 1 or 2
  virtual void SetPosition(double seconds);
  virtual void SetVolume(int32_t volume);  // 0..256
  virtual void Close() = 0;
};

}  // namespace kq
