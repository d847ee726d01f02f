// Character styles of the styled multi-line GTK edit pane, kept as tags of
// its text buffer: the fixed "bold", "italic" and "underline" tags, and one
// tag per font, size and colour ever used, named by its value. A character
// carries at most one value of each style.
#include <string>

#include "kernel/application/Utility.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "text/EditStyleTags.h"
#include "ui/GTKHelpersFonts.h"

namespace kq {

namespace {

// Stores and queries character styles as named tags in the text buffer. Selection and range
// setters turn their positions into iterators and end in ApplyFixedTag for the three faces, or in
// ApplyFont, ApplySize or ApplyColor, which get their tag from ValueTag. Queries go the other way,
// through TagCoversRange for faces and CommonTagValue for values, where an empty string means the
// range is mixed. Changes set mRunCacheStale so that the list of style runs is rebuilt, and tags
// stay in the buffer's table for reuse once created.
std::string TextOf(TULOstring s) { return std::string(StringCString(&s), StringLength(s)); }

double ProcessDpi() {
  // Computed on the first call and kept for the life of the process, so a later change of screen
  // does not alter the sizes given to new tags.
  static const double dpi = ScreenDpi(gdk_screen_height(), gdk_screen_height_mm());
  return dpi;
}

// The style's value at the iterator: the rest of its tag's name, or the fallback.
std::string ValueAt(const GtkTextIter* iter, const char* prefix, const std::string& fallback) {
  std::string value = fallback;
  GSList* tags = gtk_text_iter_get_tags(iter);
  for (GSList* link = tags; link; link = link->next) {
    const char* name = TagName(GTK_TEXT_TAG(link->data));
    if (!TagNameHasPrefix(name, prefix)) continue;
    // What follows the prefix is the value itself. The first match is enough, because ValueTag
    // keeps one value of a kind on a character.
    value = name + std::char_traits<char>::length(prefix);
    break;
  }
  g_slist_free(tags);
  return value;
}

// Carries the prefixes into the tag table walk and the matching tags out of it; found borrows its
// tags from the table.
struct PrefixMatch {
  const char* const* prefixes;
  int32_t count;
  GSList* found;
};

void CollectPrefixed(GtkTextTag* tag, gpointer data) {
  auto* match = static_cast<PrefixMatch*>(data);
  for (int32_t i = 0; i < match->count; ++i) {
    if (!TagNameHasPrefix(TagName(tag), match->prefixes[i])) continue;
    match->found = g_slist_prepend(match->found, tag);
    // One match is enough; going on could list the same tag twice.
    break;
  }
}

bool SameValue(const std::string& a, const std::string& b) {
  return CStringCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// Both directions go through here, so a false value takes the tag off the range instead of leaving
// it as it was.
void EditControlGTK::ApplyFixedTag(const char* name, const GtkTextIter* first, const GtkTextIter* last, bool value) {
  if (!StyledMultiLine()) return;
  mRunCacheStale = 1;
  if (value) {
    gtk_text_buffer_apply_tag_by_name(mBuffer, name, first, last);
  } else {
    gtk_text_buffer_remove_tag_by_name(mBuffer, name, first, last);
  }
}

// The tag covers the whole range: it is on at the range's first character
// and its next toggle lies at or after the range's end.
bool EditControlGTK::TagCoversRange(const char* name, const GtkTextIter* first, const GtkTextIter* last) {
  if (!StyledMultiLine()) return false;
  GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer), name);
  if (!tag || !gtk_text_iter_has_tag(first, tag)) return false;
  GtkTextIter toggle = *first;
  // The result can be ignored because the tag is on at first, so it must toggle off somewhere up
  // to the buffer's end. With bold on 2..6, the range 3..6 finds the toggle at 6 and is covered,
  // while 3..7 is not.
  gtk_text_iter_forward_to_tag_toggle(&toggle, tag);
  return gtk_text_iter_compare(&toggle, last) >= 0;
}

void EditControlGTK::SetSelBold(bool value) { SetSelFixedTag("bold", value); }
void EditControlGTK::SetSelUnderline(bool value) { SetSelFixedTag("underline", value); }
void EditControlGTK::SetSelItalic(bool value) { SetSelFixedTag("italic", value); }

void EditControlGTK::SetSelFixedTag(const char* name, bool value) {
  if (!StyledMultiLine()) return;
  mRunCacheStale = 1;
  GtkTextIter first, last;
  SelectionIters(&first, &last);
  // An empty selection changes nothing; no style is remembered for text typed next.
  if (!gtk_text_iter_equal(&first, &last)) ApplyFixedTag(name, &first, &last, value);
}

// The argument is ignored: any call takes the three faces off the selection and leaves font, size
// and colour alone.
void EditControlGTK::SetSelPlain(bool) {
  if (!mMultiLine) return;
  mRunCacheStale = 1;
  GtkTextIter first, last;
  SelectionIters(&first, &last);
  static const char* const kFaces[] = {"bold", "italic", "underline"};
  if (!gtk_text_iter_equal(&first, &last)) RemoveTagsByPrefix(&first, &last, kFaces, 3);
}

bool EditControlGTK::SelBold() { return SelCarries("bold", &HeldCharacter::bold); }
bool EditControlGTK::SelUnderline() { return SelCarries("underline", &HeldCharacter::underline); }
bool EditControlGTK::SelItalic() { return SelCarries("italic", &HeldCharacter::italic); }

// An empty selection asks about the character after the caret.
bool EditControlGTK::SelCarries(const char* name, bool HeldCharacter::*held) {
  if (!StyledMultiLine()) return false;
  // While HeldCharacterTags gives a record, it answers in place of the buffer's tags.
  if (const HeldCharacter* tags = HeldCharacterTags()) return tags->*held;
  GtkTextIter first, last;
  SelQueryIters(&first, &last);
  return TagCoversRange(name, &first, &last);
}

void EditControlGTK::SelQueryIters(GtkTextIter* first, GtkTextIter* last) {
  SelectionIters(first, last);
  // At the end of the buffer the iterator cannot move, so the range stays empty: the face queries
  // then answer false and the value queries their fallback.
  if (gtk_text_iter_equal(first, last)) gtk_text_iter_forward_char(last);
}

void EditControlGTK::SetRangeBold(int32_t start, int32_t length, bool value) {
  SetRangeFixedTag("bold", start, length, value);
}
void EditControlGTK::SetRangeItalic(int32_t start, int32_t length, bool value) {
  SetRangeFixedTag("italic", start, length, value);
}
void EditControlGTK::SetRangeUnderline(int32_t start, int32_t length, bool value) {
  SetRangeFixedTag("underline", start, length, value);
}

void EditControlGTK::SetRangeFixedTag(const char* name, int32_t start, int32_t length, bool value) {
  // Checked before the iterators are made; ApplyFixedTag repeats the test for callers that bring
  // their own.
  if (!StyledMultiLine()) return;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  ApplyFixedTag(name, &first, &last, value);
}

bool EditControlGTK::RangeBold(int32_t start, int32_t length, uint8_t* mixed) {
  return RangeCarries("bold", start, length, mixed);
}
bool EditControlGTK::RangeItalic(int32_t start, int32_t length, uint8_t* mixed) {
  return RangeCarries("italic", start, length, mixed);
}
bool EditControlGTK::RangeUnderline(int32_t start, int32_t length, uint8_t* mixed) {
  return RangeCarries("underline", start, length, mixed);
}

// mixed, when given, says whether the tag lies on part of the range only.
bool EditControlGTK::RangeCarries(const char* name, int32_t start, int32_t length, uint8_t* mixed) {
  // Cleared before any return, so the caller can read it even when the pane is not styled.
  if (mixed) *mixed = 0;
  if (!StyledMultiLine()) return false;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  const bool covered = TagCoversRange(name, &first, &last);
  if (mixed && !covered) {
    GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer), name);
    GtkTextIter toggle = first;
    // Reached only when the tag does not cover the range, so any part of it inside means mixed.
    // With bold on 2..4, the range 0..4 finds a toggle at 2 and is mixed; the range 0..2 finds the
    // same toggle at its own end and is not.
    if (tag && (gtk_text_iter_has_tag(&first, tag) || gtk_text_iter_forward_to_tag_toggle(&toggle, tag))) {
      *mixed = gtk_text_iter_has_tag(&first, tag) || gtk_text_iter_compare(&toggle, &last) < 0;
    }
  }
  return covered;
}

