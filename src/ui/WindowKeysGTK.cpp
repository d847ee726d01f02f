// A key press on a window: modifier keys go on to GTK; then the contextual
// menu key, the menu shortcuts, the focus pane (with the rules of combo
// boxes and edit fields), the window itself, its own routing and last the
// page keys of a tab panel that holds the focus pane.
#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <string>

#include "ui/GTKHelpersKeys.h"
#include "ui/KeyState.h"
#include "ui/MenuShortcuts.h"
#include "ui/PaneSlots.h"
#include "ui/TabPanelPageKeysGTK.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

// One entry pairs a GDK key symbol with the name that menu shortcuts are matched by.
struct KeyName {
  uint32_t keysym;
  const char* name;
};

// Main and keypad keys share a name, so a shortcut on "Enter" answers both GDK_Return and
// GDK_KP_Enter.
const KeyName kKeyNames[] = {
    {GDK_Insert, "Ins"},           {GDK_KP_Insert, "Ins"},          {GDK_Delete, "Del"},
    {GDK_KP_Delete, "Del"},        {GDK_BackSpace, "Bksp"},         {GDK_Return, "Enter"},
    {GDK_KP_Enter, "Enter"},       {GDK_Left, "Left Arrow"},        {GDK_KP_Left, "Left Arrow"},
    {GDK_Right, "Right Arrow"},    {GDK_KP_Right, "Right Arrow"},   {GDK_Up, "Up Arrow"},
    {GDK_KP_Up, "Up Arrow"},       {GDK_Down, "Down Arrow"},        {GDK_KP_Down, "Down Arrow"},
    {GDK_Page_Up, "Page Up"},      {GDK_KP_Page_Up, "Page Up"},     {GDK_Page_Down, "Page Down"},
    {GDK_KP_Page_Down, "Page Down"},
};

constexpr uint32_t kTab = 9;
constexpr uint32_t kEnter = 3;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kEscape = 27;

bool IsModifierKey(uint32_t keysym) {
  switch (keysym) {
    case GDK_Alt_L: case GDK_Alt_R: case GDK_Mode_switch: case GDK_Shift_L: case GDK_Shift_R:
    case GDK_Control_L: case GDK_Control_R: case GDK_Caps_Lock: case GDK_Shift_Lock: case GDK_Meta_L:
    case GDK_Meta_R: case GDK_Super_L: case GDK_Super_R: case GDK_Hyper_L: case GDK_Hyper_R:
      return true;
    default:
      return false;
  }
}

// Function keys come first, then the table, then the character itself. GDK_F5 gives 5 and so "F5";
// a plain letter falls through to its own one-byte string. The caller releases the result.
TULOstring KeyNameOf(uint32_t keysym, uint32_t character) {
  TULOstring name = nullptr;
  if (keysym >= GDK_F1 && keysym <= GDK_F35) {
    // Four bytes hold the longest name, "F35", with its terminator.
    char text[4];
    const int length = std::snprintf(text, sizeof text, "F%u", keysym - GDK_F1 + 1);
    StringAssignBytes(&name, text, static_cast<uint32_t>(length));
    return name;
  }
  for (const KeyName& entry : kKeyNames) {
    if (entry.keysym != keysym) continue;
    StringAssignBytes(&name, entry.name, static_cast<uint32_t>(std::char_traits<char>::length(entry.name)));
    return name;
  }
  // Above 127 one byte cannot hold the character in UTF-8, so the string is built from the code
  // point.
  if (character > 127) return StringFromCodePoint(character, kEncodingUTF8);
  const uint8_t byte = static_cast<uint8_t>(character);
  StringAssignBytes(&name, &byte, 1);
  return name;
}

bool TakenByMenu(Window* window, uint32_t keysym, uint32_t character, uint16_t modifiers) {
  TULOstring name = KeyNameOf(keysym, character);
  const bool taken = XMenuMatchShortcut(window, name, modifiers);
  StringRelease(name);
  return taken;
}

