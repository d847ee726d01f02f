// What another program drops, read without GTK: a text/uri-list names local
// files, text comes in UTF-8 or Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The local files that a text/uri-list names, in order. Lines end with CR LF
// or LF; empty lines, "#" comments, URIs of other schemes or hosts and URIs
// whose escapes are bad or decode to a NUL are skipped.
std::vector<std::string> DropLocalPaths(const char* data, size_t length);

// Dropped text: UTF-8 when the bytes are valid UTF-8, else Latin-1.
TULOstring DropTextFromBytes(const char* data, size_t length);
TULOstring DropLatin1Text(const char* data, size_t length);

}  // namespace kq
