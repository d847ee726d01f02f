// Finding the executable's own file, which carries the application.
#pragma once

#include <string>

namespace kq {

// What /proc/self/exe names; where that cannot be read,
// ExecutablePathFromArgument with the process's PATH.
std::string ExecutablePath(const char* argument0);

// Argument 0 when it contains a "/", else the first executable file of that
// name in the folders of searchPath (":"-separated; an empty entry is the
// current folder), else ""; symbolic links followed.
std::string ExecutablePathFromArgument(const char* argument0, const char* searchPath);

// Follows a chain of at most 40 symbolic links; a relative target counts from
// the link's folder. Stops at the first path that is not a readable link.
std::string FollowSymbolicLinks(std::string path);

}  // namespace kq
