// GNU linker scripts that stand where a shared library is expected (such as
// libc.so): the libraries their GROUP names.
#pragma once

#include <string>
#include <vector>

namespace kq {

// The names between the parentheses after the first "GROUP" (to the end of
// the text when unclosed), split at blanks, in order. No name is empty: an
// empty name would make dlopen give the main program.
std::vector<std::string> LinkerScriptGroup(const std::string& script);

}  // namespace kq
