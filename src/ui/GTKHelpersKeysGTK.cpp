/*
 * Turns GDK key events into recorded key state, characters and KeyUp calls. The snooper records
 * physical keys, while the release handler takes the modifier word from the event and sends the
 * character to the focus pane. ComposeKeySequence gathers dead keys and Multi_key sequences in a
 * buffer that lives on between events, so a sequence that ends, matched or not, must empty it.
 */
#include <gdk/gdkkeysyms.h>

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ComposeTable.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/KeyState.h"
#include "ui/PaneSlots.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

constexpr uint32_t kMaxSequence = 4;

// Keysyms of the open sequence, oldest first. While the length is not zero, the next key passed to
// ComposeKeySequence belongs to the sequence, whatever it is.
uint32_t gSequence[kMaxSequence];
uint32_t gSequenceLength = 0;

struct KeysymCharacter {
  uint32_t keysym;
  uint32_t character;
};

// Searched before the general rules of KeysymToCharacter, so an entry overrides the low byte:
// GDK_Home is 0xFF50 and would otherwise come out as 0x50, a "P".
const KeysymCharacter kKeysymCharacters[] = {
    {GDK_Home, 1},          {GDK_KP_Home, 1},       {GDK_Begin, 1},         {GDK_KP_Begin, 1},
    {GDK_KP_Enter, 3},      {GDK_End, 4},           {GDK_KP_End, 4},        {GDK_BackSpace, 8},
    {GDK_ISO_Left_Tab, 9},  {GDK_Page_Up, 11},      {GDK_KP_Page_Up, 11},   {GDK_Page_Down, 12},
    {GDK_KP_Page_Down, 12}, {GDK_Return, 13},       {GDK_Left, 28},         {GDK_KP_Left, 28},
    {GDK_Right, 29},        {GDK_KP_Right, 29},     {GDK_Up, 30},           {GDK_KP_Up, 30},
    {GDK_Down, 31},         {GDK_KP_Down, 31},      {GDK_KP_Space, ' '},    {GDK_KP_Multiply, '*'},
    {GDK_KP_Add, '+'},      {GDK_KP_Subtract, '-'}, {GDK_KP_Decimal, '.'},  {GDK_KP_Divide, '/'},
    {GDK_KP_Equal, '='},    {GDK_KP_Separator, '|'}, {GDK_KP_Delete, 127},  {GDK_Delete, 127},
};

constexpr uint32_t kFirstKeysymPastLatin1 = 0x100;

bool IsFunctionKeysym(uint32_t keysym) { return keysym >= 0xFF00 && keysym <= 0xFFFF; }

bool IsDeadKey(uint32_t keysym) { return keysym >= 0xFE50 && keysym <= 0xFE60; }

bool IsLockKey(uint32_t keysym) {
  return keysym == GDK_Caps_Lock || keysym == GDK_Num_Lock || keysym == GDK_Scroll_Lock;
}

// Alt_L and Alt_R lie between the two ranges and are not matched; the release handler deals with
// them before it calls this.
bool IsUnreportedModifier(uint32_t keysym) {
  return (keysym >= GDK_Shift_L && keysym <= GDK_Meta_R) || (keysym >= GDK_Super_L && keysym <= GDK_Hyper_R) ||
         keysym == GDK_Mode_switch || keysym == GDK_ISO_Level3_Shift;
}

// Appends the keysym and returns the finished character, or 0. The first key is only stored; from
// the second on, the whole buffer is looked up. A dead key followed by a letter thus gives 0 and
// then, if the table has the pair, the accented character.
uint32_t ContinueSequence(uint32_t keysym) {
  // Reached when four keys were still only a prefix: the fifth is dropped with a report and the
  // buffer starts over.
  if (gSequenceLength >= kMaxSequence) {
    ReportFailure("../Common/Linux/GTKHelpers", 905, "mSequenceIter < 4");
    gSequenceLength = 0;
    return 0;
  }
  gSequence[gSequenceLength++] = keysym;
  if (gSequenceLength == 1) return 0;
  uint32_t character = 0;
  switch (ComposeTableLookup(gSequence, gSequenceLength, &character)) {
    case ComposeMatch::kComplete:
      gSequenceLength = 0;
      return character;
    case ComposeMatch::kPrefix:
      return 0;
    case ComposeMatch::kNone:
      break;
  }
  if (gdk_display_get_default()) gdk_beep();
  gSequenceLength = 0;
  return 0;
}

}  // namespace

uint16_t ModifiersFromEventState(guint state) {
  uint16_t modifiers = 0;
  if (state & GDK_SHIFT_MASK) modifiers |= kModifierShift;
  if (state & GDK_CONTROL_MASK) modifiers |= kModifierControl;
  if (state & GDK_MOD1_MASK) modifiers |= kModifierAlt;
  return modifiers;
}

gint KeySnooper(GtkWidget*, GdkEventKey* event, gpointer) {
  if (event->type == GDK_KEY_PRESS) {
    KeyStateRecordPress(event->hardware_keycode);
  } else {
    KeyStateRecordRelease(event->hardware_keycode);
  }
  return FALSE;
}

uint32_t KeysymToCharacter(uint32_t keysym) {
  // Keypad digits are consecutive, so GDK_KP_7 gives '0' + 7, the character "7".
  if (keysym >= GDK_KP_0 && keysym <= GDK_KP_9) return '0' + (keysym - GDK_KP_0);
  for (const KeysymCharacter& entry : kKeysymCharacters) {
    if (entry.keysym == keysym) return entry.character;
  }
  // Keysyms past Latin-1 name characters of other scripts (and 0x01000000
  // plus a code point names that code point); their low bits are a
  // different Latin-1 character. Function keys keep their low bits, which
  // compiled code already compares against.
  if (keysym >= kFirstKeysymPastLatin1 && !IsFunctionKeysym(keysym)) {
    // Keysym 0x01000416 gives 0x0416 here, where its low byte would be 0x16. A zero answer means
    // that GDK knows no character, and the low byte is used after all.
    if (const uint32_t character = gdk_keyval_to_unicode(keysym)) return character;
  }
  return keysym & 0xFF;
}

uint32_t ComposeKeySequence(const GdkEventKey* event) {
  const uint32_t keysym = event->keyval;
  if (gSequenceLength == 0 && !IsDeadKey(keysym) && keysym != GDK_Multi_key) {
    return IsLockKey(keysym) ? 0 : KeysymToCharacter(keysym);
  }
  return ContinueSequence(keysym);
}

// A release never advances a compose sequence: the key that started one
// types nothing when it goes up.
gboolean WindowKeyReleaseCallback(GtkWidget*, GdkEventKey* event, gpointer data) {
  const uint16_t modifiers = ModifiersFromEventState(event->state);
  const uint32_t keysym = event->keyval;
  if (keysym == GDK_Alt_L || keysym == GDK_Alt_R) {
    // Alt stays set in the word after its own release, whatever the event state holds, and no pane
    // hears of the key.
    KeyStateSetModifiers(modifiers | kModifierAlt);
    return FALSE;
  }
  KeyStateSetModifiers(modifiers);
  if (IsUnreportedModifier(keysym) || IsDeadKey(keysym) || keysym == GDK_Multi_key || IsLockKey(keysym)) {
    return FALSE;
  }
  Window* window = static_cast<Window*>(data);
  if (window->mClosing) return FALSE;
  // KeyUp may run a handler that closes the window, so the window is held until the call is over.
  WindowHold hold(window);
  Pane* target = GetFocusPane();
  if (!target) target = window;
  target->KeyUp(KeysymToCharacter(keysym));
  return FALSE;
}

}  // namespace kq
