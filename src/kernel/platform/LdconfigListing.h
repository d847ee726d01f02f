// The dynamic loader's cache as "/sbin/ldconfig -p" lists it: one library a
// line, "<tab>libname.so.N (tags) => /path".
#pragma once

#include <string>
#include <vector>

namespace kq {

// The paths of the listed libraries whose file name is the given name, alone
// or followed by ".so" and version numbers, in listing order. Entries for other
// architectures (x86-64, x32, 64bit) are left out: this process is i386.
std::vector<std::string> LdconfigLibraryPaths(const std::string& listing, const std::string& name);

// The listing of this machine, read once per process.
const std::string& LdconfigListing();

}  // namespace kq