// Strips the tags whose names start with one of the prefixes from the range. They remain in the
// table, so other text keeps them and ValueTag can find them again.
void EditControlGTK::RemoveTagsByPrefix(const GtkTextIter* first, const GtkTextIter* last,
                                        const char* const* prefixes, int32_t count) {
  if (!mMultiLine) {
    ReportFailure("../Common/Linux/EditControlGTK", 2380, "IsMultiline()");
    return;
  }
  mRunCacheStale = 1;
  PrefixMatch match{prefixes, count, nullptr};
  // Matches are gathered first and removed afterwards, which keeps the buffer unchanged during the
  // walk over its table.
  gtk_text_tag_table_foreach(gtk_text_buffer_get_tag_table(mBuffer), &CollectPrefixed, &match);
  for (GSList* link = match.found; link; link = link->next) {
    gtk_text_buffer_remove_tag(mBuffer, GTK_TEXT_TAG(link->data), first, last);
  }
  g_slist_free(match.found);
}

// Finds or creates the tag named prefix plus value, having first cleared the other values of that
// prefix from the range. The caller must set the tag's property when created is true, then apply
// it; until then the range carries no value of this kind. The tag belongs to the table and must
// not be released.
GtkTextTag* EditControlGTK::ValueTag(const char* prefix, const std::string& value, const GtkTextIter* first,
                                     const GtkTextIter* last, bool* created) {
  mRunCacheStale = 1;
  const std::string name = prefix + value;
  GtkTextTag* existing = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer), name.c_str());
  // This takes tags off the text, not out of the table, so the pointer found above stays valid.
  RemoveTagsByPrefix(first, last, &prefix, 1);
  *created = !existing;
  return existing ? existing : gtk_text_buffer_create_tag(mBuffer, name.c_str(), nullptr);
}

