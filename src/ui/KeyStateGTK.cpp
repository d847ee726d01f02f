/*
 * Holds the set of hardware keys that are down and the current modifier word. A recorded press or
 * release updates the set first and then derives the word from it through the keymap.
 * KeyStateSetModifiers replaces the word alone, so the two may differ until the next recorded key.
 */
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

#include "kernel/containers/IntMap.h"
#include "ui/KeyState.h"
#include "ui/Pane.h"

namespace kq {
namespace {

uint16_t gModifiers = 0;

IntMap<uint8_t>& PressedKeys() {
  static IntMap<uint8_t> pressed;
  return pressed;
}

bool EitherKeysymIsDown(uint32_t left, uint32_t right) {
  return KeyStateKeysymIsDown(left) || KeyStateKeysymIsDown(right);
}

// Starts from zero, so a Command bit set from outside is lost at the next recorded key.
void RecomputeModifiers() {
  uint16_t modifiers = 0;
  if (EitherKeysymIsDown(GDK_Shift_L, GDK_Shift_R)) modifiers |= kModifierShift;
  if (EitherKeysymIsDown(GDK_Alt_L, GDK_Alt_R)) modifiers |= kModifierAlt;
  if (EitherKeysymIsDown(GDK_Control_L, GDK_Control_R)) modifiers |= kModifierControl;
  gModifiers = modifiers;
}

}  // namespace

uint16_t KeyStateModifiers() { return gModifiers; }

void KeyStateSetModifiers(uint16_t modifiers) { gModifiers = modifiers; }

void KeyStateRecordPress(uint16_t hardwareKeycode) {
  PressedKeys().Set(hardwareKeycode, 1);
  RecomputeModifiers();
}

void KeyStateRecordRelease(uint16_t hardwareKeycode) {
  PressedKeys().Remove(hardwareKeycode);
  RecomputeModifiers();
}

// Empties the set only; the modifier word keeps its value.
void KeyStateClear() { PressedKeys().Clear(); }

bool KeyStateKeysymIsDown(uint32_t keysym) {
  if (!gdk_display_get_default()) return false;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  bool down = false;
  // Several physical keys may carry the keysym, and one of them being down is enough. GDK
  // allocates the array, which is freed here.
  if (gdk_keymap_get_entries_for_keyval(nullptr, keysym, &keys, &count)) {
    for (gint i = 0; i < count && !down; ++i) down = PressedKeys().Lookup(keys[i].keycode, nullptr);
    g_free(keys);
  }
  return down;
}

bool KeyStateClassicKeyIsDown(uint32_t code) { return KeyStateKeysymIsDown(ClassicKeyCodeToKeysym(code)); }

}  // namespace kq
