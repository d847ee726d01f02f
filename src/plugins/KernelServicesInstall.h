// Lets class lookups by name find the classes that plug-ins registered;
// called once at start-up.
#pragma once

namespace kq {

void InstallPluginClassesIntoKernel();

}  // namespace kq
