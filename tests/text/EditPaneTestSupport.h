// Edit panes in an open window for tests: a control whose CreatePane makes
// the kind of edit pane the test asks for, and a delegate that records what
// the pane reports and can refuse edits.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "support/OwnedString.h"
#include "text/EditControlGTK.h"

namespace kq::test {

// Every callback except the edit, key and mouse reports adds just its name, or its name and the
// selection, to events, so a test can compare the exact order of what the pane reported. The flags
// below choose the answers the pane gets and do not affect what is recorded.
class RecordingEditDelegate final : public EditControlDelegate {
 public:
  // A null text is written as nil without quotes, which keeps it apart from an empty string,
  // written as a pair of quotes. Inserting x at 3 with nothing deleted reads ProcessEdit 3,0,3
  // "x". The final bool argument is not recorded.
  bool ProcessEdit(EditControl*, int32_t start, int32_t deleteCount, int32_t insertPosition, TULOstring text,
                   bool) override {
    events.push_back("ProcessEdit " + std::to_string(start) + "," + std::to_string(deleteCount) + "," +
                     std::to_string(insertPosition) + " " + (text ? "\"" + BytesOf(text) + "\"" : "nil"));
    // True refuses the edit, and the attempt has already been recorded by then.
    return refuseEdits;
  }
  void TextChange(EditControl*) override { events.push_back("TextChange"); }
  // The selection is read from the pane during the callback, so the entry shows what SelStart and
  // SelLength answer at that moment, not at the end of the test.
  void SelChange(EditControl* pane) override {
    events.push_back("SelChange " + std::to_string(pane->SelStart()) + "," + std::to_string(pane->SelLength()));
  }
  void GotFocus(EditControl*) override { events.push_back("GotFocus"); }
  void LostFocus(EditControl*) override { events.push_back("LostFocus"); }
  bool KeyDownByte(EditControl*, uint8_t key, uint16_t, int32_t) override {
    events.push_back("KeyDown " + std::to_string(key));
    return consumeKeys;
  }
  void EnableMenuItems(EditControl*) override { events.push_back("EnableMenuItems"); }
  bool MouseDown(EditControl*, int32_t x, int32_t y) override {
    events.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return false;
  }
  void MouseUp(EditControl*, int32_t x, int32_t y) override {
    events.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
  }

  std::vector<std::string> events;
  bool refuseEdits = false;
  bool consumeKeys = false;
};

enum class EditKind { kStyledMultiLine, kPlainMultiLine, kStyledSingleLine, kPlainSingleLine };

struct EditPaneRequest {
  EditKind kind = EditKind::kStyledMultiLine;
  bool horizontalScrollBar = false;
  bool verticalScrollBar = true;
  bool border = true;
};

// The CreatePane hook receives just the control, so the test passes its wishes through this shared
// request. It has to be filled in before the pane is made.
inline EditPaneRequest& NextEditPane() {
  static EditPaneRequest request;
  return request;
}

// The panes made here share this one delegate, and its static lifetime means a pane's pointer to
// it cannot dangle while tests run.
inline RecordingEditDelegate& EditEvents() {
  static RecordingEditDelegate delegate;
  return delegate;
}

// "System" at 12 points, the size the style-data examples use.
inline const TextStyle& EditTestStyle() {
  static const TextStyle style{StringFromLiteral("System"), 0, 0, 0, 0, 12.0f};
  return style;
}

// Installed as the host class's CreatePane. It builds the pane from the control's own bounds and
// NextEditPane, then links control and pane to each other.
inline void MakeEditPane(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  // Rect takes top, left, bottom, right, so Open's default of 10, 10, 110, 210 is 200 wide and 100
  // high.
  const Rect bounds{self->top, self->left, self->bottom, self->right};
  const EditPaneRequest& request = NextEditPane();
  RecordingEditDelegate* delegate = &EditEvents();
  EditControl* pane = nullptr;
  // The suffix 2 does not mean the same for both shapes: CreateMultiline makes the styled
  // multi-line pane, but CreateSingleLine2 makes the styled single-line one.
  switch (request.kind) {
    case EditKind::kStyledMultiLine:
      pane = EditControlCreateMultiline(delegate, self->windowPane, 0, bounds, request.border, EditTestStyle(),
                                        request.verticalScrollBar, request.horizontalScrollBar);
      break;
    case EditKind::kPlainMultiLine:
      pane = EditControlCreateMultiline2(delegate, self->windowPane, 0, bounds, request.border, EditTestStyle(),
                                         request.verticalScrollBar, request.horizontalScrollBar);
      break;
    case EditKind::kStyledSingleLine:
      pane = EditControlCreateSingleLine2(delegate, self->windowPane, 0, bounds, request.border, EditTestStyle());
      break;
    case EditKind::kPlainSingleLine:
      pane = EditControlCreateSingleLine(delegate, self->windowPane, 0, bounds, request.border, EditTestStyle());
      break;
  }
  pane->mOwner = control;
  self->pane = pane;
}

inline RuntimeClass* EditHostClass() {
  // The static makes the subclass once per process, and later tests reuse it.
  static RuntimeClass* const c = NewSubclass(RectControlClassDefinition(), "EditHost",
                                             {{kControlCreatePane, reinterpret_cast<void*>(&MakeEditPane)}});
  return c;
}

class EditPaneTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    // Both shared objects are assigned fresh values in place, so flags, events and requests from
    // an earlier test do not leak into this one while their addresses stay the same.
    EditEvents() = RecordingEditDelegate();
    NextEditPane() = EditPaneRequest();
  }

  // Opens a window holding one edit pane of the kind.
  EditControlGTK* Open(EditKind kind, const Rect& bounds = Rect{10, 10, 110, 210}, bool horizontalScrollBar = false) {
    // The request is written before the control is added and the window opened, because
    // MakeEditPane reads it when it runs.
    NextEditPane().kind = kind;
    NextEditPane().horizontalScrollBar = horizontalScrollBar;
    control_ = Add(EditHostClass(), "Edit", bounds);
    OpenWindow();
    Pump();
    // Reports caused by opening, including those delivered by Pump, are dropped so a test sees
    // just what it triggers itself.
    EditEvents().events.clear();
    return AsEditControlGTK(static_cast<EditControl*>(AsControlObject(control_)->pane));
  }

  // Runs the main loop until no events are pending. FALSE keeps an iteration from blocking when
  // there is nothing to do.
  static void Pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  static void Set(EditControl* pane, const std::string& utf8) {
    OwnedString text(MakeString(utf8, kEncodingUTF8));
    pane->SetText(text.s);
  }
  static std::string Text(EditControl* pane) {
    OwnedString text(pane->GetTextUTF8());
    return BytesOf(text.s);
  }

  RuntimeObjectHeader* control_ = nullptr;
};

}  // namespace kq::test
