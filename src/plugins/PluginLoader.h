// Loading the plug-in libraries that the application carries, once, as the
// last step of registering the class library.
#pragma once

namespace kq {

// Loads every library of the resources in order, then builds the classes they
// registered. The first library that cannot be loaded ends the process with
// status 1, after a report and after closing the libraries loaded before it.
void PluginLoadAll();

}  // namespace kq
