/*
 * Puts nil, index and range checks in front of a StyledTextDelegate, which does the actual work of
 * holding and styling the text. Each text, style, run or paragraph operation fetches the delegate
 * through KQ_DELEGATE first, and answers zero, false or nil, or does nothing, when there is none.
 * Operations that take a run index then check it against RunCount before they touch the runs.
 * Paragraphs are not stored here: each call works them out from the delegate's whole text and
 * passes them on as character ranges for the alignment methods.
 */
#include "text/StyledText.h"

#include <cmath>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "text/StyledTextBaseImp.h"
#include "text/StyledTextParagraphs.h"
#include "text/StyledTextSource.h"

namespace kq {
namespace {

// The delegate of a checked object, or nil.
StyledTextDelegate* DelegateOf(RuntimeObjectHeader* self, int line) {
  // A nil object is reported and then treated like one without a delegate, so callers need only
  // one null test.
  if (!self) {
    ReportFailure(kStyledTextSource, line, "std");
    return nullptr;
  }
  return reinterpret_cast<StyledTextObject*>(self)->delegate;
}

// A macro, so that __LINE__ is the line of the calling method; inside DelegateOf it would be the
// same for every caller.
#define KQ_DELEGATE(self) DelegateOf(self, __LINE__)

// Raises OutOfBoundsException unless 0 <= index < RunCount (<= RunCount when
// inserting).
bool RunIndexFits(StyledTextDelegate* delegate, int32_t index, bool inserting) {
  // On the in-memory store RunCount also normalises, which can drop or merge runs. The index is
  // therefore checked against the very arrangement that the following RunRange, InsertRun or
  // RemoveRun works on, as none of these normalises itself. With 3 runs, index 3 passes only when
  // inserting.
  const int32_t count = delegate->RunCount();
  if (index >= 0 && (index < count || (inserting && index == count))) return true;
  RaiseOutOfBoundsException();
  return false;
}

// Answers nil after raising for a nil run, so the caller must test the result and leave before
// using it.
StyleRunObject* CheckedRun(RuntimeObjectHeader* run) {
  if (!run) RaiseNilObjectException();
  return reinterpret_cast<StyleRunObject*>(run);
}

ParagraphSpan ParagraphAt(StyledTextDelegate* delegate, int32_t index) {
  if (index < 0) return {0, 0};
  TULOstring text = delegate->GetAllText();
  const std::vector<ParagraphSpan> paragraphs = ParagraphsOf(text);
  StringRelease(text);
  // Needs at least one span, since size() - 1 would wrap on an empty vector. With 3 paragraphs
  // last is 2, so index 7 gives the third.
  const size_t last = paragraphs.size() - 1;
  return paragraphs[static_cast<size_t>(index) < last ? static_cast<size_t>(index) : last];
}

}  // namespace

void StyledTextClassInitializer(RuntimeObjectHeader* self) {
  auto* object = reinterpret_cast<StyledTextObject*>(self);
  object->delegate = new StyledTextBaseImp;
  object->ownsDelegate = 1;
}

void StyledTextClassFinalizer(RuntimeObjectHeader* self) {
  auto* object = reinterpret_cast<StyledTextObject*>(self);
  // A delegate that is not owned, such as an edit control, stays alive; only the pointer to it is
  // cleared.
  if (object->ownsDelegate && object->delegate) delete object->delegate;
  object->delegate = nullptr;
}

TULOstring StyledTextGetter(RuntimeObjectHeader* self) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate ? delegate->GetAllText() : nullptr;
}

void StyledTextSetter(RuntimeObjectHeader* self, TULOstring text) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return;
  // The count is taken once and the first run removed that many times, which leaves the in-memory
  // store without any record until AppendRun below. Old styles and alignments go with the runs, so
  // the text takes on those of a new run.
  for (int32_t runs = delegate->RunCount(); runs > 0; --runs) delegate->RemoveRun(0);
  StyleRunObject* run = NewStyleRun();
  StyleRunSetText(&run->header, text);
  delegate->AppendRun(run);
  // The in-memory store has made its own copy, so the reference from NewStyleRun is given up here.
  RuntimeUnlockObject(&run->header);
}

// No mixed flag is asked for, so the caller cannot tell runs that differ from runs that are all
// bold: the in-memory store answers true for both.
bool StyledTextGetBold(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate && delegate->GetBold(start, length, nullptr);
}

void StyledTextSetBold(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value) {
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetBold(start, length, value != 0);
}

bool StyledTextGetItalic(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate && delegate->GetItalic(start, length, nullptr);
}

void StyledTextSetItalic(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value) {
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetItalic(start, length, value != 0);
}

