// The clipboard of a styled multi-line GTK edit pane. GTK's own buffer
// clipboard carries tags only into buffers that share the copied buffer's
// tag table, and each pane has its own, so styles would stay behind in any
// other pane or window: the pane offers its selection as styled text (its
// style data) beside the plain text targets that other programs read.
#include <new>

#include "kernel/strings/TextEncoding.h"
#include "text/EditControlGTK.h"
#include "text/StyledClipboardData.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

enum OfferedTarget : guint { kPlainTextTarget, kStyledTarget };

GdkAtom StyledTextAtom() { return gdk_atom_intern_static_string(kStyledTextTarget); }

// What the clipboard answers while the pane's copy owns it.
struct StyledClip {
  TULOstring styled;  // the styled clipboard bytes
  TULOstring text;    // UTF-8
};

void AnswerStyledClip(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
  const auto* clip = static_cast<const StyledClip*>(data);
  if (info == kStyledTarget) {
    gtk_selection_data_set(selection, StyledTextAtom(), 8, StringBytes(&clip->styled),
                           static_cast<gint>(StringLength(clip->styled)));
  } else {
    gtk_selection_data_set_text(selection, StringCStringConst(&clip->text), static_cast<gint>(StringLength(clip->text)));
  }
}

void ForgetStyledClip(GtkClipboard*, gpointer data) {
  auto* clip = static_cast<StyledClip*>(data);
  StringRelease(clip->styled);
  StringRelease(clip->text);
  delete clip;
}

// Owns the clipboard with the clip, which it frees when it cannot; false then.
bool OfferStyledClip(StyledClip* clip) {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add(list, StyledTextAtom(), 0, kStyledTarget);
  gtk_target_list_add_text_targets(list, kPlainTextTarget);
  gint count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  gtk_target_list_unref(list);
  const bool owned = gtk_clipboard_set_with_data(DefaultClipboard(), targets, static_cast<guint>(count),
                                                 &AnswerStyledClip, &ForgetStyledClip, clip);
  if (!owned) ForgetStyledClip(nullptr, clip);
  gtk_target_table_free(targets, count);
  return owned;
}

}  // namespace

// A selection whose styles cannot be offered (too large for a paste to
// accept, no memory) still goes out as GTK's plain copy. False when there is
// nothing to copy.
bool EditControlGTK::CopyStyled() {
  TULOstring text = GetSelText(kEncodingUTF8);
  // As GTK's copy, an empty selection leaves the clipboard as it is.
  if (!StringLength(text)) {
    StringRelease(text);
    return false;
  }
  TULOstring style = SelectionStyleData();
  TULOstring styled = StyledClipboardBytes(text, style);
  StringRelease(style);
  auto* clip = styled ? new (std::nothrow) StyledClip{styled, text} : nullptr;
  if (!clip) {
    StringRelease(styled);
    StringRelease(text);
  }
  if (!clip || !OfferStyledClip(clip)) gtk_text_buffer_copy_clipboard(mBuffer, DefaultClipboard());
  return true;
}

// The styled text comes when the clipboard's owner answers; a pane gone by
// then is not pasted into.
void EditControlGTK::PasteStyled() {
  auto* watcher = new (std::nothrow) PaneWatcher{};
  if (!watcher) return;
  PaneWatcherRegister(watcher, this);
  gtk_clipboard_request_contents(DefaultClipboard(), StyledTextAtom(), &EditControlGTK::StyledContentsArrived,
                                 watcher);
}

void EditControlGTK::StyledContentsArrived(GtkClipboard* clipboard, GtkSelectionData* data, gpointer watcherData) {
  auto* watcher = static_cast<PaneWatcher*>(watcherData);
  auto* self = static_cast<EditControlGTK*>(watcher->pane);
  PaneWatcherUnregister(watcher);
  delete watcher;
  if (!self || self->mClosing) return;
  TULOstring text = nullptr, style = nullptr;
  if (data && data->type == StyledTextAtom() && data->format == 8 && data->length > 0 &&
      ReadStyledClipboardBytes(data->data, static_cast<uint32_t>(data->length), &text, &style)) {
    self->ReplaceSelectionStyled(text, style);
    StringRelease(text);
    StringRelease(style);
    return;
  }
  // No styled text, or none whole: the plain text that other programs offer.
  gtk_text_buffer_paste_clipboard(self->mBuffer, clipboard, nullptr, TRUE);
}

void EditControlGTK::OnViewCopy(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<EditControlGTK*>(static_cast<Pane*>(data));
  g_signal_stop_emission_by_name(widget, "copy-clipboard");
  self->Copy();
}

// A read-only view copies what a cut would take, as GTK's own cut does.
void EditControlGTK::OnViewCut(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<EditControlGTK*>(static_cast<Pane*>(data));
  g_signal_stop_emission_by_name(widget, "cut-clipboard");
  if (self->IsReadOnly()) {
    self->Copy();
  } else {
    self->Cut();
  }
}

void EditControlGTK::OnViewPaste(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<EditControlGTK*>(static_cast<Pane*>(data));
  g_signal_stop_emission_by_name(widget, "paste-clipboard");
  if (!self->IsReadOnly()) self->Paste();
}

}  // namespace kq
