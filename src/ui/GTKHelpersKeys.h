// Keys as GTK delivers them: the key snooper that keeps the key state (see
// KeyState.h), the modifier word of an event, and the translation of keys
// into characters.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace kq {

// Shift 0x200, Control 0x1000, Alt 0x800 from a GDK event state.
uint16_t ModifiersFromEventState(guint state);

// Sees every key press and release of the process before GTK does and
// records it in the key state; never consumes the event.
gint KeySnooper(GtkWidget* widget, GdkEventKey* event, gpointer data);

// The character of a keysym (keysyms not in the table give their low 8 bits).
uint32_t KeysymToCharacter(uint32_t keysym);
// The character that a key event types, following dead keys and Multi_key
// sequences; 0 when there is none (a sequence waits for more keys, a lock
// key, or a sequence without a match, which beeps).
uint32_t ComposeKeySequence(const GdkEventKey* event);

// The key-release handler of windows: KeyUp on the focus pane, or the window.
gboolean WindowKeyReleaseCallback(GtkWidget* widget, GdkEventKey* event, gpointer window);

}  // namespace kq