void EditControlGTK::ApplyFont(TULOstring font, const GtkTextIter* first, const GtkTextIter* last) {
  if (!StyledMultiLine()) return;
  // The tag is named after the resolved font, so a request for the system font and one for that
  // font by its own name share a tag.
  TULOstring actual = ResolveSystemFontName(font, true);
  const std::string family = TextOf(actual);
  StringRelease(actual);
  bool created = false;
  GtkTextTag* tag = ValueTag(kFontNameTagPrefix, family, first, last, &created);
  // An existing tag got its family when it was made, and setting it again would touch all text
  // that carries it.
  if (created) g_object_set(tag, "family", family.c_str(), nullptr);
  gtk_text_buffer_apply_tag(mBuffer, tag, first, last);
}

void EditControlGTK::ApplySize(float size, const GtkTextIter* first, const GtkTextIter* last) {
  if (!StyledMultiLine()) return;
  bool created = false;
  GtkTextTag* tag = ValueTag(kFontSizeTagPrefix, SizeTagValue(size), first, last, &created);
  // The tag's name holds the size in the pane's units, while the property wants Pango units, hence
  // the conversion with the screen's resolution.
  if (created) g_object_set(tag, "size", PangoSizeFromUnits(size, mStyle.unit, ProcessDpi()), nullptr);
  gtk_text_buffer_apply_tag(mBuffer, tag, first, last);
}