bool StyledTextGetUnderline(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate && delegate->GetUnderline(start, length, nullptr);
}

void StyledTextSetUnderline(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value) {
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetUnderline(start, length, value != 0);
}

TULOstring StyledTextGetFont(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate ? delegate->GetFont(start, length, nullptr) : nullptr;
}

void StyledTextSetFont(RuntimeObjectHeader* self, int32_t start, int32_t length, TULOstring font) {
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetFont(start, length, font);
}

int32_t StyledTextGetSize(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return 0;
  const double size = std::trunc(delegate->GetSize(start, length, nullptr));
  // NaN fails the comparisons and gives 0, as does a size outside the int32 range, whose
  // conversion would be undefined. 12.9 gives 12, and the -1 for runs of different sizes passes
  // through.
  return size >= -2147483648.0 && size <= 2147483647.0 ? static_cast<int32_t>(size) : 0;
}

void StyledTextSetSize(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t size) {
  // A float holds every whole number only up to 16777216, so larger sizes can be rounded here.
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetSize(start, length, static_cast<float>(size));
}

uint32_t StyledTextGetColor(RuntimeObjectHeader* self, int32_t start, int32_t length) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  // Over colours that differ the in-memory store answers 0xFFFFFFFF, its -1 for mixed values made
  // unsigned.
  return delegate ? delegate->GetColor(start, length, nullptr) : 0;
}

void StyledTextSetColor(RuntimeObjectHeader* self, int32_t start, int32_t length, uint32_t color) {
  if (StyledTextDelegate* delegate = KQ_DELEGATE(self)) delegate->SetColor(start, length, color);
}

int32_t StyledTextRunCountGetter(RuntimeObjectHeader* self) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  return delegate ? delegate->RunCount() : 0;
}

RuntimeObjectHeader* StyledTextRunGetter(RuntimeObjectHeader* self, int32_t index) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate || !RunIndexFits(delegate, index, false)) return nullptr;
  // The in-memory store hands out a copy, so changing the returned run does not change this text.
  StyleRunObject* run = delegate->Run(index);
  return run ? &run->header : nullptr;
}

RuntimeObjectHeader* TextRangeGetter(RuntimeObjectHeader* self, int32_t index) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate || !RunIndexFits(delegate, index, false)) return nullptr;
  RangeObject* range = delegate->RunRange(index);
  return range ? &range->header : nullptr;
}

void InsertStyledTextRun(RuntimeObjectHeader* self, RuntimeObjectHeader* run, int32_t index) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return;
  // The run is tested before the index, so a nil run at a bad index raises only
  // NilObjectException.
  StyleRunObject* styleRun = CheckedRun(run);
  if (!styleRun || !RunIndexFits(delegate, index, true)) return;
  delegate->InsertRun(styleRun, index);
  delegate->Changed();
}

void AppendStyledTextRun(RuntimeObjectHeader* self, RuntimeObjectHeader* run) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return;
  StyleRunObject* styleRun = CheckedRun(run);
  if (!styleRun) return;
  delegate->AppendRun(styleRun);
  delegate->Changed();
}

void RemoveStyledTextRun(RuntimeObjectHeader* self, int32_t index) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate || !RunIndexFits(delegate, index, false)) return;
  delegate->RemoveRun(index);
  delegate->Changed();
}

int32_t StyledTextParagraphCountGetter(RuntimeObjectHeader* self) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return 0;
  TULOstring text = delegate->GetAllText();
  // The whole text is split again at each call, so a loop that asks for the count and every
  // paragraph goes through the text many times.
  const size_t count = ParagraphsOf(text).size();
  StringRelease(text);
  return static_cast<int32_t>(count);
}

// An index past the last paragraph gives the last one; a negative index gives
// an empty paragraph at 0.
RuntimeObjectHeader* StyledTextParagraphGetter(RuntimeObjectHeader* self, int32_t index) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return nullptr;
  const ParagraphSpan span = ParagraphAt(delegate, index);
  ParagraphObject* paragraph =
      NewParagraph(span.start, span.length, delegate->GetParagraphAlignment(span.start, span.length));
  return paragraph ? &paragraph->range.header : nullptr;
}

void StyledTextSetAlignment(RuntimeObjectHeader* self, int32_t index, int32_t alignment) {
  StyledTextDelegate* delegate = KQ_DELEGATE(self);
  if (!delegate) return;
  const ParagraphSpan span = ParagraphAt(delegate, index);
  delegate->SetParagraphAlignment(span.start, span.length, alignment);
}

#undef KQ_DELEGATE

}  // namespace kq
