/*
 * Reads a shortcut text into a key name, a GDK key symbol and modifier bits, and keeps the
 * process-wide table of items with their shortcuts. The key name and the key symbol both come from
 * KeyPart, so they agree on which part of the text is the key; the modifiers are searched for in
 * the whole text. "Shift+Ctrl+Return" thus gives "Enter", GDK_Return and 1 | 4 = 5. A table entry
 * owns its key name, and an item being relabelled must be removed before it is added again, since
 * adding does not look for an earlier entry.
 */
#include "ui/XMenuGTKShortcuts.h"

#include <gdk/gdkkeysyms.h>
#include <glib.h>

#include <cstdlib>
#include <string>

#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

// Built from the counted length, so a zero byte inside the text does not cut it short; the
// converted string is released once copied.
std::string Utf8Text(TULOstring text) {
  TULOstring utf8 = StringToUTF8(text);
  std::string bytes(StringCStringConst(&utf8), StringLength(utf8));
  StringRelease(utf8);
  return bytes;
}

bool SameText(const std::string& a, const char* b) { return g_ascii_strcasecmp(a.c_str(), b) == 0; }

std::string Lowered(std::string text) {
  for (char& c : text) c = g_ascii_tolower(c);
  return text;
}

bool Contains(const std::string& lowered, const char* word) { return lowered.find(Lowered(word)) != std::string::npos; }

struct KeySpelling {
  const char* spelling;
  const char* keyName;
};

// Spellings are compared without regard to ASCII case. The entries that map a name to itself bring
// its case to one form: "left arrow" becomes "Left Arrow".
const KeySpelling kKeySpellings[] = {
    {"Insert", "Ins"},
    {"Backspace", "Bksp"},
    {"Bsp", "Bksp"},
    {"Delete", "Del"},
    {"Return", "Enter"},
    {"Escape", "Esc"},
    {"Left", "Left Arrow"},
    {"Left Arrow", "Left Arrow"},
    {"LeftArrow", "Left Arrow"},
    {"Right", "Right Arrow"},
    {"Right Arrow", "Right Arrow"},
    {"RightArrow", "Right Arrow"},
    {"Up", "Up Arrow"},
    {"Up Arrow", "Up Arrow"},
    {"UpArrow", "Up Arrow"},
    {"Down", "Down Arrow"},
    {"Down Arrow", "Down Arrow"},
    {"DownArrow", "Down Arrow"},
    {"PgUp", "Page Up"},
    {"Pg Up", "Page Up"},
    {"PageUp", "Page Up"},
    {"PgDn", "Page Down"},
    {"Pg Dn", "Page Down"},
    {"PageDown", "Page Down"},
    {"PageDn", "Page Down"},
};

struct NamedKey {
  const char* keyName;
  uint32_t keyval;
};

// Each key name that kKeySpellings yields needs an entry here, or KeyvalOfName falls back on its
// first character.
const NamedKey kNamedKeys[] = {
    {"Ins", GDK_Insert},       {"Bksp", GDK_BackSpace},   {"Del", GDK_Delete},        {"Enter", GDK_Return},
    {"Esc", GDK_Escape},       {"Left Arrow", GDK_Left},  {"Right Arrow", GDK_Right}, {"Up Arrow", GDK_Up},
    {"Down Arrow", GDK_Down},  {"Page Up", GDK_Page_Up},  {"Page Down", GDK_Page_Down},
};

// The first and the last character never separate: "Ctrl+-" names the key "-".
std::string KeyPart(const std::string& text) {
  std::string::size_type separator = std::string::npos;
  for (std::string::size_type i = 1; i + 1 < text.size(); ++i) {
    // The last separator wins: in "Ctrl+-" the '+' at index 4 is taken and the '-' at index 5 is
    // never tested.
    if (text[i] == '-' || text[i] == '+') separator = i;
  }
  if (separator == std::string::npos) return text;
  const std::string part = text.substr(separator + 1);
  for (const KeySpelling& spelling : kKeySpellings) {
    if (SameText(part, spelling.spelling)) return spelling.keyName;
  }
  return part;
}

