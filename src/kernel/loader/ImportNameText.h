// Names in the imports block are texts: the names of functions and
// libraries, which messages show. A name that is not text is damage.
#pragma once

#include <string>
#include <string_view>

namespace kq {

// A name as a C text: up to its first NUL.
inline std::string_view ImportNameText(std::string_view name) { return name.substr(0, name.find('\0')); }

// Well-formed UTF-8 without control characters.
bool ImportNameIsText(std::string_view name);

// The name as a message may show it: printable ASCII as it is, a backslash
// doubled, every other byte as \xNN.
std::string ImportNameEscaped(std::string_view name);

}  // namespace kq
