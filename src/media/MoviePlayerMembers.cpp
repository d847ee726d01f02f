/*
 * Carries out the properties, methods and hooks of the movie player control. Playback calls go
 * from the control to its pane and on to the pane's media player; where either is lacking, getters
 * answer 0 and the other calls do nothing. MediaCreatePane makes the pane and so has to run before
 * playback can have an effect. Bound actions hold their control and end in the same play and stop
 * functions as its methods.
 */
#include "kernel/objects/FieldAccessors.h"
#include "kernel/strings/StringRecord.h"
#include "media/MovieControllerPoint.h"
#include "media/MoviePlayer.h"
#include "media/RuntimeMedia.h"

namespace kq {
namespace {

RuntimeMedia* PaneOf(RuntimeObjectHeader* control) {
  // The cast is unchecked: it relies on the pane being the RuntimeMedia that MediaCreatePane
  // stored.
  return control ? static_cast<RuntimeMedia*>(AsMoviePlayer(control)->control.pane) : nullptr;
}

MediaPlayer* PlayerOf(RuntimeObjectHeader* control) {
  RuntimeMedia* pane = PaneOf(control);
  return pane ? pane->Player() : nullptr;
}

bool NameIs(TULOstring name, const char* literal) {
  TULOstring expected = StringFromLiteral(literal);
  const bool same = StringCompareNoCase(name, expected) == 0;
  // The string made from the literal belongs to this function, so it is released once the
  // comparison is done.
  StringRelease(expected);
  return same;
}

RuntimeObjectHeader* NewAction(RuntimeObjectHeader* control, MoviePlayerActionKind kind) {
  RuntimeObjectHeader* action = ObjectDefinitionNewInstance(MoviePlayerActionClassDefinition());
  if (!action) return nullptr;
  // Taken only after the nil check, so a failed allocation leaves no lock behind.
  // mediaActionDestructor undoes it.
  RuntimeLockObject(control);
  reinterpret_cast<MoviePlayerActionObject*>(action)->player = control;
  reinterpret_cast<MoviePlayerActionObject*>(action)->kind = kind;
  return action;
}

}  // namespace

void MediaCreatePane(RuntimeObjectHeader* control) {
  if (!control) return;
  ControlObject& base = AsMoviePlayer(control)->control;
  // The constructor already opens the movie, but base.pane is set here only after it returns.
  // Until then PlayerOf cannot reach the new player by way of this assignment.
  auto* pane = new RuntimeMedia(control, base.windowPane, base.tabPanelIndex,
                                Rect{base.top, base.left, base.bottom, base.right});
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // A parent control may have no pane of its own, and then the new pane keeps the parent it was
  // constructed with.
  if (parent && reinterpret_cast<ControlObject*>(parent)->pane) {
    pane->SetParent(reinterpret_cast<ControlObject*>(parent)->pane);
  }
}

void RuntimeMediaDestructor(RuntimeObjectHeader* control) {
  if (!control) return;
  // Gives back the lock that mediaMovieSetter took.
  RuntimeUnlockObject(AsMoviePlayer(control)->movie);
  AsMoviePlayer(control)->movie = nullptr;
}

void MediaControllerSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value) {
  // Stored first and whatever the value, so a choice made before there is a player is kept for
  // CreatePlayer to apply. A value of 5 is stored but not sent to the player.
  intSetter(control, offset, value);
  MediaPlayer* player = PlayerOf(control);
  if (player && value >= 0 && value <= 2) player->SetController(value);
}

void mediaControllerLoopingSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value) {
  boolSetter(control, offset, value);
  // The result is dropped: the flag goes into the field, and the media player is not told.
  gMovieController->findQuickTimeMovie(control);
}

void mediaControllerPalindromeSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value) {
  boolSetter(control, offset, value);
  gMovieController->findQuickTimeMovie(control);
}

void mediaMovieSetter(RuntimeObjectHeader* control, uint32_t, RuntimeObjectHeader* movie) {
  if (!control) return;
  // Comes first, while the control still has its old movie. The pane passed on is nil when the
  // control has none.
  gMovieController->releaseQuickTimeMovie(PaneOf(control));
  // The new movie is locked before the old one is unlocked, so setting the same movie again cannot
  // drop its last reference in between.
  RuntimeLockObject(movie);
  RuntimeUnlockObject(AsMoviePlayer(control)->movie);
  AsMoviePlayer(control)->movie = movie;
  // Without a pane only the field changes; the pane's constructor loads the movie later.
  if (RuntimeMedia* pane = PaneOf(control)) pane->LoadMovie();
}

int32_t mediaControllerWidthGetter(RuntimeObjectHeader* control, int32_t) {
  gMovieController->findQuickTimeMovie(control);
  return 0;
}

int32_t mediaControllerHeightGetter(RuntimeObjectHeader* control, int32_t) {
  gMovieController->findQuickTimeMovie(control);
  return 0;
}

int32_t mediaMovieControllerGetter(RuntimeObjectHeader* control, int32_t) {
  gMovieController->findQuickTimeMovie(control);
  return 0;
}

RuntimeObjectHeader* WMPMovieControllerGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

double MediaPositionGetter(RuntimeObjectHeader* control, int32_t) {
  MediaPlayer* player = PlayerOf(control);
  return player ? player->Position() : 0.0;
}

void MediaPositionSetter(RuntimeObjectHeader* control, int32_t, double seconds) {
  if (MediaPlayer* player = PlayerOf(control)) player->SetPosition(seconds);
}

int32_t MediaVolumeGetter(RuntimeObjectHeader* control, int32_t) {
  MediaPlayer* player = PlayerOf(control);
  return player ? player->Volume() : 0;
}

void MediaVolumeSetter(RuntimeObjectHeader* control, int32_t, int32_t volume) {
  // The volume is passed on as given, with no limit applied here.
  if (MediaPlayer* player = PlayerOf(control)) player->SetVolume(volume);
}

double MediaDurationGetter(RuntimeObjectHeader* control, int32_t) {
  MediaPlayer* player = PlayerOf(control);
  return player ? player->Duration() : 0.0;
}

void RuntimeMediaPlay(RuntimeObjectHeader* control) {
  if (MediaPlayer* player = PlayerOf(control)) player->Play();
}

void RuntimeMediaStop(RuntimeObjectHeader* control) {
  if (MediaPlayer* player = PlayerOf(control)) player->Stop();
}

RuntimeObjectHeader* mediaGetBoundPart(RuntimeObjectHeader* control, TULOstring name) {
  if (!control) return nullptr;
  // Case does not matter, so "GETPLAYACTION" matches as well. A name that matches neither literal
  // gives nil.
  if (NameIs(name, "getPlayAction")) return NewAction(control, kMoviePlayerActionPlay);
  if (NameIs(name, "getStopAction")) return NewAction(control, kMoviePlayerActionStop);
  return nullptr;
}

void mediaActionDestructor(RuntimeObjectHeader* action) {
  if (!action) return;
  auto* self = reinterpret_cast<MoviePlayerActionObject*>(action);
  RuntimeUnlockObject(self->player);
  self->player = nullptr;
}

void mediaActionPerformAction(RuntimeObjectHeader* action) {
  if (!action) return;
  auto* self = reinterpret_cast<MoviePlayerActionObject*>(action);
  // Takes the same path as the control's own Play method, so it does nothing while there is no
  // player.
  if (self->kind == kMoviePlayerActionPlay) RuntimeMediaPlay(self->player);
  if (self->kind == kMoviePlayerActionStop) RuntimeMediaStop(self->player);
}

}  // namespace kq
