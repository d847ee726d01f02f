// The MoviePlayer control: a rectangle in a window that shows a Movie through
// the media player that the platform offers, and the actions that bindings
// use to start and stop it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/StringRecord.h"
#include "ui/ControlObject.h"

namespace kq {

// The control part comes first, so a pointer to the object's runtime header can be read as a
// pointer to this struct.
struct MoviePlayerObject {
  ControlObject control;
  // Any value is stored, but only 0 to 2 are passed on to the media player.
  int32_t controller;
  int32_t playerType;  // stored, no effect
  // When nonzero, RuntimeMedia::Refresh invalidates one pixel more on each side.
  uint8_t border;
  uint8_t hasStep;     // stored, no effect
  uint8_t speaker;     // stored, no effect
  uint8_t autoResize;  // stored, no effect
  uint8_t looping;     // stored, no effect
  uint8_t palindrome;  // stored, no effect
  // LoadMovie passes it to the player's Open together with the movie.
  uint8_t autoPlay;
  // The seven flags fill bytes 132 to 138; this one brings movie to the 4-byte boundary at 140.
  uint8_t pad139;
  RuntimeObjectHeader* movie;  // held
  uint32_t reserved;
};
// The layout needs 4-byte pointers: movie at 140 and reserved at 144 end at 148. With 8-byte
// pointers the build stops here.
static_assert(sizeof(MoviePlayerObject) == 148 && offsetof(MoviePlayerObject, controller) == 124 &&
                  offsetof(MoviePlayerObject, playerType) == 128 && offsetof(MoviePlayerObject, border) == 132 &&
                  offsetof(MoviePlayerObject, autoPlay) == 138 && offsetof(MoviePlayerObject, movie) == 140,
              "MoviePlayer instance");

// The cast is unchecked, so control must be nil or a MoviePlayer instance.
inline MoviePlayerObject* AsMoviePlayer(RuntimeObjectHeader* control) {
  return reinterpret_cast<MoviePlayerObject*>(control);
}

// The values index gMoviePlayerEvents, so both must keep the same order: kStop is 1 and finds the
// entry "Stop".
enum class MoviePlayerEvent : int32_t { kPlay = 0, kStop = 1, kControllerSizeChanged = 2 };

// Counting starts at 1, so an action whose kind is still 0 performs nothing.
enum MoviePlayerActionKind : int32_t { kMoviePlayerActionPlay = 1, kMoviePlayerActionStop = 2 };

// One Play or Stop that a binding can trigger: mediaGetBoundPart makes it and
// mediaActionPerformAction runs it.
struct MoviePlayerActionObject {
  RuntimeObjectHeader header;
  // Locked when the action is made and unlocked by its destructor, so the control stays for as
  // long as the action may be performed.
  RuntimeObjectHeader* player;  // held
  int32_t kind;
};
static_assert(sizeof(MoviePlayerActionObject) == 32 && offsetof(MoviePlayerActionObject, player) == 24 &&
                  offsetof(MoviePlayerActionObject, kind) == 28,
              "MoviePlayerAction instance");

ObjectDefinition* MoviePlayerClassDefinition();
ObjectDefinition* MoviePlayerActionClassDefinition();
// The event is used as a table index without a range check, so pass only the three named values.
const ObjectHook* MoviePlayerEventHook(MoviePlayerEvent event);

// Exported.
void MediaCreatePane(RuntimeObjectHeader* control);
void RuntimeMediaDestructor(RuntimeObjectHeader* control);
void MediaControllerSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value);
void mediaControllerLoopingSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value);
void mediaControllerPalindromeSetter(RuntimeObjectHeader* control, uint32_t offset, int32_t value);
void mediaMovieSetter(RuntimeObjectHeader* control, uint32_t offset, RuntimeObjectHeader* movie);
int32_t mediaControllerWidthGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
int32_t mediaControllerHeightGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
int32_t mediaMovieControllerGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
RuntimeObjectHeader* WMPMovieControllerGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
double MediaPositionGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
void MediaPositionSetter(RuntimeObjectHeader* control, int32_t parameter, double seconds);
int32_t MediaVolumeGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
void MediaVolumeSetter(RuntimeObjectHeader* control, int32_t parameter, int32_t volume);
double MediaDurationGetter(RuntimeObjectHeader* control, int32_t parameter = 0);
void RuntimeMediaPlay(RuntimeObjectHeader* control);
void RuntimeMediaStop(RuntimeObjectHeader* control);
RuntimeObjectHeader* mediaGetBoundPart(RuntimeObjectHeader* control, TULOstring name);
void mediaActionDestructor(RuntimeObjectHeader* action);
void mediaActionPerformAction(RuntimeObjectHeader* action);

}  // namespace kq
