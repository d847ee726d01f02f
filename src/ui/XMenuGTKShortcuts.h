// Keyboard shortcuts of menu items: the CommandKey text (modifier words and a
// key name joined by "-" or "+", such as "Shift+Ctrl+Return") read as a GDK
// accelerator, and the process-wide table through which the window's key
// routing finds the item of a pressed shortcut.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class XMenuGTK;

// GDK modifier bits of a shortcut.
constexpr uint32_t kShortcutShift = 1;
constexpr uint32_t kShortcutControl = 4;
constexpr uint32_t kShortcutAlt = 8;

// The key part of a shortcut text, with the usual spellings of named keys
// brought to one ("Return" gives "Enter", "PgUp" gives "Page Up"). A new string.
TULOstring ShortcutKeyName(TULOstring text);
// The GDK key symbol of the key part; 0 when there is none.
uint32_t ShortcutKeyval(TULOstring text);
// The GDK modifier bits that the text names; a lone key means Control.
uint32_t ShortcutModifiers(TULOstring text);
// The GDK modifier bits of an event's modifier word.
uint32_t ShortcutModifiersOfWord(uint16_t modifierWord);

struct ShortcutEntry {
  XMenuGTK* item;
  TULOstring keyName;  // owned
  uint32_t modifiers;
};

// Entries in the order the items were labelled.
SimpleVector<ShortcutEntry>& ShortcutTable();
void ShortcutTableAdd(XMenuGTK* item, TULOstring commandKey);
void ShortcutTableRemove(XMenuGTK* item);

}  // namespace kq
