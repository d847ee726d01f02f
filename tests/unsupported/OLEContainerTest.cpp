// An OLEContainer in a real window: a pane that shows nothing and never holds
// an object; and a NotePlayer, which has no pane at all.
#include "controls/ControlsTestSupport.h"
#include "graphics/Graphics.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/DrawablePane.h"
#include "unsupported/NotePlayer.h"
#include "unsupported/OLEContainer.h"
#include "unsupported/OLEContainerPane.h"

namespace kq::test {
namespace {

// Shared by the whole file and never reset by the handler, so a test sets it to zero before it
// counts.
int32_t gWindowlessAsked = 0;

// Reaches the subclass as a plain void*, so the compiler can't check it against the hook:
// parameter and result have to fit by hand.
int32_t AllowWindowless(RuntimeObjectHeader*) {
  ++gWindowlessAsked;
  return 0x101;  // only the low byte counts
}

class OLEContainerTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Container(const Rect& bounds) {
    // Static, so the subclass is made on the first call and reused by later tests in the same
    // process; only the instance is new.
    static RuntimeClass* const c = NewSubclass(
        OLEContainerClassDefinition(), "TestOLEContainer",
        {{OLEContainerEventHook(kOLEContainerEnableWindowlessMode)->eventNumber,
          reinterpret_cast<void*>(&AllowWindowless)}});
    return Add(c, "Container", bounds);
  }
  static OLEContainer* Pane(RuntimeObjectHeader* container) {
    // An unchecked cast, good for containers only. A null pane stays null, which lets a caller
    // test for it.
    return static_cast<OLEContainer*>(AsControlObject(container)->pane);
  }
  static std::string LicenseKey(RuntimeObjectHeader* container) {
    OwnedString key(stringGetter(container, offsetof(OLEContainerObject, licenseKey)));
    return BytesOf(key.s);
  }
};

TEST_F(OLEContainerTest, OpensShowingNothingAndCreateFails) {
  RuntimeObjectHeader* container = Container(MakeRect(40, 30, 140, 90));
  OpenShown();
  ASSERT_NE(Pane(container), nullptr);
  // Tried first without a program ID and then with one, so the failure doesn't hang on the ID
  // being unset.
  EXPECT_FALSE(OLEContainerCreateObject(container, true));
  OwnedString id(MakeString("Shell.Explorer"));
  stringSetter(container, offsetof(OLEContainerObject, programID), id.s);
  EXPECT_FALSE(OLEContainerCreateObject(container, true));
  EXPECT_EQ(LicenseKey(container), "");
  EXPECT_EQ(OLEContainerContentGetter(container, 0), nullptr);
  // No object was ever made, so this covers destroying nothing.
  OLEContainerDestroyObject(container);
  // Carries out the pending repaints before the pixels are read; without it the area could still
  // show what was there before the container was drawn.
  gdk_window_process_all_updates();
  Settle();
  GdkWindow* shown = GTK_WIDGET(WindowView(window_)->GetGtkWindow())->window;
  // The container covers 40 to 140 across and 30 to 90 down. The area read starts at 30, 20 and is
  // 120 by 80, which leaves ten pixels of window on each side, so a frame or a fill of another
  // colour would show.
  const std::vector<uint32_t> area = DrawableArea(shown, 30, 20, 120, 80);
  ASSERT_FALSE(area.empty());
  for (uint32_t colour : area) ASSERT_EQ(colour, area.front());
}

TEST_F(OLEContainerTest, DelegatePassesEventsToTheHandlers) {
  RuntimeObjectHeader* container = Container(MakeRect(10, 10, 60, 60));
  OpenShown();
  OLEContainerDelegate* delegate = Pane(container)->Delegate();
  // Reset after the window is open, so that only the direct call below is counted.
  gWindowlessAsked = 0;
  EXPECT_TRUE(delegate->EnableWindowlessMode());
  EXPECT_EQ(gWindowlessAsked, 1);
  EXPECT_EQ(delegate->EventTriggered(nullptr, nullptr), nullptr);
  // These give no result to check; the test is that they return with no object present and no
  // handler added for them.
  delegate->ShowObject();
  delegate->GotFocus();
  delegate->LostFocus();
}

// Drawing into a picture copies the blank place of the object; a pane
// without area copies nothing.
TEST_F(OLEContainerTest, DrawIntoCopiesABlankPlaceUnlessThePaneHasNoArea) {
  RuntimeObjectHeader* container = Container(MakeRect(10, 10, 30, 30));
  OpenShown();
  OLEContainer* pane = Pane(container);
  const struct {
    Rect bounds;
    uint32_t atTheCorner;
  } cases[] = {
      {MakeRect(10, 10, 30, 30), 0xFFFFFF},
      {MakeRect(10, 10, 10, 30), 0x000000},
      {MakeRect(10, 10, 30, 10), 0x000000},
  };
  // The picture starts black, so a white pixel at 10, 10 proves a copy and a black one proves
  // none. That point is the first pixel of the 20 by 20 pane; the other two cases have width 0 and
  // height 0 there.
  for (const auto& c : cases) {
    pane->SetBounds(c.bounds, false);
    auto* picture = new DrawablePane(MakeRect(0, 0, 40, 40), 24);
    Graphics* graphics = picture->NewGraphics();
    graphics->SetForeColor(kBlackColor);
    graphics->PaintRect(MakeRect(0, 0, 40, 40));
    pane->DrawInto(graphics);
    const std::vector<uint32_t> corner = DrawableArea(picture->GetPixmap(), 10, 10, 1, 1);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0], c.atTheCorner) << c.bounds.right - c.bounds.left << "x" << c.bounds.bottom - c.bounds.top;
    // The graphics draws on the picture, so it goes before the picture is released.
    GraphicsDelete(graphics);
    DrawableUnlock(picture);
  }
}

TEST_F(OLEContainerTest, NotePlayerInAWindowHasNoPane) {
  RuntimeObjectHeader* player =
      Add(ObjectDefinitionConvert(NotePlayerClassDefinition()), "Player", MakeRect(10, 10, 40, 40));
  OpenShown();
  // Looked at only once the window is open, the point at which a container already has its pane,
  // so null doesn't just mean too early.
  EXPECT_EQ(AsControlObject(player)->pane, nullptr);
}

}  // namespace
}  // namespace kq::test
