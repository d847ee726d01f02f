// Small exports that reach the clipboard without a Clipboard object of the
// caller's own.
#pragma once

#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
bool ClipboardTextAvailableNow();
// With normalise set, line ends become "\n" first.
void ClipboardSetTextNormalised(TULOstring text, bool normalise);

}  // namespace kq
