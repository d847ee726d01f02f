// Lets the resource manager make pictures and folder items open and save
// them; called once at start-up.
#pragma once

namespace kq {

void InstallPicturesIntoKernel();

}  // namespace kq
