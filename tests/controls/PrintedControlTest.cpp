// A control drawn onto a printed page: the theme paints it through the page's
// GDK handles, and it lands on the page above what was drawn before it and
// below what is drawn after it.
#include <cairo.h>

#include "ControlsTestSupport.h"
#include "controls/PushButton.h"
#include "graphics/GraphicsCairo.h"
#include "graphics/GraphicsObject.h"
#include "ui/DrawablePane.h"

namespace kq::test {
namespace {

constexpr int32_t kPageWidth = 200;
constexpr int32_t kPageHeight = 100;
// Found in no theme's button.
constexpr uint32_t kBelow = 0x0000FF;
constexpr uint32_t kAbove = 0x00FF00;

class PrintedControlTest : public StandardControlTest {};

TEST_F(PrintedControlTest, APushButtonLandsBetweenTheShapesDrawnBeforeAndAfterIt) {
  RuntimeObjectHeader* button =
      Add(ObjectDefinitionConvert(PushButtonClassDefinition()), "Button", MakeRect(20, 20, 120, 50));
  OpenShown();
  cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  PrintCanvas canvas;
  canvas.cr = cairo_create(paper);
  Rect bounds;
  SetRect(&bounds, 0, 0, kPageWidth, kPageHeight);
  Graphics* context = NewGraphicsCairo(new DrawablePane(bounds, 24), &canvas);
  context->mOwnsOwner = 1;
  RuntimeObjectHeader* graphics = NewGraphicsObject(context);
  ASSERT_NE(graphics, nullptr);
  graphicsForeColorSetter(graphics, 0, kBelow);
  RuntimeGraphicsFillRect(graphics, 0, 0, kPageWidth, kPageHeight);
  RuntimeControlDrawInto(button, graphics, 40, 25);
  graphicsForeColorSetter(graphics, 0, kAbove);
  RuntimeGraphicsFillRect(graphics, 60, 30, 30, 10);
  PrintCanvasEndGDKDrawing(&canvas);
  RuntimeUnlockObject(graphics);
  cairo_destroy(canvas.cr);

  cairo_surface_flush(paper);
  const auto at = [paper](int32_t x, int32_t y) {
    const auto* row = cairo_image_surface_get_data(paper) + y * cairo_image_surface_get_stride(paper);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(10, 10), kBelow);
  EXPECT_EQ(at(150, 80), kBelow);
  // The theme's button, frame and face, lies within the place it was drawn at.
  EXPECT_NE(at(100, 45), kBelow);
  EXPECT_NE(at(130, 50), kBelow);
  EXPECT_EQ(at(100, 65), kBelow) << "below the button";
  EXPECT_EQ(at(155, 40), kBelow) << "right of the button";
  EXPECT_EQ(at(75, 35), kAbove);
  cairo_surface_destroy(paper);
}

}  // namespace
}  // namespace kq::test
