// How the GTK edit pane looks and what it lets the user do: read-only,
// password, length limit, font, colours, alignment, and the grey cue text
// of an empty single-line field.
#include "controls/ControlTextStyle.h"
#include "text/EditControlGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"

namespace kq {

namespace {

// Applies the pane's settings to one of two widgets: a multi-line pane goes through mTextView and
// mBuffer, a single-line one through mWidget as a GtkEntry. The cue is put into the entry as
// ordinary text, so mShowingCue is what tells it from the user's own. While it shows, a new text
// colour is only remembered, and RemoveCueText applies it later. Changes of style, text colour or
// alignment also set mRunCacheStale.
constexpr uint16_t kCueGrey = 0x8888;

// The leading 0 is the pixel field; GTK allocates the colour from the three 16-bit components,
// which pass through unscaled.
GdkColor ToGdkColor(Rgb16 color) { return GdkColor{0, color.red, color.green, color.blue}; }

using EntrySetAlignment = void (*)(GtkEntry*, gfloat);

EntrySetAlignment LookUpEntryAlignment() {
  EntrySetAlignment found = nullptr;
  GtkFunctionLookup(&found, "gtk_entry_set_alignment");
  return found;
}

// Nil when this GTK lacks it.
EntrySetAlignment EntryAlignmentFunction() { return GtkFunctionTable<&LookUpEntryAlignment>(); }

}  // namespace

bool EditControlGTK::IsReadOnly() {
  if (mMultiLine) return !gtk_text_view_get_editable(mTextView);
  return !gtk_editable_get_editable(GTK_EDITABLE(mWidget));
}

void EditControlGTK::SetReadOnly(bool readOnly) {
  if (mMultiLine) {
    gtk_text_view_set_editable(mTextView, !readOnly);
  } else {
    gtk_editable_set_editable(GTK_EDITABLE(mWidget), !readOnly);
  }
}

void EditControlGTK::GetTextStyle(TextStyle* style) {
  *style = mStyle;
  // The struct copy duplicates only the string pointer, so this gives the caller a reference of
  // its own to release.
  StringAddRef(&style->fontName);
}

void EditControlGTK::SetTextStyle(const TextStyle& style) {
  mRunCacheStale = 1;
  PaneStyleAssign(&mStyle, style);
  WidgetApplyTextStyle(mMultiLine ? GTK_WIDGET(mTextView) : mWidget, mStyle);
}

void EditControlGTK::SetPassword(bool password) {
  if (!mMultiLine) gtk_entry_set_visibility(GTK_ENTRY(mWidget), !password);
}

void EditControlGTK::SetLimitText(int32_t count) {
  // GTK reads 0 as no limit, so a count of -5 becomes 0 and lifts the limit. A limit shorter than
  // the present text cuts that text.
  if (!mMultiLine) gtk_entry_set_max_length(GTK_ENTRY(mWidget), count > 0 ? count : 0);
}

void EditControlGTK::SetTextColor(Rgb16 color) {
  mRunCacheStale = 1;
  const GdkColor gdk = ToGdkColor(color);
  if (mMultiLine) {
    gtk_widget_modify_text(GTK_WIDGET(mTextView), GTK_STATE_NORMAL, &gdk);
    return;
  }
  // Kept even while the cue shows, because RemoveCueText needs it to restore the colour.
  mTextColor = gdk;
  mHasTextColor = 1;
  // The cue text stays grey until it goes.
  if (!mShowingCue) gtk_widget_modify_text(mWidget, GTK_STATE_NORMAL, &mTextColor);
}

void EditControlGTK::SetBackColor(Rgb16 color) {
  mHasBackColor = 1;
  mBackColor = ToGdkColor(color);
  gtk_widget_modify_base(mMultiLine ? GTK_WIDGET(mTextView) : mWidget, GTK_STATE_NORMAL, &mBackColor);
}

void EditControlGTK::SetAlignment(int32_t alignment) {
  if (alignment == mAlignment) return;
  mRunCacheStale = 1;
  mAlignment = alignment;
  // Both tables are indexed by the alignment itself, so their order must stay default, left,
  // centre, right. Default shares the left entry; right picks GTK_JUSTIFY_RIGHT here and 1.0
  // below.
  static const GtkJustification kJustifications[] = {GTK_JUSTIFY_LEFT, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_CENTER,
                                                     GTK_JUSTIFY_RIGHT};
  static const gfloat kEntryAlignments[] = {0.0f, 0.0f, 0.5f, 1.0f};
  if (alignment < kEditAlignDefault || alignment > kEditAlignRight) return;
  if (mMultiLine) {
    gtk_text_view_set_justification(mTextView, kJustifications[alignment]);
  } else if (EntrySetAlignment function = EntryAlignmentFunction()) {
    function(GTK_ENTRY(mWidget), kEntryAlignments[alignment]);
  }
}

int32_t EditControlGTK::SelAlignment() {
  if (!mMultiLine) return kEditAlignLeft;
  GtkTextIter first, last;
  SelectionIters(&first, &last);
  GtkTextTagTable* table = gtk_text_buffer_get_tag_table(mBuffer);
  // Only the start of the selection is asked, so a selection across differently aligned paragraphs
  // answers for its first character. No matching tag means left.
  if (gtk_text_iter_has_tag(&first, gtk_text_tag_table_lookup(table, "center"))) return kEditAlignCenter;
  if (gtk_text_iter_has_tag(&first, gtk_text_tag_table_lookup(table, "right justify"))) return kEditAlignRight;
  return kEditAlignLeft;
}

void EditControlGTK::SetSelAlignment(int32_t alignment) {
  mRunCacheStale = 1;
  if (alignment < kEditAlignDefault || alignment > kEditAlignRight) return;
  if (!mMultiLine) {
    // An entry has one alignment for its whole text, so the selection plays no part here.
    static const gfloat kEntryAlignments[] = {0.0f, 0.0f, 0.5f, 1.0f};
    if (EntrySetAlignment function = EntryAlignmentFunction()) function(GTK_ENTRY(mWidget), kEntryAlignments[alignment]);
    return;
  }
  GtkTextIter first, last;
  SelectionIters(&first, &last);
  if (gtk_text_iter_equal(&first, &last)) return;
  // Each row names the tags that would compete with the new alignment. For right, "center" and
  // "left justify" go before "right justify" is applied; left behind, they could win by tag
  // priority.
  static const char* const kOthers[][2] = {{"center", "right justify"},
                                           {"center", "right justify"},
                                           {"left justify", "right justify"},
                                           {"center", "left justify"}};
  RemoveTagsByPrefix(&first, &last, kOthers[alignment], 2);
  SetParagraphAlignment(SelStart(), SelLength(), alignment);
}

// Only adds a tag and leaves other alignment tags in the range, which is why SetSelAlignment
// strips them first.
void EditControlGTK::SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) {
  if (!mMultiLine || alignment < kEditAlignDefault || alignment > kEditAlignRight) return;
  static const char* const kTags[] = {"left justify", "left justify", "center", "right justify"};
  mRunCacheStale = 1;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  gtk_text_buffer_apply_tag_by_name(mBuffer, kTags[alignment], &first, &last);
}