uint32_t KeyvalOfName(const std::string& keyName) {
  if (keyName.empty()) return 0;
  const auto firstCode = static_cast<uint32_t>(static_cast<uint8_t>(keyName[0]));
  // Must precede the test for 'F', so that a lone "F" is the letter, 70, and no function key.
  if (keyName.size() == 1) return firstCode;
  for (const NamedKey& key : kNamedKeys) {
    if (SameText(keyName, key.keyName)) return key.keyval;
  }
  // The number counts from GDK_F1: "F5" gives GDK_F1 - 1 + 5, which is GDK_F5.
  if (keyName[0] == 'F') return GDK_F1 - 1 + static_cast<uint32_t>(std::atoi(keyName.c_str() + 1));
  return firstCode;
}

}  // namespace

TULOstring ShortcutKeyName(TULOstring text) {
  const std::string keyName = KeyPart(Utf8Text(text));
  return StringFromBytes(keyName.data(), static_cast<uint32_t>(keyName.size()), kEncodingUTF8);
}

uint32_t ShortcutKeyval(TULOstring text) { return KeyvalOfName(KeyPart(Utf8Text(text))); }

uint32_t ShortcutModifiers(TULOstring text) {
  const std::string lowered = Lowered(Utf8Text(text));
  if (lowered.empty()) return 0;
  uint32_t bits = 0;
  if (lowered.size() == 1 || Contains(lowered, "ctrl") || Contains(lowered, "control") || Contains(lowered, "cmd") ||
      Contains(lowered, "command") || Contains(lowered, "MenuModifier")) {
    bits |= kShortcutControl;
  }
  // This word contains both "alt" and "menumodifier", so it sets Control above and Shift here and
  // must be kept from setting Alt: "AlternateMenuModifier+K" gives 4 | 1 = 5.
  const bool alternate = Contains(lowered, "AlternateMenuModifier");
  if (Contains(lowered, "shift") || Contains(lowered, "shft") || alternate) bits |= kShortcutShift;
  if (Contains(lowered, "option") || (Contains(lowered, "alt") && !alternate)) bits |= kShortcutAlt;
  return bits;
}

// Translates the bits so that they compare directly with an entry's modifiers: 0x1200 gives 4 | 1
// = 5. Other bits of the word are dropped.
uint32_t ShortcutModifiersOfWord(uint16_t modifierWord) {
  uint32_t bits = 0;
  if (modifierWord & 0x800) bits |= kShortcutAlt;
  if (modifierWord & 0x200) bits |= kShortcutShift;
  if (modifierWord & 0x1000) bits |= kShortcutControl;
  return bits;
}

// Never destroyed: menu items still alive at exit keep their entries, and one
// taken out while the process ends must not meet a freed table.
SimpleVector<ShortcutEntry>& ShortcutTable() {
  static SimpleVector<ShortcutEntry>* table = new SimpleVector<ShortcutEntry>;
  return *table;
}

void ShortcutTableAdd(XMenuGTK* item, TULOstring commandKey) {
  const ShortcutEntry entry{item, ShortcutKeyName(commandKey), ShortcutModifiers(commandKey)};
  // The entry takes over the new key name; when it cannot be appended, nobody else would release
  // the string.
  if (!ShortcutTable().Append(entry)) StringRelease(entry.keyName);
}

void ShortcutTableRemove(XMenuGTK* item) {
  SimpleVector<ShortcutEntry>& table = ShortcutTable();
  // Runs backwards, so that removing an entry does not shift an unvisited one past the index. All
  // entries of the item go.
  for (uint32_t i = table.Count(); i-- > 0;) {
    if (table[i].item != item) continue;
    StringRelease(table[i].keyName);
    table.RemoveAt(i);
  }
}

}  // namespace kq
