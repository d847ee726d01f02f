// The subsystems that the kernel and the lower floors reach at run time through
// their registration points.
#pragma once

namespace kq {

// Installs every subsystem into the registration points below it; main does
// it before anything else runs.
void InstallSubsystemsIntoKernel();

}  // namespace kq
