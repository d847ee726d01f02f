// Lets the resource manager make sounds and movies; called once at start-up.
#pragma once

namespace kq {

void InstallMediaIntoKernel();

}  // namespace kq
