// The selection that the GTK edit pane holds to itself while style data
// walks the text one position after another: moving GTK's selection for each
// position would emit mark signals, queue redraws and offer PRIMARY every
// time, and asking the tags of one character six times would read them six
// times. While held, the selection operations act on the pane's own range,
// and the tags of a one-character selection are read once.
#include <cstring>
#include <utility>
#include <vector>

#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "text/EditStyleTags.h"

namespace kq {

namespace {

void TakeValue(const char* name, const char* prefix, std::string* value) {
  if (value->empty() && TagNameHasPrefix(name, prefix)) *value = name + std::strlen(prefix);
}

std::vector<GtkTextTag*> TagsAt(const GtkTextIter* iter) {
  std::vector<GtkTextTag*> tags;
  GSList* list = gtk_text_iter_get_tags(iter);
  for (GSList* link = list; link; link = link->next) tags.push_back(GTK_TEXT_TAG(link->data));
  g_slist_free(list);
  return tags;
}

}  // namespace

// The text may have shrunk under the held range since it was set.
int32_t EditControlGTK::HeldLength() { return SelEnd() - SelStart(); }

void EditControlGTK::HoldSelection() {
  mHeldStart = SelStart();
  mHeldEnd = mHeldStart + SelLength();
  mSelectionHeld = 1;
  mHeldTagsKnown = 0;
  mHeldTags = HeldCharacter();
  mHeldIterKnown = 0;
  if (!mMultiLine) return;
  static const char* const kChanges[] = {"changed", "apply-tag", "remove-tag"};
  for (int i = 0; i < 3; ++i) {
    mHeldTagsWatch[i] =
        g_signal_connect_swapped(mBuffer, kChanges[i], G_CALLBACK(&EditControlGTK::ForgetHeldTags), this);
  }
}

void EditControlGTK::ReleaseSelection() {
  const int32_t start = SelStart(), end = SelEnd();
  mSelectionHeld = 0;
  mHeldTagsKnown = 0;
  mHeldIterKnown = 0;
  StringRelease(mHeldFontAnswer);
  mHeldFontAnswer = nullptr;
  for (gulong& watch : mHeldTagsWatch) {
    if (watch) g_signal_handler_disconnect(mBuffer, watch);
    watch = 0;
  }
  if (start != SelStart() || end - start != SelLength()) SetSelection(start, end);
}

// Connected swapped: the pane comes first, and the signal's own arguments
// after it are not needed.
void EditControlGTK::ForgetHeldTags(gpointer data) {
  auto* pane = static_cast<EditControlGTK*>(data);
  pane->mHeldTagsKnown = 0;
  pane->mHeldIterKnown = 0;
}

// Walking a few characters on is cheaper than finding the offset from the
// top of the buffer again.
void EditControlGTK::HeldIterAt(int32_t offset, GtkTextIter* iter) {
  constexpr int32_t kNearby = 64;
  const int32_t from = mHeldIterKnown ? gtk_text_iter_get_offset(&mHeldIter) : -1;
  if (from < 0 || offset < from || offset - from > kNearby) {
    gtk_text_buffer_get_iter_at_offset(mBuffer, &mHeldIter, offset);
  } else {
    gtk_text_iter_forward_chars(&mHeldIter, offset - from);
  }
  mHeldIterKnown = 1;
  *iter = mHeldIter;
}

TULOstring EditControlGTK::HeldFontAnswer(const std::string& value) {
  if (!mHeldFontAnswer || value != mHeldFontValue) {
    StringRelease(mHeldFontAnswer);
    mHeldFontValue = value;
    mHeldFontAnswer = FontAnswer(value.empty() ? DefaultFontName() : value);
  }
  return StringAddRef(&mHeldFontAnswer);
}

const HeldCharacter* EditControlGTK::HeldCharacterTags() {
  if (!mSelectionHeld || !StyledMultiLine() || HeldLength() > 1) return nullptr;
  if (mHeldTagsKnown) return &mHeldTags;
  GtkTextIter first, last;
  SelQueryIters(&first, &last);
  std::vector<GtkTextTag*> tags = TagsAt(&first);
  mHeldTagsKnown = 1;
  if (mHeldTags.read && tags == mHeldTags.tags) return &mHeldTags;
  // The first tag of each style counts, as the selection queries take it.
  HeldCharacter held;
  held.read = true;
  std::string size, color;
  for (GtkTextTag* tag : tags) {
    const char* name = TagName(tag);
    if (!name) continue;
    held.bold = held.bold || std::strcmp(name, "bold") == 0;
    held.italic = held.italic || std::strcmp(name, "italic") == 0;
    held.underline = held.underline || std::strcmp(name, "underline") == 0;
    TakeValue(name, kFontNameTagPrefix, &held.font);
    TakeValue(name, kFontSizeTagPrefix, &size);
    TakeValue(name, kColorTagPrefix, &color);
  }
  held.size = SizeAnswer(size.empty() ? DefaultSizeValue() : size);
  held.color = ParseColorTagValue(color.empty() ? kBlackColorTagValue : color);
  held.tags = std::move(tags);
  mHeldTags = std::move(held);
  return &mHeldTags;
}

}  // namespace kq
