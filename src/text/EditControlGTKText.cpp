// The text and the selection of the GTK edit pane: reading and setting the
// text, the selection, the clipboard commands and insertion. Positions out
// of the text (negative, past the end) clamp to it.
#include <climits>
#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {

// While the cue shows, the entry holds the cue and not the user's text, so the value comes from
// mStoredText.
TULOstring EditControlGTK::GetText(TextEncodingCode encoding) {
  TULOstring utf8 = nullptr;
  if (mMultiLine) {
    GtkTextIter first, last;
    gtk_text_buffer_get_bounds(mBuffer, &first, &last);
    // FALSE leaves out text that a tag makes invisible. GTK returns a new allocation here, which
    // TakeGtkText frees.
    utf8 = TakeGtkText(gtk_text_buffer_get_text(mBuffer, &first, &last, FALSE));
  } else if (mShowingCue) {
    utf8 = StringShare(mStoredText);
  } else {
    // This pointer still belongs to the entry, unlike the buffer's text above: it is copied and
    // must not be freed.
    const char* text = gtk_entry_get_text(GTK_ENTRY(mWidget));
    utf8 = StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingUTF8);
  }
  return InEncoding(utf8, encoding);
}

// Counts characters, not bytes: "é" is 1 here although it takes two bytes in UTF-8. The clamping
// of positions relies on this unit.
int32_t EditControlGTK::TextLength() {
  if (mMultiLine) return gtk_text_buffer_get_char_count(mBuffer);
  if (mShowingCue) return EditControl::TextLength();
  return gtk_entry_get_text_length(GTK_ENTRY(mWidget));
}

void EditControlGTK::SetText(TULOstring text) { ShowText(DisplayUTF8(text)); }

// Takes over the caller's reference; each path releases it once.
void EditControlGTK::ShowText(TULOstring utf8) {
  if (mMultiLine) {
    ShowBufferText(StringCString(&utf8), StringLength(utf8));
    StringRelease(utf8);
    return;
  }
  mRunCacheStale = 1;
  StringAssign(&mStoredText, &utf8);
  StringRelease(utf8);
  // The cue appears only for an empty text in an entry without the focus; an entry being typed in
  // gets the empty text itself.
  if (!StringLength(mStoredText) && StringLength(mCueText) && !HasFocusNow()) {
    ShowCueText();
    return;
  }
  // The readers here ignore the entry's content while mShowingCue is set, so the cue has to go
  // before the real text arrives.
  RemoveCueText();
  gtk_entry_set_text(GTK_ENTRY(mWidget), StringCString(&mStoredText));
}

void EditControlGTK::ShowBufferText(const char* utf8, uint32_t length) {
  mRunCacheStale = 1;
  // GTK reports the deletion and the insertion; the delegate hears of one change.
  g_signal_handler_block(mBuffer, mBufferChangedHandler);
  gtk_text_buffer_set_text(mBuffer, utf8, static_cast<gint>(length));
  g_signal_handler_unblock(mBuffer, mBufferChangedHandler);
  // The blocked handler heard nothing of the new text, so the one report is made by hand.
  TextChanged();
}

void EditControlGTK::SetSelection(int32_t start, int32_t end) {
  const int32_t length = TextLength();
  start = ClampPosition(start, length);
  end = ClampPosition(end, length);
  // A held selection lives in these two numbers, smaller first, and the widget is left alone. With
  // 5 characters, a call with 8 and 3 clamps to 5 and 3 and is kept as 3 to 5.
  if (mSelectionHeld) {
    mHeldStart = start < end ? start : end;
    mHeldEnd = start < end ? end : start;
    mHeldTagsKnown = 0;
    return;
  }
  if (!mMultiLine) {
    gtk_editable_select_region(GTK_EDITABLE(mWidget), start, end);
    return;
  }
  // The caret goes to start and the other bound to end, whichever is larger; GTK hands the bounds
  // back in text order when they are read.
  GtkTextIter insert, bound;
  gtk_text_buffer_get_iter_at_offset(mBuffer, &insert, start);
  gtk_text_buffer_get_iter_at_offset(mBuffer, &bound, end);
  gtk_text_buffer_select_range(mBuffer, &insert, &bound);
}

bool EditControlGTK::HasSelection() {
  if (mSelectionHeld) return HeldLength() > 0;
  if (mMultiLine) return gtk_text_buffer_get_selection_bounds(mBuffer, nullptr, nullptr);
  return !mShowingCue && gtk_editable_get_selection_bounds(GTK_EDITABLE(mWidget), nullptr, nullptr);
}

