// AppendText: a field used as a log keeps its last LimitText characters and
// stays scrolled to the end only when it already was.
#include <algorithm>

#include "text/EditControlGTK.h"
#include "text/EditField.h"
#include "text/TextCharacters.h"

namespace kq {
namespace {

constexpr int32_t kTextEnd = 0x7FFFFFFF;

// Drops the first characters that would pass the limit, moving the noted
// selection with the text.
void MakeRoom(EditControl* pane, int32_t limit, int32_t adding, int32_t* length, int32_t* start,
              int32_t* selected) {
  const int64_t excess = int64_t(*length) + adding - limit;
  if (limit <= 0 || excess <= 0) return;
  const int32_t k = int32_t(std::min<int64_t>(excess, *length));
  pane->SetSelection(0, k);
  pane->InsertText(nullptr);
  *length -= k;
  *start -= k;
  if (*start < 0) {
    *selected = std::max(0, *selected + *start);
    *start = 0;
  }
}

}  // namespace

void editAppendText(RuntimeObjectHeader* control, TULOstring text) {
  EditControl* pane = EditPaneOf(control);
  if (!pane || !text) return;
  int32_t length = pane->TextLength();
  int32_t start = pane->SelStart();
  int32_t selected = pane->SelLength();
  const int32_t firstLine = pane->ScrollPosition();
  const bool multiLine = pane->IsMultiLine();
  const bool endVisible = multiLine && AsEditControlGTK(pane)->IsEndVisible();
  MakeRoom(pane, AsEditField(control)->limitText, TextCharacterCount(text), &length, &start, &selected);
  pane->SetSelStart(kTextEnd);
  pane->InsertText(text);
  if (start < length) pane->SetSelection(start, start + selected);
  if (!multiLine) return;
  if (!endVisible) {
    pane->SetScrollPosition(firstLine);
  } else {
    pane->SetSelStart(kTextEnd);
  }
}

}  // namespace kq
