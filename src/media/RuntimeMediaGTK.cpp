/*
 * Puts a GTK drawing area into the window as the control's pane and ties a media player to it. The
 * constructor realises the widget and then calls LoadMovie, which makes the player if there is
 * none and opens the control's movie in it. Draw is empty, while DrawInto asks the player for a
 * picture and paints a placeholder if it gives none.
 */
#include <gtk/gtk.h>

#include "graphics/Graphics.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "media/GStreamerLibrary.h"
#include "media/GStreamerMediaPlayer.h"
#include "media/MoviePlayer.h"
#include "media/RuntimeMedia.h"
#include "media/RuntimeMediaPlayerDelegate.h"
#include "media/XineMediaPlayer.h"
#include "ui/GTKHelpers.h"

namespace kq {
namespace {

constexpr RGBColor kPlaceholderColor = {0x2323, 0x2323, 0xFFFF};

bool IsControllerKnown(int32_t controller) { return controller >= 0 && controller <= 2; }

}  // namespace

RuntimeMedia::RuntimeMedia(RuntimeObjectHeader* control, SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : SubPane(parent, panelIndex, bounds), mShown(AsMoviePlayer(control)->control.visible), mControl(control) {
  mWidget = gtk_drawing_area_new();
  PanePutInWindow(this, true);
  gtk_widget_realize(mWidget);
  ControlObject& base = AsMoviePlayer(control)->control;
  // The control takes over the pane's bounds as they stand after the pane was put in its window.
  base.top = mBounds.top;
  base.left = mBounds.left;
  base.bottom = mBounds.bottom;
  base.right = mBounds.right;
  LoadMovie();
}

RuntimeMedia::~RuntimeMedia() {
  // The player goes first because it was given a pointer to the delegate.
  delete mPlayer;
  delete mMediaDelegate;
}

void RuntimeMedia::CreatePlayer() {
  mMediaDelegate = new RuntimeMediaPlayerDelegate(mControl);
  // GStreamer is preferred; Xine is used only when the GStreamer library cannot be bound.
  if (GstBindLibrary()) {
    mPlayer = new GStreamerMediaPlayer(mMediaDelegate, this);
  } else {
    mPlayer = new XineMediaPlayer(mMediaDelegate, this);
  }
  const int32_t controller = AsMoviePlayer(mControl)->controller;
  // A stored value outside 0 to 2 is passed over, and the player keeps its own setting.
  if (IsControllerKnown(controller)) mPlayer->SetController(controller);
}

void RuntimeMedia::LoadMovie() {
  if (!mPlayer) CreatePlayer();
  MoviePlayerObject* control = AsMoviePlayer(mControl);
  // Runs again for each movie set on the control, with the same player and the current autoPlay.
  mPlayer->Open(control->movie, control->autoPlay != 0);
}

void RuntimeMedia::Draw(Graphics*) {}

bool RuntimeMedia::MouseDown(int32_t, int32_t, uint16_t) {
  PaneTakeFocus(this);
  PaneSetFocus(this);
  return true;
}

bool RuntimeMedia::KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) {
  return SubPane::KeyDown(character, keyCode, modifiers) != 0;
}

void RuntimeMedia::BroadcastState(int32_t code) {
  if (code == kPaneStateShow || code == kPaneStateHide) {
    mShown = code == kPaneStateShow;
    Refresh(true);
  }
  SubPane::BroadcastState(code);
}

bool RuntimeMedia::AdjustCursor(int32_t, int32_t) { return true; }

void RuntimeMedia::Refresh(bool) {
  PaneSetFocus(this);
  Rect area = mBounds;
  if (AsMoviePlayer(mControl)->border) {
    // Bounds of 10, 10, 60, 110 grow to 9, 9, 61, 111. The sums are ints, hence the casts back to
    // 16 bits.
    area.top = static_cast<int16_t>(area.top - 1);
    area.left = static_cast<int16_t>(area.left - 1);
    area.bottom = static_cast<int16_t>(area.bottom + 1);
    area.right = static_cast<int16_t>(area.right + 1);
  }
  PaneInvalidateRect(this, area);
}

// Without a player that draws, a blue field framed in black stands for the movie.
void RuntimeMedia::DrawInto(Graphics* graphics) {
  if (!graphics) {
    ReportFailure(__FILE_NAME__, __LINE__, "context");
    return;
  }
  if (mPlayer && mPlayer->DrawInto(graphics, mBounds.left, mBounds.top)) return;
  // Kept so that the caller gets the graphics back with its own colour.
  const RGBColor previous = graphics->mForeColor;
  graphics->SetForeColor(kPlaceholderColor);
  graphics->FillRect(mBounds);
  graphics->SetForeColor(kBlackColor);
  graphics->FrameRect(mBounds);
  graphics->SetForeColor(previous);
}

void RuntimeMedia::DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) {
  // The player draws at the given position, not at the pane's bounds; if it draws nothing, the
  // base class takes over.
  if (mPlayer && mPlayer->DrawInto(graphics, x, y)) return;
  SubPane::DrawIntoAt(graphics, x, y);
}

}  // namespace kq
