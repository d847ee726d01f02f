/*
 * Answers queries about modifiers and keys from the shared key state, which is why the keyboard
 * argument goes unused. modifierKeyGetter reads the stored modifier word, whereas the async
 * functions look at the keys held now.
 */
#include "ui/Keyboard.h"

#include <gdk/gdkkeysyms.h>

#include "kernel/exceptions/ExceptionRaise.h"
#include "ui/KeyState.h"
#include "ui/Pane.h"

namespace kq {
namespace {

// Control is the menu-shortcut modifier here, Shift the alternate one.
int32_t PlatformMask(int32_t mask) {
  if (mask == kMenuShortcutMask) return kModifierControl;
  if (mask == kAlternateMenuShortcutMask) return kModifierShift;
  return mask;
}

struct ModifierKeys {
  int32_t mask;
  uint32_t left;  // classic key codes, or keysyms from 128 on
  uint32_t right;
};

constexpr ModifierKeys kModifierKeys[] = {
    {kModifierShift, 0x38, 0x3C},
    {kModifierCommand, GDK_Super_L, GDK_Super_R},
    {kModifierAlt, 0x3A, 0x3D},
    {kModifierControl, 0x3B, 0x3E},
};

}  // namespace

RuntimeObjectHeader* getKeyboardObject() { return ObjectDefinitionNewInstance(KeyboardDefinition()); }

bool modifierKeyGetter(RuntimeObjectHeader*, int32_t mask) {
  return (static_cast<int16_t>(KeyStateModifiers()) & PlatformMask(mask)) != 0;
}

bool asyncModifierKeyGetter(RuntimeObjectHeader*, int32_t mask) {
  const int32_t platformMask = PlatformMask(mask);
  for (const ModifierKeys& keys : kModifierKeys) {
    // Matches whole masks, so a combination such as 0x1200 finds no row and gives false, while
    // modifierKeyGetter accepts either of its bits.
    if (keys.mask != platformMask) continue;
    return KeyStateClassicKeyIsDown(keys.left) || KeyStateClassicKeyIsDown(keys.right);
  }
  return false;
}

bool keyboardAsyncKeyDown(RuntimeObjectHeader*, int32_t keyCode) {
  // The cast below would turn -1 into 0xFFFFFFFF, which would then be taken for a keysym.
  if (keyCode < 0) {
    RaiseOutOfBoundsException();
    return false;
  }
  return KeyStateClassicKeyIsDown(static_cast<uint32_t>(keyCode));
}

}  // namespace kq
