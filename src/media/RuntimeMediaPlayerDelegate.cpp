/*
 * Passes a media player's play and stop notices on to the handler that the control has for the
 * matching event; without such a handler the notice is dropped.
 */
#include "media/RuntimeMediaPlayerDelegate.h"

#include "kernel/objects/ObjectEvents.h"
#include "media/MoviePlayer.h"

namespace kq {
namespace {

void Fire(RuntimeObjectHeader* control, MoviePlayerEvent event) {
  using Handler = void (*)(RuntimeObjectHeader*);
  if (auto handler = reinterpret_cast<Handler>(ObjectEventHandler(control, MoviePlayerEventHook(event)))) {
    handler(control);
  }
}

}  // namespace

void RuntimeMediaPlayerDelegate::FirePlay() { Fire(mControl, MoviePlayerEvent::kPlay); }

void RuntimeMediaPlayerDelegate::FireStop() { Fire(mControl, MoviePlayerEvent::kStop); }

}  // namespace kq
