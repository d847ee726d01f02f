// Raises the MoviePlayer control's events for its media player.
#pragma once

#include "kernel/objects/RuntimeObject.h"
#include "media/MediaPlayer.h"

namespace kq {

class RuntimeMediaPlayerDelegate final : public MediaPlayerDelegate {
 public:
  explicit RuntimeMediaPlayerDelegate(RuntimeObjectHeader* control) : mControl(control) {}

  void FirePlay() override;
  void FireStop() override;

 private:
  RuntimeObjectHeader* mControl;  // not held: the control outlives its pane
};

}  // namespace kq
