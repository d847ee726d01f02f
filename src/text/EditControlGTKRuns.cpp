// The styled multi-line GTK edit pane as a list of StyleRuns: stretches of
// text with one set of character styles, rebuilt from the buffer's tags
// when the text or a style changed since they were last built.
#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

#include "kernel/application/Utility.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/RuntimeObject.h"
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "text/EditStyleTags.h"
#include "text/TextCharacters.h"

namespace kq {

// Turns the pane's tagged buffer into a cached list of style runs, and writes runs back as text
// plus tags. Queries go through RunCount, which rebuilds mStyleRuns while mRunCacheStale is set;
// the indexing and RunStart calls after it rely on that. Edits set the flag and go through
// ReplaceRange, so the next query scans the buffer again. CharacterTags is the plain record the
// scan compares to decide where one run ends and the next begins.
struct CharacterTags {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int32_t size = 0;
  uint32_t color = 0;
  std::string font;  // the value of the font tag, or the pane's font
};

namespace {

// The styles at the iterator, read from its tags in one pass.
CharacterTags TagsAt(const GtkTextIter* iter, const CharacterTags& defaults) {
  CharacterTags style = defaults;
  GSList* tags = gtk_text_iter_get_tags(iter);
  for (GSList* link = tags; link; link = link->next) {
    const char* name = TagName(GTK_TEXT_TAG(link->data));
    // A tag may be anonymous; strcmp must not be given its null name.
    if (!name) continue;
    if (std::strcmp(name, "bold") == 0) style.bold = true;
    if (std::strcmp(name, "italic") == 0) style.italic = true;
    if (std::strcmp(name, "underline") == 0) style.underline = true;
    if (TagNameHasPrefix(name, kFontNameTagPrefix)) style.font = name + std::strlen(kFontNameTagPrefix);
    if (TagNameHasPrefix(name, kFontSizeTagPrefix)) style.size = ParseInt32(name + std::strlen(kFontSizeTagPrefix));
    if (TagNameHasPrefix(name, kColorTagPrefix)) {
      style.color = Rgb16To24(ParseColorTagValue(name + std::strlen(kColorTagPrefix)));
    }
  }
  // The caller owns the list but not the tags in it, so only the links are freed.
  g_slist_free(tags);
  return style;
}

// Font names compare without regard to case, so neighbouring tags for "Sans" and "sans" do not
// split a run.
bool SameStyle(const CharacterTags& a, const CharacterTags& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.size == b.size &&
         a.color == b.color && strcasecmp(a.font.c_str(), b.font.c_str()) == 0;
}

int32_t RunLength(const StyleRunObject* run) { return TextCharacterCount(StyleRunTextOf(run)); }

}  // namespace

// Gives up the list's hold on its runs. A run handed out by Run has a lock of its own and outlives
// this.
void EditControlGTK::ReleaseStyleRuns() {
  for (uint32_t i = 0; i < mStyleRuns.Count(); ++i) RuntimeUnlockObject(&mStyleRuns[i]->header);
  mStyleRuns.Clear();
}

// The new run passes to the caller; RebuildStyleRuns stores it in mStyleRuns, and ReleaseStyleRuns
// unlocks it later.
StyleRunObject* EditControlGTK::RunOf(const GtkTextIter* first, const GtkTextIter* last,
                                      const CharacterTags& style) {
  StyleRunObject* run = NewStyleRun();
  run->bold = style.bold;
  run->italic = style.italic;
  run->underline = style.underline;
  run->size = style.size;
  run->textColor = style.color;
  TULOstring font = FontAnswer(style.font);
  StyleRunSetFont(&run->header, font);
  StringRelease(font);
  TULOstring text = TakeGtkText(gtk_text_buffer_get_text(mBuffer, first, last, FALSE));
  StyleRunSetText(&run->header, text);
  StringRelease(text);
  return run;
}

// Tags change only where some tag toggles; stretches between toggles that
// look alike make one run.
void EditControlGTK::RebuildStyleRuns() {
  if (!mRunCacheStale) return;
  ReleaseStyleRuns();
  // The old list is already gone here, so an unstyled or empty pane answers no runs. The flag
  // stays set and the next query checks again.
  if (!StyledMultiLine() || !gtk_text_buffer_get_char_count(mBuffer)) return;
  CharacterTags defaults;
  defaults.size = TruncatedSize(mStyle.size);
  defaults.font = DefaultFontName();
  GtkTextIter runStart, iter, end;
  gtk_text_buffer_get_bounds(mBuffer, &runStart, &end);
  CharacterTags current = TagsAt(&runStart, defaults);
  iter = runStart;
  // With "ab" bold and "cd" plain, the toggle at 2 closes run 0..2. A toggle at the buffer's end
  // is left out, since it would start an empty run.
  while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr) && gtk_text_iter_compare(&iter, &end) < 0) {
    CharacterTags next = TagsAt(&iter, defaults);
    if (SameStyle(current, next)) continue;
    mStyleRuns.Append(RunOf(&runStart, &iter, current));
    runStart = iter;
    current = std::move(next);
  }
  // The last stretch has no toggle inside the buffer to close it, so it is added here, 2..4 in
  // that example.
  mStyleRuns.Append(RunOf(&runStart, &end, current));
  mRunCacheStale = 0;
}

