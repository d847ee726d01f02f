// The user types, clicks and tabs in real edit panes (xdotool through the
// X server), and the pane reports it in order.
#include <string>
#include <vector>

#include "text/EditPaneTestSupport.h"

namespace kq::test {
namespace {

using Events = std::vector<std::string>;

class EditPaneUserTest : public EditPaneTest {
 protected:
  // Keeps the control in control_, which Focus and the tests click on. The kind is set before the
  // control is added, so that the pane is opened with it.
  EditControlGTK* OpenForTyping(EditKind kind) {
    NextEditPane().kind = kind;
    control_ = Add(EditHostClass(), "Edit", Rect{10, 10, 110, 210});
    OpenShown();
    Pump();
    return AsEditControlGTK(static_cast<EditControl*>(AsControlObject(control_)->pane));
  }
  // Clicks into the pane and forgets what that reported.
  void Focus() {
    Click(control_, 5, 5);
    // Cleared after the click, so the expected lists begin with what the test itself does.
    EditEvents().events.clear();
  }
};

TEST_F(EditPaneUserTest, TypingReportsKeyEditChangeAndSelectionInOrder) {
  for (EditKind kind : {EditKind::kPlainSingleLine, EditKind::kStyledMultiLine}) {
    EditControlGTK* pane = OpenForTyping(kind);
    Focus();
    XDoTool("type --delay 50 ab");
    EXPECT_EQ(Text(pane), "ab");
    // 97 and 98 are the character codes of "a" and "b". The edit check comes between the key and
    // the change of the text, and the selection is reported last, already past the new character.
    // Both kinds must give the same list.
    EXPECT_EQ(EditEvents().events,
              (Events{"KeyDown 97", "ProcessEdit 0,0,0 \"a\"", "TextChange", "EnableMenuItems", "SelChange 1,0",
                      "KeyDown 98", "ProcessEdit 1,0,1 \"b\"", "TextChange", "EnableMenuItems", "SelChange 2,0"}));
    Restart();
  }
}

TEST_F(EditPaneUserTest, RefusedKeysLeaveTheTextAlone) {
  EditControlGTK* pane = OpenForTyping(EditKind::kPlainSingleLine);
  Focus();
  EditEvents().refuseEdits = true;
  XDoTool("type --delay 50 xy");
  EXPECT_EQ(Text(pane), "");
  EditEvents().refuseEdits = false;
  Key("BackSpace");
  // With the caret at 0 in an empty field, BackSpace still asks, naming the position before the
  // caret, -1, and nil because nothing is inserted.
  EXPECT_EQ(EditEvents().events.back(), "ProcessEdit -1,1,-1 nil");
}

TEST_F(EditPaneUserTest, AClickThatMovesNothingReportsNoSelectionChange) {
  EditControlGTK* pane = OpenForTyping(EditKind::kStyledMultiLine);
  // Empty text leaves the caret only one place to be, so no click can move it.
  Set(pane, "");
  Focus();
  Click(control_, 5, 5);
  for (const std::string& event : EditEvents().events) EXPECT_EQ(event.find("SelChange"), std::string::npos) << event;
  EXPECT_EQ(EditEvents().events.front(), "MouseDown 5,5");
}

TEST_F(EditPaneUserTest, ReturnGoesIntoTheMultiLinePaneWithoutAnEditCheck) {
  EditControlGTK* pane = OpenForTyping(EditKind::kStyledMultiLine);
  Focus();
  XDoTool("type --delay 50 a");
  Key("Return");
  XDoTool("type --delay 50 b");
  EXPECT_EQ(Text(pane), "a\nb");
  // An edit check for Return would come after "a", at position 1, and carry no text.
  for (const std::string& event : EditEvents().events) EXPECT_NE(event, "ProcessEdit 1,0,1 nil");
}

TEST_F(EditPaneUserTest, LeavingAnEmptyFieldShowsItsCueText) {
  NextEditPane().kind = EditKind::kPlainSingleLine;
  RuntimeObjectHeader* other = Add(EditHostClass(), "Other", Rect{130, 10, 155, 210});
  EditControlGTK* pane = OpenForTyping(EditKind::kPlainSingleLine);
  OwnedString cue(MakeString("Name"));
  pane->SetCueText(cue.s);
  Focus();
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pane->Entry())), "");
  Click(other, 5, 5);
  // The cue is put into the entry as its real text, so the pane must tell it from typed text and
  // still answer with an empty string.
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pane->Entry())), "Name");
  EXPECT_EQ(Text(pane), "");
  // Focus has to take the cue out again, or the typed "Jo" would join "Name".
  Focus();
  XDoTool("type --delay 50 Jo");
  Click(other, 5, 5);
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pane->Entry())), "Jo");
  EXPECT_EQ(Text(pane), "Jo");
}

}  // namespace
}  // namespace kq::test
