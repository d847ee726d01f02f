// The window's key routing offers every key to the menu shortcuts before the
// focus pane sees it.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

class Window;

// keyName: "F1" ... "F35", "Ins", "Del", "Bksp", "Enter", "Left Arrow",
// "Right Arrow", "Up Arrow", "Down Arrow", "Page Up", "Page Down", or the
// key's one character. True when a menu item took the key (and was dispatched).
bool XMenuMatchShortcut(Window* window, TULOstring keyName, uint16_t modifiers);

}  // namespace kq
