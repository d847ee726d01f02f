// Lets the resource manager open the databases that the application carries;
// called once at start-up.
#pragma once

namespace kq {

void InstallDatabasesIntoKernel();

}  // namespace kq
