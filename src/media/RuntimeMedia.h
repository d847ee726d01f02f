// The MoviePlayer control's pane: a drawing area whose X window the media
// player paints the movie into. The player is made on first use and lives as
// long as the pane.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "media/MediaPlayer.h"
#include "ui/Pane.h"

namespace kq {

class RuntimeMediaPlayerDelegate;

class RuntimeMedia final : public SubPane {
 public:
  // Realises the drawing area at once (the players need its X window) and
  // loads the control's movie.
  RuntimeMedia(RuntimeObjectHeader* control, SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~RuntimeMedia() override;

  // Makes the player on first use, then opens the control's Movie in it.
  void LoadMovie();
  MediaPlayer* Player() const { return mPlayer; }
  GtkWidget* Widget() const { return mWidget; }

  void Draw(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  bool AcceptsFocus() override { return IsVisible(); }
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  void BroadcastState(int32_t code) override;
  bool AdjustCursor(int32_t x, int32_t y) override;
  void Refresh(bool erase) override;
  void DrawInto(Graphics* graphics) override;
  void DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) override;

 private:
  void CreatePlayer();

  bool mShown;
  RuntimeObjectHeader* mControl;  // not held: the control owns the pane
  RuntimeMediaPlayerDelegate* mMediaDelegate = nullptr;
  MediaPlayer* mPlayer = nullptr;
};

}  // namespace kq
