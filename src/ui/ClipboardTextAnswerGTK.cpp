#include <gtk/gtk.h>

#include "ui/ClipboardTextAnswer.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

// Each owner of the clipboard is asked once; an answer from an owner that has
// since let it go is dropped. A display that does not report changes of hands
// is asked again once the last answer came.
struct TextAnswer {
  bool text = false;
  bool watching = false;
  bool reportsChanges = false;
  uint32_t owner = 1;  // counts the changes of hands
  uint32_t asked = 0;  // the owner last asked
};

TextAnswer& Answer() {
  static TextAnswer answer;
  return answer;
}

void TargetsReceived(GtkClipboard*, GdkAtom* targets, gint count, gpointer owner) {
  TextAnswer& answer = Answer();
  if (GPOINTER_TO_UINT(owner) != answer.owner) return;
  answer.text = targets && gtk_targets_include_text(targets, count);
  if (!answer.reportsChanges) answer.asked = 0;
}

void AskWithoutWaiting(GtkClipboard* clipboard) {
  TextAnswer& answer = Answer();
  if (answer.asked == answer.owner) return;
  answer.asked = answer.owner;
  gtk_clipboard_request_targets(clipboard, &TargetsReceived, GUINT_TO_POINTER(answer.owner));
}

void OwnerChanged(GtkClipboard* clipboard, GdkEvent*, gpointer) {
  TextAnswer& answer = Answer();
  ++answer.owner;
  answer.text = false;
  AskWithoutWaiting(clipboard);
}

// A window of this process owns the clipboard: GTK converts it in-process.
bool OwnedHere() { return gdk_selection_owner_get(gdk_atom_intern("CLIPBOARD", FALSE)) != nullptr; }

}  // namespace

bool ClipboardTextAvailableWithoutWaiting() {
  GtkClipboard* clipboard = DefaultClipboard();
  if (!clipboard) return false;
  if (OwnedHere()) return gtk_clipboard_wait_is_text_available(clipboard);
  TextAnswer& answer = Answer();
  if (!answer.watching) {
    answer.watching = true;
    answer.reportsChanges = gdk_display_supports_selection_notification(gdk_display_get_default());
    g_signal_connect(clipboard, "owner-change", G_CALLBACK(&OwnerChanged), nullptr);
  }
  AskWithoutWaiting(clipboard);
  return answer.text;
}

}  // namespace kq