void EditControlGTK::ApplyColor(Rgb16 color, const GtkTextIter* first, const GtkTextIter* last) {
  if (!StyledMultiLine()) return;
  bool created = false;
  GtkTextTag* tag = ValueTag(kColorTagPrefix, ColorTagValue(color), first, last, &created);
  // The leading 0 is the pixel field, which GdkColor keeps ahead of the three 16-bit channels.
  const GdkColor gdk{0, color.red, color.green, color.blue};
  if (created) g_object_set(tag, "foreground-gdk", &gdk, nullptr);
  gtk_text_buffer_apply_tag(mBuffer, tag, first, last);
}

void EditControlGTK::SetSelTextFont(TULOstring font) {
  GtkTextIter first, last;
  if (SelectionToStyle(&first, &last)) ApplyFont(font, &first, &last);
}

void EditControlGTK::SetSelTextSize(float size) {
  GtkTextIter first, last;
  if (SelectionToStyle(&first, &last)) ApplySize(size, &first, &last);
}

void EditControlGTK::SetSelTextColor(Rgb16 color) {
  GtkTextIter first, last;
  if (SelectionToStyle(&first, &last)) ApplyColor(color, &first, &last);
}

// Shared gate of the font, size and colour setters: true only for a styled pane with a non-empty
// selection. The iterators are not set when the pane is unstyled, so use them only after true.
bool EditControlGTK::SelectionToStyle(GtkTextIter* first, GtkTextIter* last) {
  if (!StyledMultiLine()) return false;
  mRunCacheStale = 1;
  SelectionIters(first, last);
  return !gtk_text_iter_equal(first, last);
}

void EditControlGTK::SetFont(int32_t start, int32_t length, const TULOstring& font) {
  GtkTextIter first, last;
  if (!StyledMultiLine()) return;
  RangeIters(start, length, &first, &last);
  ApplyFont(font, &first, &last);
}

void EditControlGTK::SetSize(int32_t start, int32_t length, float size) {
  GtkTextIter first, last;
  if (!StyledMultiLine()) return;
  RangeIters(start, length, &first, &last);
  ApplySize(size, &first, &last);
}

void EditControlGTK::SetColor(int32_t start, int32_t length, uint32_t color) {
  GtkTextIter first, last;
  if (!StyledMultiLine()) return;
  RangeIters(start, length, &first, &last);
  // Callers of the range functions use 24-bit colours, but tags are named and coloured from 16-bit
  // channels.
  ApplyColor(Rgb16From24(color), &first, &last);
}

// Answers the one value the whole range shares, or an empty string when it differs somewhere.
// Untagged text counts as having the fallback, so text tagged with the pane's own font next to
// untagged text is still uniform. The iterators come by value, so moving first does not disturb
// the caller's copy.
std::string EditControlGTK::CommonTagValue(const char* prefix, const std::string& fallback, GtkTextIter first,
                                           GtkTextIter last) {
  // An empty range has no character to ask, so the fallback answers instead of a false "mixed".
  if (gtk_text_iter_compare(&first, &last) >= 0) return fallback;
  const std::string common = ValueAt(&first, prefix, fallback);
  // Tags change only where some tag toggles.
  while (gtk_text_iter_forward_to_tag_toggle(&first, nullptr) && gtk_text_iter_compare(&first, &last) < 0) {
    // Toggles of unrelated tags stop here too; they compare equal and the scan goes on.
    if (!SameValue(ValueAt(&first, prefix, fallback), common)) return std::string();
  }
  return common;
}

// Resolved in the same way as in ApplyFont, so the default compares equal to a tag that names the
// same font.
std::string EditControlGTK::DefaultFontName() {
  TULOstring actual = ResolveSystemFontName(mStyle.fontName, true);
  std::string name = TextOf(actual);
  StringRelease(actual);
  return name;
}

