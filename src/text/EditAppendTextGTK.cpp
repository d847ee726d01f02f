// AppendText: a field used as a log keeps its last LimitText characters and
// stays scrolled to the end only when it already was.
//
// A multi-line log appends without laying its text out: whether the end
// shows comes from the line heights the view keeps, the oldest characters go
// and the new ones arrive at the end without moving the selection through
// GTK when it stays where it was, and following the end is left to GTK's
// pending scroll, which it performs once the text is laid out.
#include <algorithm>

#include "text/EditControlGTK.h"
#include "text/EditField.h"
#include "text/TextCharacters.h"

namespace kq {
namespace {

constexpr int32_t kTextEnd = 0x7FFFFFFF;

// The text length and the selection noted before the append.
struct NotedText {
  int32_t length;
  int32_t start;
  int32_t selected;
};

NotedText Note(EditControl* pane) { return {pane->TextLength(), pane->SelStart(), pane->SelLength()}; }

// How many of the first characters must go so that the text stays within
// the limit; 0 without a limit.
int32_t Excess(int32_t limit, int32_t length, int32_t adding) {
  if (limit <= 0) return 0;
  const int64_t excess = int64_t(length) + adding - limit;
  return excess <= 0 ? 0 : int32_t(std::min<int64_t>(excess, length));
}

// Moves the noted selection with the text when its first characters go.
void DropFront(NotedText* noted, int32_t count) {
  noted->length -= count;
  noted->start -= count;
  if (noted->start < 0) {
    noted->selected = std::max(0, noted->selected + noted->start);
    noted->start = 0;
  }
}

void AppendToLine(EditControl* pane, int32_t limit, TULOstring text) {
  NotedText noted = Note(pane);
  const int32_t excess = Excess(limit, noted.length, TextCharacterCount(text));
  if (excess) {
    pane->SetSelection(0, excess);
    pane->InsertText(nullptr);
    DropFront(&noted, excess);
  }
  pane->SetSelStart(kTextEnd);
  pane->InsertText(text);
  if (noted.start < noted.length) pane->SetSelection(noted.start, noted.start + noted.selected);
}

void AppendToLog(EditControlGTK* pane, int32_t limit, TULOstring text) {
  NotedText noted = Note(pane);
  const bool endVisible = pane->IsEndVisible();
  const int32_t excess = Excess(limit, noted.length, TextCharacterCount(text));
  // Only a view that keeps its place and loses lines above it goes back to
  // its first line; otherwise nothing above the view changes.
  const bool returnToFirstLine = excess && !endVisible;
  const int32_t firstLine = returnToFirstLine ? pane->ScrollPosition() : 0;
  if (excess) {
    pane->RemoveLeadingCharacters(excess);
    DropFront(&noted, excess);
  }
  const bool caretAtEnd = endVisible || noted.start >= noted.length;
  if (caretAtEnd) pane->PlaceCaretAtEnd();
  pane->AppendAtEnd(text);
  if (caretAtEnd) {
    pane->PlaceCaretAtEnd();
  } else if (pane->SelStart() != noted.start || pane->SelLength() != noted.selected) {
    pane->SetSelection(noted.start, noted.start + noted.selected);
  }
  if (endVisible) {
    pane->FollowCaret();
  } else if (returnToFirstLine) {
    pane->SetScrollPosition(firstLine);
  }
}

}  // namespace

void editAppendText(RuntimeObjectHeader* control, TULOstring text) {
  EditControl* pane = EditPaneOf(control);
  if (!pane || !text) return;
  const int32_t limit = AsEditField(control)->limitText;
  if (pane->IsMultiLine()) {
    AppendToLog(AsEditControlGTK(pane), limit, text);
  } else {
    AppendToLine(pane, limit, text);
  }
}

}  // namespace kq
