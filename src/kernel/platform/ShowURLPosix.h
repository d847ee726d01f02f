// Opening URLs in the user's browser.
#pragma once

#include "kernel/strings/StringRecord.h"

namespace kq {

// Through an absolute $BROWSER, else GNOME's URL display, else the first known
// browser installed. The URL reaches the browser as an argument of its own; with
// encode set, bytes that cannot stand in a URL (spaces, controls, non-ASCII)
// are percent-encoded first.
void ShowURL(TULOstring url, bool encode);

// Exported: ShowURL with encoding.
void GlobalShowURL(StringRecord* url);

// The string in UTF-8 with a backslash before every byte found in characters.
TULOstring EscapeCharacters(TULOstring s, const char* characters);

}  // namespace kq
