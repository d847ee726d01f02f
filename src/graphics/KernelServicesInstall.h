// Lets the resource manager make pictures; called once at start-up.
#pragma once

namespace kq {

void InstallPicturesIntoKernel();

}  // namespace kq