// Sums the lengths of the runs before index without rebuilding, so call RunCount first. For runs
// of 5, 3 and 4 characters, index 2 starts at 8.
int32_t EditControlGTK::RunStart(int32_t index) {
  int32_t start = 0;
  for (int32_t i = 0; i < index && i < static_cast<int32_t>(mStyleRuns.Count()); ++i) start += RunLength(mStyleRuns[i]);
  return start;
}

int32_t EditControlGTK::RunCount() {
  RebuildStyleRuns();
  return static_cast<int32_t>(mStyleRuns.Count());
}

StyleRunObject* EditControlGTK::Run(int32_t index) {
  if (index < 0 || index >= RunCount()) return nullptr;
  StyleRunObject* run = mStyleRuns[index];
  // This lock is for the caller, who must release it; the list keeps its own.
  RuntimeLockObject(&run->header);
  return run;
}

RangeObject* EditControlGTK::RunRange(int32_t index) {
  if (index < 0 || index >= RunCount()) return nullptr;
  return NewRange(RunStart(index), RunLength(mStyleRuns[index]));
}

void EditControlGTK::InsertRun(StyleRunObject* run, int32_t index) {
  if (!run) {
    RaiseNilObjectException();
    return;
  }
  const int32_t count = RunCount();
  // An index outside the list, negative ones included, appends the run at the end of the text.
  const int32_t start = index >= 0 && index < count ? RunStart(index) : TextLength();
  PlaceRun(run, start);
}

void EditControlGTK::AppendRun(StyleRunObject* run) {
  if (!run) {
    RaiseNilObjectException();
    return;
  }
  PlaceRun(run, TextLength());
}

void EditControlGTK::PlaceRun(StyleRunObject* run, int32_t start) {
  if (!StyledMultiLine()) return;
  mRunCacheStale = 1;
  TULOstring utf8 = StringToUTF8(StyleRunTextOf(run));
  ReplaceRange(start, 0, utf8);
  ApplyRunStyles(run, start, TextCharacterCount(utf8));
  StringRelease(utf8);
}

void EditControlGTK::RemoveRun(int32_t index) {
  if (!StyledMultiLine() || index < 0 || index >= RunCount()) return;
  // Setting the flag does not drop the list: RunStart and mStyleRuns below still read the runs
  // that RunCount just built.
  mRunCacheStale = 1;
  ReplaceRange(RunStart(index), RunLength(mStyleRuns[index]), nullptr);
}

// Sets all six styles, the false ones too, because text inserted inside a tagged stretch takes on
// the tags around it.
void EditControlGTK::ApplyRunStyles(StyleRunObject* run, int32_t start, int32_t length) {
  SetRangeBold(start, length, run->bold);
  SetRangeItalic(start, length, run->italic);
  SetRangeUnderline(start, length, run->underline);
  SetFont(start, length, StyleRunFont(run));
  SetSize(start, length, static_cast<float>(run->size));
  SetColor(start, length, run->textColor);
}

void EditControlGTK::ReplaceRange(int32_t start, int32_t length, TULOstring utf8) {
  mRunCacheStale = 1;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  // The deletion invalidates other iterators but resets these two to the place of the removed
  // text, so first is a valid insertion point.
  gtk_text_buffer_delete(mBuffer, &first, &last);
  if (StringLength(utf8)) {
    gtk_text_buffer_insert(mBuffer, &first, StringCString(&utf8), static_cast<gint>(StringLength(utf8)));
  }
}

}  // namespace kq
