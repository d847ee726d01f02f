// Menu shortcuts pressed in a window: the first enabled item of the window's
// menu bar whose shortcut matches is dispatched.
#include "ui/MenuDispatch.h"
#include "ui/MenuServices.h"
#include "ui/MenuShortcuts.h"
#include "ui/Window.h"
#include "ui/XMenuGTK.h"
#include "ui/XMenuGTKShortcuts.h"

namespace kq {
namespace {

bool Matches(const ShortcutEntry& entry, TULOstring keyName, uint32_t modifiers, Window* window) {
  return entry.modifiers == modifiers && StringCompareNoCase(entry.keyName, keyName) == 0 &&
         entry.item->Root()->GetWindow() == window;
}

// The window's menus are brought up to date at the first match that has
// modifiers; since that may change any menu, the walk then starts again.
XMenuGTK* EnabledMatch(Window* window, TULOstring keyName, uint32_t modifiers, bool refreshed) {
  const SimpleVector<ShortcutEntry>& table = ShortcutTable();
  for (uint32_t i = 0; i < table.Count(); ++i) {
    if (!Matches(table[i], keyName, modifiers, window)) continue;
    if (!refreshed && modifiers) {
      RuntimeUpdateMenus(window->IsDialogFrame(), window, nullptr);
      return EnabledMatch(window, keyName, modifiers, true);
    }
    if (table[i].item->mEnabled) return table[i].item;
  }
  return nullptr;
}

}  // namespace

bool XMenuMatchShortcut(Window* window, TULOstring keyName, uint16_t modifiers) {
  if (!window || !ShortcutTable().Count()) return false;
  XMenuGTK* item = EnabledMatch(window, keyName, ShortcutModifiersOfWord(modifiers), false);
  if (!item) return false;
  RuntimeObjectHeader* object = item->Root()->FindItemOf(item);
  if (!object) return false;
  const bool handled = MenuItemDispatchToWindow(object, 0, window);
  RuntimeUnlockObject(object);
  return handled;
}

}  // namespace kq
