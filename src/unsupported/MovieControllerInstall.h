// Lets movie players ask the QuickTime layer and give MovieController the
// OLEObject class, as on other systems; called once at start-up, before the
// player's class is built.
#pragma once

namespace kq {

void InstallMovieControllerIntoMedia();

}  // namespace kq