void EditControlGTK::SetCueText(TULOstring cue) {
  // The cue is kept as UTF-8 because ShowCueText hands its bytes straight to GTK.
  TULOstring utf8 = StringToUTF8(cue);
  StringAssign(&mCueText, &utf8);
  StringRelease(utf8);
  if (mMultiLine) return;
  // The stored text and the entry itself must both be empty, and the focus elsewhere, so a cue
  // never replaces text or appears under the cursor of someone about to type.
  const bool emptyAndIdle =
      !StringLength(mStoredText) && !HasFocusNow() && !gtk_entry_get_text_length(GTK_ENTRY(mWidget));
  // A cue already on show is replaced at once; if the new one is empty, ShowCueText takes the old
  // one away.
  if (mShowingCue || emptyAndIdle) ShowCueText();
}

// The entry shows the cue in grey and nothing selected; the stored text stays.
void EditControlGTK::ShowCueText() {
  if (!StringLength(mCueText)) {
    RemoveCueText();
    return;
  }
  mShowingCue = 1;
  const GdkColor grey{0, kCueGrey, kCueGrey, kCueGrey};
  gtk_widget_modify_text(mWidget, GTK_STATE_NORMAL, &grey);
  SetEntryTextQuietly(StringCString(&mCueText));
  gtk_editable_select_region(GTK_EDITABLE(mWidget), 0, 0);
}

void EditControlGTK::RemoveCueText() {
  // Without this test, a call while no cue shows would wipe the user's text.
  if (mMultiLine || !mShowingCue) return;
  mShowingCue = 0;
  SetEntryTextQuietly("");
  // A null colour undoes the grey and returns the entry to its theme's colour.
  gtk_widget_modify_text(mWidget, GTK_STATE_NORMAL, mHasTextColor ? &mTextColor : nullptr);
}

// Setting an entry's text emits "changed"; the block keeps cue text coming and going from being
// handled as an edit.
void EditControlGTK::SetEntryTextQuietly(const char* text) {
  BlockChanged();
  gtk_entry_set_text(GTK_ENTRY(mWidget), text);
  UnblockChanged();
}

bool EditControlGTK::HasFocusNow() {
  GtkWidget* focus = mMultiLine ? GTK_WIDGET(mTextView) : mWidget;
  return GetFocusPane() == this || GTK_WIDGET_HAS_FOCUS(focus);
}

}  // namespace kq
