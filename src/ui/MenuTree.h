// Walks and look-ups over a menu tree: the children of a menu are MenuItem
// objects, each with a model of its own.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "ui/Menu.h"

namespace kq {

// Names of menu items compare without regard to letter case.
inline bool MenuNamesMatch(TULOstring a, TULOstring b) { return StringCompareNoCase(a, b) == 0; }

// The i-th child (0-based) with a reference for the caller; out of range
// raises OutOfBoundsException and answers nil.
RuntimeObjectHeader* MenuChildAt(Menu* menu, int32_t i);

// The first direct child whose Name, or else whose Text, equals name (letter
// case ignored), with a reference; nil when none.
RuntimeObjectHeader* MenuChildNamed(Menu* menu, TULOstring name);

// The first item below menu, depth-first in child order, whose Name equals
// name (letter case ignored) and whose Index is index; with a reference, or
// nil. kMenuNoIndex finds only items outside menu-item arrays.
RuntimeObjectHeader* MenuLookup(Menu* menu, TULOstring name, int32_t index);

// Calls callback for every item below root (not root itself), level by level;
// stops at the first callback that answers false.
using MenuItemCallback = bool (*)(RuntimeObjectHeader* item, void* data);
void MenuTreeIterate(Menu* root, MenuItemCallback callback, void* data);

// Calls callback for root and every item below it, each item before its children.
void MenuTreePreorder(RuntimeObjectHeader* root, void (*callback)(RuntimeObjectHeader* item));

}  // namespace kq
