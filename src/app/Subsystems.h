// The subsystems that the kernel reaches at run time through its registration
// points.
#pragma once

namespace kq {

// Installs every subsystem into the kernel's registration points; main does
// it before anything else runs.
void InstallSubsystemsIntoKernel();

}  // namespace kq