bool IsComboWidget(GtkWidget* widget) {
  // A widget without a name of its own answers its type name, which is how a GtkComboBoxEntry is
  // recognised.
  return GTK_IS_COMBO(widget) || g_strcmp0(gtk_widget_get_name(widget), "GtkComboBoxEntry") == 0;
}

bool IsEditWidget(GtkWidget* widget) {
  if (GTK_IS_ENTRY(widget)) return true;
  // A multi-line field is a text view inside a scrolled window, so the child has to be looked at.
  return GTK_IS_SCROLLED_WINDOW(widget) && GTK_IS_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(widget)));
}

// Whether a key that the focus pane did not handle goes on to the window;
// false leaves it to GTK, which edits the field or works the combo box.
bool GoesOnToWindow(Window* window, Pane* focus, uint32_t character, int32_t keysym, uint16_t modifiers) {
  GtkWidget* widget = focus->GetWidget();
  if (!widget) return true;
  if (IsComboWidget(widget)) return focus->KeyFilterAllows(character, keysym, modifiers);
  if (!IsEditWidget(widget) || focus->HandlesKeysItself()) return true;
  if (character == kTab) return !focus->WantsTabCharacters();
  // Enter reaches the default button from both kinds of field, Return only from a single-line
  // entry: in a text view it must stay with GTK to start a new line. Without a default button both
  // keys stay with the field.
  if (window->GetDefaultButton() && (character == kEnter || (character == kReturn && GTK_IS_ENTRY(widget)))) {
    return true;
  }
  return character == kEscape && window->GetCancelButton();
}

gboolean RouteKeyPress(Window* window, GdkEventKey* event, uint16_t modifiers) {
  const uint32_t keysym = event->keyval;
  Pane* focus = GetFocusPane();
  if (keysym == GDK_F10 && modifiers == kModifierShift) {
    const int32_t x = focus ? focus->mBounds.left : 0;
    const int32_t y = focus ? focus->mBounds.top : 0;
    if (window->ContextualMenuKey(x, y)) return TRUE;
  }
  if (keysym == GDK_ISO_Level3_Shift) return FALSE;
  const uint32_t character = ComposeKeySequence(event);
  if (!character) return FALSE;
  if (TakenByMenu(window, keysym, character, modifiers)) return TRUE;
  // The focus is read again because the calls above may have changed it.
  focus = GetFocusPane();
  // A focused window is skipped here, as its own KeyDown follows below and would otherwise run
  // twice.
  if (focus && focus != window) {
    if (focus->KeyDownCode(character, static_cast<int32_t>(keysym), modifiers)) return TRUE;
    if (!GoesOnToWindow(window, focus, character, static_cast<int32_t>(keysym), modifiers)) return FALSE;
  }
  // The first step that answers true ends the chain, so a key handled in KeyDown never pushes the
  // default or cancel button.
  return window->KeyDown(character, static_cast<int32_t>(keysym), modifiers) ||
         WindowRouteKey(window, character, static_cast<int32_t>(keysym), modifiers) ||
         RouteTabPanelPageKey(event, modifiers);
}

}  // namespace

gboolean WindowKeyPressCallback(GtkWidget*, GdkEventKey* event, gpointer data) {
  uint16_t modifiers = ModifiersFromEventState(event->state);
  // GDK's event state describes the modifiers before this event, so the press of Alt itself has to
  // be added by hand.
  if (event->keyval == GDK_Alt_L || event->keyval == GDK_Alt_R) modifiers |= kModifierAlt;
  // Stored ahead of both early returns, so that a modifier pressed alone is recorded too.
  KeyStateSetModifiers(modifiers);
  if (IsModifierKey(event->keyval)) return FALSE;
  Window* window = static_cast<Window*>(data);
  if (window->mClosing) return FALSE;
  // Held for the whole routing, since a handler may close the window while it is still in use.
  WindowHold hold(window);
  return RouteKeyPress(window, event, modifiers);
}

}  // namespace kq
