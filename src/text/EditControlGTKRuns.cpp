// The styled multi-line GTK edit pane as a list of StyleRuns: stretches of
// text with one set of character styles, rebuilt from the buffer's tags
// when the text or a style changed since they were last built.
#include "kernel/application/Utility.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/RuntimeObject.h"
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "text/EditStyleTags.h"
#include "text/TextCharacters.h"

namespace kq {

namespace {

bool HasTagNamed(GtkTextBuffer* buffer, const GtkTextIter* iter, const char* name) {
  GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), name);
  return tag && gtk_text_iter_has_tag(iter, tag);
}

bool SameStyle(const StyleRunObject* a, const StyleRunObject* b) {
  return a->bold == b->bold && a->italic == b->italic && a->underline == b->underline && a->size == b->size &&
         StringCompareNoCase(StyleRunFont(a), StyleRunFont(b)) == 0 &&
         a->textColor == b->textColor;
}

int32_t RunLength(const StyleRunObject* run) { return TextCharacterCount(StyleRunTextOf(run)); }

}  // namespace

void EditControlGTK::ReleaseStyleRuns() {
  for (uint32_t i = 0; i < mStyleRuns.Count(); ++i) RuntimeUnlockObject(&mStyleRuns[i]->header);
  mStyleRuns.Clear();
}

// The styles at the start of a stretch in which no tag toggles.
StyleRunObject* EditControlGTK::RunAt(const GtkTextIter* first, const GtkTextIter* last) {
  StyleRunObject* run = NewStyleRun();
  run->bold = HasTagNamed(mBuffer, first, "bold");
  run->italic = HasTagNamed(mBuffer, first, "italic");
  run->underline = HasTagNamed(mBuffer, first, "underline");
  run->size = ParseInt32(CommonTagValue(kFontSizeTagPrefix, std::to_string(TruncatedSize(mStyle.size)), *first,
                                        *last).c_str());
  run->textColor = Rgb16To24(ParseColorTagValue(CommonTagValue(kColorTagPrefix, kBlackColorTagValue, *first, *last)));
  TULOstring font = FontAnswer(CommonTagValue(kFontNameTagPrefix, DefaultFontName(), *first, *last));
  StyleRunSetFont(&run->header, font);
  StringRelease(font);
  TULOstring text = TakeGtkText(gtk_text_buffer_get_text(mBuffer, first, last, FALSE));
  StyleRunSetText(&run->header, text);
  StringRelease(text);
  return run;
}

void EditControlGTK::RebuildStyleRuns() {
  if (!mRunCacheStale) return;
  ReleaseStyleRuns();
  if (!StyledMultiLine() || !gtk_text_buffer_get_char_count(mBuffer)) return;
  GtkTextIter first, end;
  gtk_text_buffer_get_bounds(mBuffer, &first, &end);
  StyleRunObject* current = nullptr;
  while (gtk_text_iter_compare(&first, &end) < 0) {
    GtkTextIter last = first;
    if (!gtk_text_iter_forward_to_tag_toggle(&last, nullptr) || gtk_text_iter_compare(&last, &end) > 0) last = end;
    StyleRunObject* stretch = RunAt(&first, &last);
    if (current && SameStyle(current, stretch)) {
      TULOstring joined = StringConcat(StyleRunTextOf(current), StyleRunTextOf(stretch));
      StyleRunSetText(&current->header, joined);
      StringRelease(joined);
      RuntimeUnlockObject(&stretch->header);
    } else {
      if (current) mStyleRuns.Append(current);
      current = stretch;
    }
    first = last;
  }
  if (current) mStyleRuns.Append(current);
  mRunCacheStale = 0;
}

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
  mRunCacheStale = 1;
  TULOstring utf8 = StringToUTF8(StyleRunTextOf(run));
  ReplaceRange(start, 0, utf8);
  ApplyRunStyles(run, start, TextCharacterCount(utf8));
  StringRelease(utf8);
}

void EditControlGTK::RemoveRun(int32_t index) {
  if (index < 0 || index >= RunCount()) return;
  mRunCacheStale = 1;
  ReplaceRange(RunStart(index), RunLength(mStyleRuns[index]), nullptr);
}

void EditControlGTK::ApplyRunStyles(StyleRunObject* run, int32_t start, int32_t length) {
  SetRangeBold(start, length, run->bold);
  SetRangeItalic(start, length, run->italic);
  SetRangeUnderline(start, length, run->underline);
  SetFont(start, length, StyleRunFont(run));
  SetSize(start, length, static_cast<float>(run->size));
  SetColor(start, length, run->textColor);
}

void EditControlGTK::ReplaceRange(int32_t start, int32_t length, TULOstring utf8) {
  if (!StyledMultiLine()) return;
  mRunCacheStale = 1;
  GtkTextIter first, last;
  RangeIters(start, length, &first, &last);
  gtk_text_buffer_delete(mBuffer, &first, &last);
  if (StringLength(utf8)) {
    gtk_text_buffer_insert(mBuffer, &first, StringCString(&utf8), static_cast<gint>(StringLength(utf8)));
  }
}

}  // namespace kq