void EditControlGTK::Cut() {
  mRunCacheStale = 1;
  if (StyledMultiLine()) {
    // The deletion waits for a successful copy, so a failed one loses no text. The two TRUE
    // arguments make it a user's edit, which spares text that is not editable.
    if (CopyStyled()) gtk_text_buffer_delete_selection(mBuffer, TRUE, TRUE);
  } else if (mMultiLine) {
    gtk_text_buffer_cut_clipboard(mBuffer, DefaultClipboard(), TRUE);
  } else if (!mShowingCue) {
    gtk_editable_cut_clipboard(GTK_EDITABLE(mWidget));
  }
}

void EditControlGTK::Copy() {
  if (StyledMultiLine()) {
    CopyStyled();
  } else if (mMultiLine) {
    gtk_text_buffer_copy_clipboard(mBuffer, DefaultClipboard());
  } else if (!mShowingCue) {
    gtk_editable_copy_clipboard(GTK_EDITABLE(mWidget));
  }
}

void EditControlGTK::Paste() {
  mRunCacheStale = 1;
  if (StyledMultiLine()) {
    PasteStyled();
    return;
  }
  if (mMultiLine) {
    gtk_text_buffer_paste_clipboard(mBuffer, DefaultClipboard(), nullptr, TRUE);
    return;
  }
  // The paste goes in at the entry's caret, so a cue left standing would mix with the pasted text.
  RemoveCueText();
  gtk_editable_paste_clipboard(GTK_EDITABLE(mWidget));
}

void EditControlGTK::Clear() {
  mRunCacheStale = 1;
  if (mMultiLine) {
    // The first FALSE marks this as the program's deletion and not the user's, so text that is not
    // editable goes too.
    gtk_text_buffer_delete_selection(mBuffer, FALSE, TRUE);
  } else if (!mShowingCue) {
    gtk_editable_delete_selection(GTK_EDITABLE(mWidget));
  }
}

int32_t EditControlGTK::SelStart() {
  // The held numbers are clamped again on each reading because the text may have shrunk since: 4
  // to 9 reads as 4 to 6 once only 6 characters are left.
  if (mSelectionHeld) return ClampPosition(mHeldStart, TextLength());
  if (mMultiLine) {
    GtkTextIter first, last;
    SelectionIters(&first, &last);
    return gtk_text_iter_get_offset(&first);
  }
  if (mShowingCue) return 0;
  gint start = 0, end = 0;
  if (gtk_editable_get_selection_bounds(GTK_EDITABLE(mWidget), &start, &end)) return start;
  return gtk_editable_get_position(GTK_EDITABLE(mWidget));
}

void EditControlGTK::SetSelStart(int32_t position) {
  position = ClampPosition(position, TextLength());
  if (!mMultiLine) {
    gtk_editable_set_position(GTK_EDITABLE(mWidget), position);
    return;
  }
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(mBuffer, &iter, position);
  // Moves both ends of the selection in one step, so no passing selection arises between the old
  // place and the new.
  gtk_text_buffer_place_cursor(mBuffer, &iter);
}

int32_t EditControlGTK::SelEnd() {
  if (mSelectionHeld) return ClampPosition(mHeldEnd, TextLength());
  if (mMultiLine) {
    GtkTextIter first, last;
    SelectionIters(&first, &last);
    return gtk_text_iter_get_offset(&last);
  }
  gint start = 0, end = 0;
  if (mShowingCue || !gtk_editable_get_selection_bounds(GTK_EDITABLE(mWidget), &start, &end)) return 0;
  return end;
}

int32_t EditControlGTK::SelLength() {
  if (mSelectionHeld) return HeldLength();
  if (mMultiLine) {
    GtkTextIter first, last;
    SelectionIters(&first, &last);
    return gtk_text_iter_get_offset(&last) - gtk_text_iter_get_offset(&first);
  }
  gint start = 0, end = 0;
  if (mShowingCue || !gtk_editable_get_selection_bounds(GTK_EDITABLE(mWidget), &start, &end)) return 0;
  return end - start;
}

void EditControlGTK::SetSelLength(int32_t length) {
  const int32_t start = SelStart();
  // The 64-bit sum cannot overflow: start 5 with length INT_MAX is cut to INT_MAX, and
  // SetSelection then brings it down to the text's end. A negative length selects backwards, so 5
  // with -2 covers 3 to 5.
  const int64_t end = static_cast<int64_t>(start) + length;
  SetSelection(start, static_cast<int32_t>(end < INT_MIN ? INT_MIN : end > INT_MAX ? INT_MAX : end));
}

TULOstring EditControlGTK::GetSelText(TextEncodingCode encoding) {
  TULOstring utf8 = nullptr;
  if (mMultiLine) {
    GtkTextIter first, last;
    SelectionIters(&first, &last);
    utf8 = TakeGtkText(gtk_text_buffer_get_text(mBuffer, &first, &last, FALSE));
  } else {
    gint start = 0, end = 0;
    if (!mShowingCue && gtk_editable_get_selection_bounds(GTK_EDITABLE(mWidget), &start, &end)) {
      utf8 = TakeGtkText(gtk_editable_get_chars(GTK_EDITABLE(mWidget), start, end));
    }
  }
  // With nothing selected in an entry utf8 is still nil, which InEncoding passes through.
  return InEncoding(utf8, encoding);
}

