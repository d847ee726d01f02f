// What stands behind a movie player on other systems: the QuickTime movie
// that plays it, which is asked first, and the OLE object of its controller.
// Neither exists here; the floor of inert classes installs its stand-ins at
// start-up, and until then the player asks nothing and MovieController has no
// class.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct MovieControllerOperations {
  // The QuickTime movie that plays the player's movie, or nil.
  void* (*findQuickTimeMovie)(void* player);
  void (*releaseQuickTimeMovie)(void* pane);
  // The class of the MovieController property.
  ObjectDefinition* (*controllerClass)();
};

extern RegistrationPoint<MovieControllerOperations> gMovieController;

}  // namespace kq
