// The StyledText property of a styled field: the object over the pane, and
// a new one filled from another StyledText's runs and paragraph alignments.
#include "kernel/exceptions/RuntimeAssert.h"
#include "text/EditField.h"
#include "text/Range.h"
#include "ui/ControlAccessors.h"

namespace kq {
namespace {

constexpr char kEditControlSource[] = "../Common/runEditControl";

void CopyRuns(RuntimeObjectHeader* from, RuntimeObjectHeader* to) {
  const int32_t count = StyledTextRunCountGetter(from);
  for (int32_t i = 0; i < count; ++i) {
    RuntimeObjectHeader* run = StyledTextRunGetter(from, i);
    AppendStyledTextRun(to, run);
    RuntimeUnlockObject(run);
  }
}

void CopyParagraphAlignments(RuntimeObjectHeader* from, RuntimeObjectHeader* to) {
  const int32_t count = StyledTextParagraphCountGetter(from);
  for (int32_t i = 0; i < count; ++i) {
    RuntimeObjectHeader* paragraph = StyledTextParagraphGetter(from, i);
    if (!paragraph) {
      ReportFailure(kEditControlSource, 1960, "para");
      continue;
    }
    StyledTextSetAlignment(to, i, reinterpret_cast<ParagraphObject*>(paragraph)->alignment);
    RuntimeUnlockObject(paragraph);
  }
}

// The application may keep the old object past the field's window: it must
// no longer reach the pane.
void LetGoOfStyledText(StyledTextObject* styled, EditControl* pane) {
  if (!styled) return;
  if (styled->delegate == static_cast<StyledTextDelegate*>(pane)) styled->delegate = nullptr;
  RuntimeUnlockObject(StyledTextHeader(styled));
}

}  // namespace

RuntimeObjectHeader* StyledTextObjectGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control) {
    ReportFailure(kEditControlSource, 1907, "ctl");
    return nullptr;
  }
  RuntimeObjectHeader* styled = StyledTextHeader(AsEditField(control)->styledText);
  if (styled) RuntimeLockObject(styled);
  return styled;
}

void StyledTextObjectSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* value) {
  if (!control) {
    ReportFailure(kEditControlSource, 1917, "ctl");
    return;
  }
  EditFieldObject* self = AsEditField(control);
  EditControl* pane = EditPaneOf(control);
  if (value == StyledTextHeader(self->styledText) || !self->styled || !pane) return;
  if (value && !reinterpret_cast<StyledTextObject*>(value)->delegate) return;
  // The new object may be the only reference that keeps value alive.
  if (value) RuntimeLockObject(value);
  LetGoOfStyledText(self->styledText, pane);
  self->styledText = EditNewStyledText(pane);
  editTextSetter(control, 0, nullptr);
  if (value) {
    CopyRuns(value, StyledTextHeader(self->styledText));
    CopyParagraphAlignments(value, StyledTextHeader(self->styledText));
    RuntimeUnlockObject(value);
  }
  RuntimeControlRefresh(control, true);
}

}  // namespace kq
