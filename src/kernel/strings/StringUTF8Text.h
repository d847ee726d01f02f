// Strings to and from the UTF-8 text that the C++ side and the system take.
#pragma once

#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The string's text converted to UTF-8; nil gives "".
std::string StringUTF8Text(TULOstring s);

// A new UTF-8 string (one reference, the caller's); nil for "".
TULOstring StringFromUTF8Text(const std::string& text);

}  // namespace kq