// A font value of the actual system font goes out as "System".
TULOstring EditControlGTK::FontAnswer(const std::string& value) {
  // Empty is CommonTagValue's sign for a mixed range, and it goes out as a null string. Otherwise
  // the caller must release the answer.
  if (value.empty()) return nullptr;
  TULOstring actual = StringFromBytes(value.data(), static_cast<uint32_t>(value.size()), kEncodingUTF8);
  TULOstring answer = ResolveSystemFontName(actual, false);
  StringRelease(actual);
  return answer;
}

// The selection queries answer the pane's own font, size and colour where
// no tag says otherwise, so every pane reports what it shows.
std::string EditControlGTK::SelectionValue(const char* prefix, const std::string& fallback) {
  // A single-line pane has no character tags to search, so its own value answers.
  if (!mMultiLine) return fallback;
  GtkTextIter first, last;
  SelQueryIters(&first, &last);
  return CommonTagValue(prefix, fallback, first, last);
}

TULOstring EditControlGTK::SelTextFont() {
  // Tested before the held record, so a single-line pane answers its own font in any case.
  if (!mMultiLine) return FontAnswer(DefaultFontName());
  if (const HeldCharacter* tags = HeldCharacterTags()) return HeldFontAnswer(tags->font);
  return FontAnswer(SelectionValue(kFontNameTagPrefix, DefaultFontName()));
}

float EditControlGTK::SelTextSize() {
  if (const HeldCharacter* held = HeldCharacterTags()) return held->size;
  return SizeAnswer(SelectionValue(kFontSizeTagPrefix, DefaultSizeValue()));
}

Rgb16 EditControlGTK::SelTextColor() {
  if (const HeldCharacter* held = HeldCharacterTags()) return held->color;
  return ParseColorTagValue(SelectionValue(kColorTagPrefix, kBlackColorTagValue));
}

std::string EditControlGTK::DefaultSizeValue() { return std::to_string(RoundedSize(mStyle.size)); }

float EditControlGTK::SizeAnswer(const std::string& value) {
  // A selection of several sizes answers 0, which keeps the empty string away from the parser.
  return value.empty() ? 0.0f : static_cast<float>(ParseDoubleC(value.c_str()));
}

TULOstring EditControlGTK::FontOfRange(int32_t start, int32_t length, uint8_t* mixed) {
  if (mixed) *mixed = 0;
  if (!StyledMultiLine()) return nullptr;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  const std::string value = CommonTagValue(kFontNameTagPrefix, DefaultFontName(), first, last);
  // Only a mixed range leaves the value empty, given that the pane's own font has a name; the font
  // answer is then null as well.
  if (mixed) *mixed = value.empty();
  return FontAnswer(value);
}

float EditControlGTK::SizeOfRange(int32_t start, int32_t length, uint8_t* mixed) {
  if (mixed) *mixed = 0;
  if (!StyledMultiLine()) return 0.0f;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  // Uses TruncatedSize, as RebuildStyleRuns does, so untagged text reports the same size here as
  // in its style run. The selection query takes its default from RoundedSize instead.
  const std::string fallback = std::to_string(TruncatedSize(mStyle.size));
  const std::string value = CommonTagValue(kFontSizeTagPrefix, fallback, first, last);
  if (mixed) *mixed = value.empty();
  return static_cast<float>(ParseInt32(value.c_str()));
}

uint32_t EditControlGTK::ColorOfRange(int32_t start, int32_t length, uint8_t* mixed) {
  if (mixed) *mixed = 0;
  if (!StyledMultiLine()) return 0;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  // Untagged text counts as black, so black tagged text beside it does not make the range mixed.
  const std::string value = CommonTagValue(kColorTagPrefix, kBlackColorTagValue, first, last);
  if (mixed) *mixed = value.empty();
  return Rgb16To24(ParseColorTagValue(value));
}

TULOstring EditControlGTK::TextOfRange(int32_t start, int32_t length) {
  if (!StyledMultiLine()) return nullptr;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  // Passing FALSE leaves out invisible text. The caller owns the returned string.
  return TakeGtkText(gtk_text_buffer_get_text(mBuffer, &first, &last, FALSE));
}

}  // namespace kq
