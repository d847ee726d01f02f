// Controls that the theme paints through a Graphics, in a window with a menu
// bar: what they paint lands where they are in the window's content, as the
// X server shows it, and nothing else changes; drawn into a picture they
// start at its top-left as before.
#include <set>

#include "ControlsTestSupport.h"
#include "controls/BevelButton.h"
#include "controls/PushButton.h"
#include "controls/Scroller.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/OwnedString.h"
#include "ui/DrawablePane.h"
#include "ui/MenuTestSupport.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// Found in no theme's button.
constexpr uint32_t kBackground = 0x0000FF;

struct SilentBevelOwner final : BevelButtonDelegate {};

class ThemePaintBelowMenuBarTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    if (IsSkipped()) return;
    application_ = ObjectDefinitionNewInstance(ApplicationClassDefinition());
    RuntimeSetApplicationObject(application_);
  }
  void TearDown() override {
    StandardControlTest::TearDown();
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(application_);
  }

  // Opens the window with a push button and a File menu in its menu bar.
  RuntimeObjectHeader* OpenButtonBelowMenuBar() {
    RuntimeObjectHeader* button =
        Add(ObjectDefinitionConvert(PushButtonClassDefinition()), "Button", MakeRect(20, 20, 120, 50));
    OpenWithMenuBar();
    return button;
  }
  // Opens the window with a File menu in its menu bar and waits until the
  // content lies below the bar.
  void OpenWithMenuBar() {
    OpenShown();
    bar_.object = NewMenuBar();
    file_.object = NewMenuItem("File", "FileMenu");
    RuntimeMenuItemAppend(bar_.get(), file_.get());
    WindowMenuBarSetter(window_, 0, bar_.get());
    ASSERT_TRUE(RunMainLoopUntil([this] { return WindowContentTop(View()) > 0; }));
    Settle();
    contentTop_ = WindowContentTop(View());
    ASSERT_GT(contentTop_, 0);
  }

  GdkDrawable* Shown() const { return GTK_WIDGET(View()->GetGtkWindow())->window; }
  int32_t ShownHeight() const { return contentTop_ + 200; }
  std::vector<uint32_t> ShownPixels() {
    gdk_flush();
    return DrawableArea(Shown(), 0, 0, kShownWidth, ShownHeight());
  }

  // Every pixel that differs between the two images lies in the content
  // rectangle, and its first and last rows (the theme's frame) both changed.
  void ExpectChangedOnlyIn(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                           const Rect& content) {
    ASSERT_EQ(before.size(), after.size());
    const int32_t top = content.top + contentTop_, bottom = content.bottom + contentTop_;
    std::set<int32_t> changedRows;
    int32_t outside = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i] == after[i]) continue;
      const int32_t x = static_cast<int32_t>(i) % kShownWidth, y = static_cast<int32_t>(i) / kShownWidth;
      if (x < content.left || x >= content.right || y < top || y >= bottom) {
        ++outside;
      } else {
        changedRows.insert(y);
      }
    }
    EXPECT_EQ(outside, 0) << "pixels changed outside the control, a menu bar of " << contentTop_ << " above";
    EXPECT_TRUE(changedRows.count(top)) << "the frame's top row";
    EXPECT_TRUE(changedRows.count(bottom - 1)) << "the frame's bottom row";
  }

  static constexpr int32_t kShownWidth = 300;
  RuntimeObjectHeader* application_ = nullptr;
  OwnedObject bar_, file_;
  int32_t contentTop_ = 0;
};

TEST_F(ThemePaintBelowMenuBarTest, APushButtonDrawnThroughTheWindowsGraphicsLandsWhereItIsAsked) {
  RuntimeObjectHeader* button = OpenButtonBelowMenuBar();
  const std::vector<uint32_t> before = ShownPixels();
  RuntimeObjectHeader* graphics = windowGraphicsGetter(window_, 0);
  RuntimeControlDrawInto(button, graphics, 20, 100);
  RuntimeUnlockObject(graphics);
  ExpectChangedOnlyIn(before, ShownPixels(), MakeRect(20, 100, 120, 130));
}

// As an edit field that is not shown draws its scroll bars.
TEST_F(ThemePaintBelowMenuBarTest, AScrollBarImageDrawnThroughTheWindowsGraphicsLandsWhereItIsAsked) {
  RuntimeObjectHeader* button = OpenButtonBelowMenuBar();
  const std::vector<uint32_t> before = ShownPixels();
  Graphics* graphics = View()->NewGraphics();
  PaintScrollbar(AsControlObject(button)->pane->GetWidget(), graphics, Point{100, 200}, Point{180, 216}, true, true,
                 0, 0, 100);
  GraphicsDelete(graphics);
  ExpectChangedOnlyIn(before, ShownPixels(), MakeRect(200, 100, 216, 180));
}

TEST_F(ThemePaintBelowMenuBarTest, ABevelButtonPaintsItsBoxWhereItIsInTheContent) {
  OpenWithMenuBar();
  const std::vector<uint32_t> before = ShownPixels();
  static SilentBevelOwner owner;
  OwnedString caption(StringFromLiteral(""));
  const Rect bounds = MakeRect(40, 10, 140, 30);
  // Closed with the window, as a list header's buttons are with the list.
  auto* bevel = new BevelButton(&owner, TextStyle{}, View(), 0, bounds, caption.s, 1);
  bevel->Show(true);
  Settle();
  bevel->RedrawNow();
  ExpectChangedOnlyIn(before, ShownPixels(), bounds);
}

TEST_F(ThemePaintBelowMenuBarTest, APushButtonDrawnIntoAPictureStartsAtItsTopLeft) {
  RuntimeObjectHeader* button = OpenButtonBelowMenuBar();
  RuntimeObjectHeader* picture = Keep(newPicture(120, 50, 32));
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
  graphicsForeColorSetter(graphics, 0, kBackground);
  RuntimeGraphicsFillRect(graphics, 0, 0, 120, 50);
  RuntimeControlDrawInto(button, graphics, 0, 0);
  RuntimeUnlockObject(graphics);
  PictureDrawable(picture)->DropPixbuf();
  const std::vector<uint32_t> pixels = DrawableArea(PictureDrawable(picture)->GetPixmap(), 0, 0, 120, 50);
  ASSERT_EQ(pixels.size(), 120u * 50u);
  const auto at = [&pixels](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * 120 + x)]; };
  EXPECT_NE(at(50, 0), kBackground) << "the frame's top row";
  EXPECT_NE(at(0, 15), kBackground) << "the frame's left column";
  EXPECT_NE(at(50, 29), kBackground) << "the frame's bottom row";
  EXPECT_EQ(at(50, 30), kBackground);
  EXPECT_EQ(at(110, 15), kBackground);
}

}  // namespace
}  // namespace kq::test
