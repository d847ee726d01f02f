// The group box: its caption on the GtkFrame, a disabled start without the
// Enabled setter, its own mouse events, and nil controls reported.
#include "ControlsTestSupport.h"
#include "controls/GroupBox.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

// Builds a group box in a test window, drives it through its caption accessors and real clicks,
// and reads the outcome from the GTK widget and from a trace. The two handlers below are installed
// on a subclass and write to the trace that WindowTrace returns. A test adds the box and sets its
// fields before OpenShown, because the pane it inspects is there only once the window is open. The
// nil case needs no window and counts assertion reports instead.
constexpr int32_t kMouseDown = kRectControlEventCount;
constexpr int32_t kMouseUp = kRectControlEventCount + 2;

int32_t OnMouseDown(RuntimeObjectHeader* box, int32_t x, int32_t y) {
  Trace(box, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  // A nonzero answer claims the press; the click test relies on this to see MouseUp follow
  // MouseDown.
  return 1;
}
void OnMouseUp(RuntimeObjectHeader* box, int32_t x, int32_t y) {
  Trace(box, "MouseUp " + std::to_string(x) + "," + std::to_string(y));
}

RuntimeClass* BoxClass() {
  static RuntimeClass* const c = NewSubclass(GroupBoxClassDefinition(), "TestGroupBox",
                                             {{kMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                                              {kMouseUp, reinterpret_cast<void*>(&OnMouseUp)}});
  return c;
}

using GroupBoxTest = StandardControlTest;

TEST_F(GroupBoxTest, TheCaptionShowsWithItsMnemonicAndADisabledBoxStartsDisabled) {
  RuntimeObjectHeader* box = Add(BoxClass(), "Box", MakeRect(20, 20, 220, 120));
  OwnedString caption(StringFromLiteral("&Options"));
  groupCaptionSetter(box, 0, caption.s);
  // Written straight to the field, and before OpenShown, so the pane has to pick the state up when
  // it is made.
  AsControlObject(box)->enabled = 0;
  OpenShown();
  auto* pane = static_cast<GroupBox*>(AsControlObject(box)->pane);
  EXPECT_EQ(sizeof(GroupBoxObject), GroupBoxClassDefinition()->objectSize);
  EXPECT_FALSE(pane->mEnabled);
  OwnedString shown(pane->GetCaption());
  EXPECT_EQ(TextOf(shown.s), "Options");
  GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(pane->GetWidget()));
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)), static_cast<guint>(GDK_KEY_o));
  OwnedString read(groupCaptionGetter(box, 0));
  // The control keeps the caption with its ampersand, while the pane's own caption above has lost
  // it to the mnemonic.
  EXPECT_EQ(TextOf(read.s), "&Options");
}

TEST_F(GroupBoxTest, AClaimedPressIsFollowedByMouseUpInTheBoxsCoordinates) {
  RuntimeObjectHeader* box = Add(BoxClass(), "Box", MakeRect(20, 20, 220, 120));
  OpenShown();
  WindowTrace().clear();
  Click(box, 40, 50);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown 40,50 Box", "MouseUp 40,50 Box"}));
}

TEST(GroupBoxCaption, ANilControlIsReportedAndLeftAlone) {
  Asserts().reports.clear();
  EXPECT_EQ(groupCaptionGetter(nullptr, 0), nullptr);
  groupCaptionSetter(nullptr, 0, nullptr);
  EXPECT_EQ(Asserts().reports.size(), 2u);
  Asserts().reports.clear();
}

}  // namespace
}  // namespace kq::test
