// Reading symbolic links, shared by the search for the executable and for
// shared libraries.
#pragma once

#include <string>

namespace kq {

// As the kernel's own limit: a cycle of links ends here.
constexpr int kMaxSymbolicLinkSteps = 40;

bool IsSymbolicLink(const std::string& path);

// The link's target; a relative target is taken from the link's own folder.
bool ReadLinkTarget(const std::string& link, std::string* target);

}  // namespace kq