void EditControlGTK::InsertText(TULOstring text) {
  mRunCacheStale = 1;
  RemoveCueText();
  // Deleting the selection first makes the insertion a replacement. The cue is removed before this
  // because Clear leaves an entry alone while the cue shows.
  Clear();
  TULOstring utf8 = DisplayUTF8(text);
  InsertAtCaret(StringCString(&utf8), static_cast<int32_t>(StringLength(utf8)));
  StringRelease(utf8);
}

// The caret ends after the inserted characters.
void EditControlGTK::InsertAtCaret(const char* bytes, int32_t count) {
  if (mMultiLine) {
    gtk_text_buffer_insert_at_cursor(mBuffer, bytes, count);
    ScrollToCaret();
    return;
  }
  // The entry reports a change even for no characters; the text buffer does not.
  if (!count) return;
  gint position = gtk_editable_get_position(GTK_EDITABLE(mWidget));
  // Takes its count in bytes but its position in characters, and moves position past the new text
  // without moving the caret: "é" at 2 passes count 2 and leaves position 3, which the next line
  // applies.
  gtk_editable_insert_text(GTK_EDITABLE(mWidget), bytes, count, &position);
  gtk_editable_set_position(GTK_EDITABLE(mWidget), position);
}

void EditControlGTK::RemoveLeadingCharacters(int32_t count) {
  if (count <= 0) return;
  ReplaceRange(0, count, nullptr);
}

void EditControlGTK::AppendAtEnd(TULOstring text) {
  TULOstring utf8 = DisplayUTF8(text);
  // Deleting 0 characters at the end makes this a plain insertion, which does not go through the
  // caret.
  ReplaceRange(TextLength(), 0, utf8);
  StringRelease(utf8);
}

// Placing the caret where it already is would still tell the view, which
// lays out the caret's line for the input method.
void EditControlGTK::PlaceCaretAtEnd() {
  GtkTextIter insert, bound;
  gtk_text_buffer_get_iter_at_mark(mBuffer, &insert, gtk_text_buffer_get_insert(mBuffer));
  gtk_text_buffer_get_iter_at_mark(mBuffer, &bound, gtk_text_buffer_get_selection_bound(mBuffer));
  // Both marks must be at the end: a selection that merely reaches the end has one mark elsewhere
  // and still has to collapse.
  if (gtk_text_iter_is_end(&insert) && gtk_text_iter_is_end(&bound)) return;
  SetSelStart(INT_MAX);
}

void EditControlGTK::ScrollToCaret() {
  GtkTextIter first, last;
  SelectionIters(&first, &last);
  ScrollToIter(&first);
}

void EditControlGTK::ScrollToIter(GtkTextIter* iter) {
  CancelFollow();
  GtkTextMark* mark = gtk_text_buffer_create_mark(mBuffer, nullptr, iter, TRUE);
  // A mark lets the view put the scroll off until its line heights are known, which an iterator
  // would not survive. Without alignment the view moves only as far as it must.
  gtk_text_view_scroll_to_mark(mTextView, mark, 0.0, FALSE, 0.0, 0.0);
  gtk_text_buffer_delete_mark(mBuffer, mark);
}

void EditControlGTK::SelectionIters(GtkTextIter* first, GtkTextIter* last) {
  if (!mSelectionHeld) {
    gtk_text_buffer_get_selection_bounds(mBuffer, first, last);
    return;
  }
  // SelStart and SelEnd answer a held selection from the stored numbers, so these calls do not
  // come back into this method.
  const int32_t start = SelStart();
  HeldIterAt(start, first);
  *last = *first;
  gtk_text_iter_forward_chars(last, SelEnd() - start);
}

// Cuts the range to the text: 8 with length 5 in 10 characters gives 8 to 10, and a negative
// length gives an empty range at start. The end is summed in 64 bits so that a huge length cannot
// wrap.
void EditControlGTK::RangeIters(int32_t start, int32_t length, GtkTextIter* first, GtkTextIter* last) {
  const int32_t count = gtk_text_buffer_get_char_count(mBuffer);
  const int32_t from = ClampPosition(start, count);
  const int64_t end = static_cast<int64_t>(from) + (length > 0 ? length : 0);
  gtk_text_buffer_get_iter_at_offset(mBuffer, first, from);
  gtk_text_buffer_get_iter_at_offset(mBuffer, last, end > count ? count : static_cast<int32_t>(end));
}

}  // namespace kq
