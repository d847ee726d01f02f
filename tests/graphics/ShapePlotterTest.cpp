/*
 * Tests shape drawing at three depths. Outlines and clipping are checked as plain lists of points,
 * the plotter is run against a Graphics that only counts coordinates, and whole shapes are drawn
 * into pictures that are read back as rows of letters, one letter a pixel. The tests make runtime
 * shape objects, write straight into their records and leave the release to the shared fixture.
 * Only the picture tests need GDK.
 */
#include "graphics/ShapePlotter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "RecordingGraphics.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/RGBSurface.h"
#include "graphics/ShapeOutlines.h"
#include "graphics/Shapes2D.h"
#include "kernel/containers/Array.h"

namespace kq {
namespace {

using Rows = std::vector<std::string>;
constexpr uint32_t kX = offsetof(Object2DObject, x);
constexpr uint32_t kRotation = offsetof(Object2DObject, rotation);

// Shapes made by one test, released at its end.
class ShapeFixture {
 protected:
  // Goes from newest to oldest, so a group made after its members lets go of them first. It runs
  // after TearDown, when the test's picture is already gone.
  ~ShapeFixture() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) RuntimeUnlockObject(*it);
  }
  // The cast isn't checked, so Record has to be the layout that belongs to the definition. The
  // pointer is borrowed: the list holds the reference, and callers don't unlock it.
  template <typename Record>
  Record* Make(ObjectDefinition* definition) {
    made.push_back(ObjectDefinitionNewInstance(definition));
    return reinterpret_cast<Record*>(made.back());
  }
  // x and y give the middle of the rectangle, not its corner.
  RectShapeObject* Rect(double x, double y, double w, double h, uint32_t color) {
    auto* rect = Make<RectShapeObject>(RectShapeClassDefinition());
    rect->base.x = x;
    rect->base.y = y;
    rect->width = w;
    rect->height = h;
    rect->base.fillColor = color;
    return rect;
  }
  // Works because each shape record begins with the runtime's object header.
  static RuntimeObjectHeader* Header(void* record) { return reinterpret_cast<RuntimeObjectHeader*>(record); }

  std::vector<RuntimeObjectHeader*> made;
};

class ShapeOutlineTest : public testing::Test, public ShapeFixture {};

TEST_F(ShapeOutlineTest, SegmentCountsFollowSizeAndStayBounded) {
  Outline outline;
  auto* oval = Make<OvalShapeObject>(OvalShapeClassDefinition());
  oval->rect.width = 100;
  oval->rect.height = 50;
  // (100 + 50) x 0.2 = 30, the same rule the round rectangle follows below. The next cases show
  // the limits: never fewer than 8 for a tiny oval, nor more than 1,024 for a huge one. Each call
  // replaces what the outline held.
  OvalOutline(*oval, &outline);
  EXPECT_EQ(outline.size(), 30u);
  oval->rect.width = oval->rect.height = 2;
  OvalOutline(*oval, &outline);
  EXPECT_EQ(outline.size(), 8u);
  oval->rect.width = 1e300;
  OvalOutline(*oval, &outline);
  EXPECT_EQ(outline.size(), 1024u);
  // A count set by hand is taken as it is, even below the computed minimum of 8.
  oval->segments = 5;
  OvalOutline(*oval, &outline);
  EXPECT_EQ(outline.size(), 5u);

  auto* round = Make<RoundRectShapeObject>(RoundRectShapeClassDefinition());
  round->cornerWidth = round->cornerHeight = 40;
  RoundRectOutline(*round, &outline);
  // (16 + 3) / 4 is 4 segments a corner, so each corner has 5 points and the outline 20.
  EXPECT_EQ(outline.size(), 4u * ((16 + 3) / 4) + 4) << "n = 80 x 0.2 = 16";
  round->cornerWidth = round->cornerHeight = 1;
  RoundRectOutline(*round, &outline);
  EXPECT_EQ(outline.size(), 8u) << "n of 3 or less becomes 4: one segment a corner";

  auto* curve = Make<CurveShapeObject>(CurveShapeClassDefinition());
  CurveOutline(*curve, &outline);
  ASSERT_EQ(outline.size(), 3u) << "start, end, midpoint";
  EXPECT_EQ(outline[2].x, 50);
  // With a control point the curve is split into segments, here stopped at the limit of 512. That
  // makes 513 points, and the midpoint is one more.
  curve->order = 2;
  curve->x2 = 1e200;
  CurveOutline(*curve, &outline);
  EXPECT_EQ(outline.size(), 512u + 2);
}

TEST_F(ShapeOutlineTest, ArcIsAWedgeEndingAtTheCentre) {
  Outline outline;
  auto* arc = Make<ArcShapeObject>(ArcShapeClassDefinition());
  arc->oval.segments = 8;
  ArcOutline(*arc, &outline);
  // Points are relative to the shape's own position, so the centre that closes the wedge is (0,
  // 0).
  ASSERT_EQ(outline.size(), 2u + 2) << "a quarter of 8 segments is 2: 3 points and the centre";
  EXPECT_NEAR(outline[0].x, 50, 1e-9);
  EXPECT_NEAR(outline[2].y, 50, 1e-9);
  EXPECT_EQ(outline.back().x, 0);
}

TEST_F(ShapeOutlineTest, FigureJoinsCurvesThatContinueAndDropsTheClosingPoint) {
  auto* figure = Make<Group2DObject>(FigureShapeClassDefinition());
  FigureShapeAddLine(Header(figure), 0, 0, 10, 0);
  FigureShapeAddLine(Header(figure), 10, 0, 10, 10);
  FigureShapeAddLine(Header(figure), 10, 10, 0, 0);
  Outline outline;
  FigureOutline(*figure, &outline);
  // Three lines have six ends. The shared ones at (10, 0) and (10, 10) are merged, and the last
  // (0, 0) is dropped because it repeats the first.
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[1].x, 10);
  EXPECT_EQ(outline[2].y, 10);
}

TEST_F(ShapeOutlineTest, BandsMitreCornersAndTakeTheFarEndAtParallelEdges) {
  Outline band;
  // A width of 2 puts the band 1 to each side of the line. Four corners give ten points: the inner
  // and the outer outline have five each.
  ClosedBorderBand({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, &band);
  ASSERT_EQ(band.size(), 10u);
  EXPECT_NEAR(band[0].x, 1, 1e-9) << "the inner outline's mitred corner";
  EXPECT_NEAR(band[0].y, 1, 1e-9);
  EXPECT_NEAR(band[6].x, -1, 1e-9) << "the outer one, walked backwards";
  // A straight run: the edges meeting at (5, 0) are parallel.
  ClosedBorderBand({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 2, &band);
  // Parallel edges have no crossing to mitre at, so the second inner point comes from the edge's
  // far end, (10, 0), moved in by 1, and not from (5, 0).
  EXPECT_NEAR(band[1].x, 10, 1e-9);
  EXPECT_NEAR(band[1].y, 1, 1e-9);
  OpenBorderBand({{0, 0}, {10, 0}, {5, 0}}, 2, &band);
  ASSERT_EQ(band.size(), 4u) << "the trailing midpoint is no edge";
}

TEST_F(ShapeOutlineTest, ClippingKeepsCoordinatesWithinTheBox) {
  const ClipBox box = ClipBoxAround(100, 100);
  Outline clipped;
  ClipPolygon({{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}}, box, &clipped);
  ASSERT_FALSE(clipped.empty());
  for (const CurvePoint& p : clipped) {
    EXPECT_GE(p.x, box.left);
    EXPECT_LE(p.y, box.bottom);
  }
  // Lies wholly beyond the box, and must also clear the points left from the call before.
  ClipPolygon({{1e9, 1e9}, {2e9, 1e9}, {2e9, 2e9}}, box, &clipped);
  EXPECT_TRUE(clipped.empty());
  // Corners so far apart that a crossing's arithmetic drops the box's edge.
  const ClipBox shifted{16384, -16384, 49152, 16384};
  const double far = 6.7895974404563277e+242;
  // Next to numbers this large 16384 is lost in rounding, so a crossing computed from the ends can
  // miss the box, whose left edge isn't 0. The result has to be held to the edge itself.
  ClipPolygon({{-far, far}, {-far, far}, {far, -far}, {far, -far}}, shifted, &clipped);
  ASSERT_FALSE(clipped.empty());
  for (const CurvePoint& p : clipped) {
    EXPECT_GE(p.x, shifted.left);
    EXPECT_LE(p.x, shifted.right);
    EXPECT_GE(p.y, shifted.top);
    EXPECT_LE(p.y, shifted.bottom);
  }
  CurvePoint from{-1e12, 50};
  CurvePoint to{1e12, 50};
  // Both ends are moved in place, and true means that part of the segment is left.
  ASSERT_TRUE(ClipSegment(&from, &to, box));
  EXPECT_NEAR(from.x, box.left, 0.01);
  EXPECT_NEAR(to.x, box.right, 0.01);
  // The tolerance above allows a rounding error, but only inwards: an end may not lie outside the
  // box at all.
  EXPECT_GE(from.x, box.left);
  EXPECT_LE(to.x, box.right);
}

// Ends 1.7e308 apart have an infinite difference: the crossings stay numbers.
TEST_F(ShapeOutlineTest, ClippingEndsFartherApartThanADoubleHoldsGivesPointsInTheBox) {
  const ClipBox box = ClipBoxAround(100, 100);
  const double far = 1.7e308;
  // Also false for a NaN, since no comparison with one holds.
  const auto inBox = [&box](CurvePoint p) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
  };
  for (const auto& [from, to] : {std::pair<CurvePoint, CurvePoint>{{-far, 50}, {far, 50}},
                                 {{-far, -far}, {far, far}},
                                 {{50, far}, {60, -far}}}) {
    // Clipping overwrites the ends it is given, so it works on copies and the message can still
    // name the originals.
    CurvePoint a = from;
    CurvePoint b = to;
    ASSERT_TRUE(ClipSegment(&a, &b, box)) << from.x << "," << from.y;
    EXPECT_TRUE(inBox(a) && inBox(b)) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
  Outline clipped;
  ClipPolygon({{-far, -far}, {far, -far}, {far, far}, {-far, 50}}, box, &clipped);
  ASSERT_FALSE(clipped.empty());
  for (const CurvePoint& p : clipped) EXPECT_TRUE(inBox(p)) << p.x << "," << p.y;
}

using test::RecordingGraphics;

// Runs without a display, as the recording Graphics draws nothing.
class ShapePlotterPureTest : public testing::Test, public ShapeFixture {};

TEST_F(ShapePlotterPureTest, HugeAndNonFiniteShapesNeverReachTheGraphicsOutOfRange) {
  RecordingGraphics graphics;
  ShapePlotter plotter(&graphics, 0, 0);
  // These lie beyond what a 16-bit coordinate holds, 70000 only just and 1e300 beyond any integer
  // type too.
  for (double value : {1e6, -1e9, 1e300, 70000.0}) {
    auto* rect = Rect(value, 10, 50, 50, 0);
    rect->base.border = 1;
    rect->base.borderWidth = 5;
    plotter.DrawAt(Header(rect), 0, 0);
    auto* oval = Make<OvalShapeObject>(OvalShapeClassDefinition());
    oval->rect.base.y = value;
    oval->rect.base.border = 1;
    plotter.DrawAt(Header(oval), 0, 0);
    auto* text = Make<StringShapeObject>(StringShapeClassDefinition());
    text->base.x = value;
    plotter.DrawAt(Header(text), 0, 0);
  }
  // Without this the next check could pass simply because nothing was drawn.
  EXPECT_GT(graphics.calls, 0);
  EXPECT_EQ(graphics.outside, 0);
  const int32_t before = graphics.calls;
  // Tries each bad number as a position, a size and a scale, since any one of them would spoil the
  // coordinates.
  for (double bad : {NAN, INFINITY}) {
    plotter.DrawAt(Header(Rect(bad, 0, 10, 10, 0)), 0, 0);
    plotter.DrawAt(Header(Rect(0, 0, bad, 10, 0)), 0, 0);
    auto* scaled = Rect(0, 0, 10, 10, 0);
    scaled->base.scale = bad;
    plotter.DrawAt(Header(scaled), 0, 0);
  }
  EXPECT_EQ(graphics.calls, before) << "non-finite shapes draw nothing";
}

TEST_F(ShapePlotterPureTest, GroupsNestAtMost128LevelsAndDrawAtRestoresThePosition) {
  RecordingGraphics graphics;
  ShapePlotter plotter(&graphics, 0, 0);
  RuntimeObjectHeader* leaf = Header(Rect(1, 2, 4, 4, 0));
  RuntimeObjectHeader* group = leaf;
  for (int32_t level = 0; level < 130; ++level) {
    RuntimeObjectHeader* outer = Header(Make<Group2DObject>(Group2DClassDefinition()));
    // Wraps what has been built so far in one more group, so the rectangle ends up 130 levels
    // down, past the limit of 128.
    Group2DAppend(outer, group);
    group = outer;
  }
  plotter.DrawAt(group, 0, 0);
  EXPECT_EQ(graphics.calls, 0) << "the rectangle lies 130 levels down";
  RuntimeObjectHeader* shallow = Header(Make<Group2DObject>(Group2DClassDefinition()));
  Group2DAppend(shallow, leaf);
  plotter.DrawAt(shallow, 7, 9);
  EXPECT_GT(graphics.calls, 0);
  // The group was drawn at (7, 9), yet its member must keep the position it was given.
  EXPECT_EQ(AsShape(leaf)->x, 1);
  EXPECT_EQ(AsShape(leaf)->y, 2);
}

class ShapePlotterTest : public test::GdkTest, public ShapeFixture {
 protected:
  void TearDown() override {
    // The Graphics goes before the picture it draws on. A test that has released both itself sets
    // picture to null to skip this.
    if (picture) RuntimeUnlockObject(graphics), RuntimeUnlockObject(picture);
  }
  // Overwrites both pointers, so a test that calls it again must first release the pair it holds.
  void MakePicture(int32_t width, int32_t height) {
    picture = newPicture(width, height, 32);
    graphics = pictureGraphicsGetter(picture, 0);
  }
  Rows Pixels() { return test::PixelRows(PictureDrawable(picture)); }

  RuntimeObjectHeader* picture = nullptr;
  RuntimeObjectHeader* graphics = nullptr;
};

TEST_F(ShapePlotterTest, RectanglesFillExactlyAndOnlyFromHalfOpacity) {
  MakePicture(6, 4);
  auto* rect = Rect(3, 2, 2, 2, test::kRed);
  RuntimeGraphicsDrawObject(graphics, Header(rect));
  // Centred on (3, 2) and 2 wide, it runs from 2 to 4 across and 1 to 3 down. Both edges are
  // painted, which makes three pixels each way.
  EXPECT_EQ(Pixels(), (Rows{"......", "..rrr.", "..rrr.", "..rrr."}));
  auto* faint = Rect(1, 1, 2, 2, test::kBlue);
  // Opacity isn't blended: below one half the fill is left out, and from 0.5 on it is painted
  // solid.
  faint->base.fill = 0.4;
  RuntimeGraphicsDrawObjectXY(graphics, Header(faint), 0, 0);
  EXPECT_EQ(Pixels()[0], "......");
  faint->base.fill = 0.5;
  RuntimeGraphicsDrawObjectXY(graphics, Header(faint), 0, 0);
  EXPECT_EQ(Pixels()[0], "bbb...");
}

TEST_F(ShapePlotterTest, ThickBordersAreMitredBands) {
  MakePicture(40, 40);
  auto* rect = Rect(20, 20, 20, 20, test::kRed);
  rect->base.fill = 0;
  rect->base.border = 1;
  rect->base.borderWidth = 6;
  rect->base.borderColor = test::kBlue;
  // The edges lie at 10 and 30, and a border of 6 reaches 3 to each side, from 7 to 33. So (8, 8)
  // is inside the corner and (3, 3) is not.
  RuntimeGraphicsDrawObject(graphics, Header(rect));
  const Rows rows = Pixels();
  EXPECT_EQ(rows[20][20], '.') << "inside stays empty";
  EXPECT_EQ(rows[20][10], 'b') << "on the edge";
  EXPECT_EQ(rows[8][8], 'b') << "the mitred corner reaches out";
  EXPECT_EQ(rows[3][3], '.');
}

// A turned oval is the turned ellipse, within the rectangle turned the same
// way around the same position; an unturned one stays the ellipse of its box.
TEST_F(ShapePlotterTest, TurnedOvalsLieWithinTheSameTurnedRectangle) {
  struct Case {
    double rotation;
    int32_t low, high;  // red pixels: pi x 60 x 15 = 2,827 give or take the edge
  };
  for (const Case& c : {Case{M_PI / 4, 2700, 2960}, Case{-M_PI / 6, 2700, 2960}, Case{0, 2700, 2960}}) {
    MakePicture(140, 140);
    auto* oval = Make<OvalShapeObject>(OvalShapeClassDefinition());
    oval->rect.base.x = oval->rect.base.y = 70;
    oval->rect.width = 120;
    oval->rect.height = 30;
    oval->rect.base.rotation = c.rotation;
    oval->rect.base.fillColor = test::kRed;
    RuntimeGraphicsDrawObject(graphics, Header(oval));
    // Read before the rectangle goes on top, because that paints over the oval. Each red pixel
    // noted here should be blue afterwards.
    const Rows ovalRows = Pixels();
    auto* rect = Rect(70, 70, 120, 30, test::kBlue);
    rect->base.rotation = c.rotation;
    RuntimeGraphicsDrawObject(graphics, Header(rect));
    const Rows rectRows = Pixels();
    int32_t red = 0;
    int32_t outside = 0;
    for (size_t y = 0; y < ovalRows.size(); ++y) {
      for (size_t x = 0; x < ovalRows[y].size(); ++x) {
        if (ovalRows[y][x] != 'r') continue;
        ++red;
        outside += rectRows[y][x] != 'b';
      }
    }
    EXPECT_GE(red, c.low) << c.rotation;
    EXPECT_LE(red, c.high) << c.rotation;
    EXPECT_LE(outside, 8) << c.rotation << ": edge pixels may round apart, no more";
    RuntimeUnlockObject(graphics);
    RuntimeUnlockObject(picture);
    // Tells TearDown that the last pair is already released.
    picture = nullptr;
  }
}

TEST_F(ShapePlotterTest, RoundRectanglesAndVectorPicturesAreDrawn) {
  MakePicture(30, 30);
  Graphics* context = GraphicsOf(graphics);
  context->SetForeColor(RGBColorFromRGB(test::kRed));
  context->PaintRoundRect(test::RectOf(0, 0, 30, 30), 10, 10);
  Rows rows = Pixels();
  EXPECT_EQ(rows[15][15], 'r');
  EXPECT_EQ(rows[0][0], '.') << "the corner is rounded off";

  RuntimeObjectHeader* vector = newPicture(10, 10, 0);
  RuntimeObjectHeader* group = pictureGroup2DGetter(vector, 0);
  Group2DAppend(group, Header(Rect(5, 5, 4, 4, test::kBlue)));
  // The vector picture is placed at (10, 10), so its square centred on (5, 5) lands around (15,
  // 15) and leaves (5, 5) red.
  RuntimeGraphicsDrawPicture(graphics, vector, 10, 10, -10000, -10000, -10000, -10000, -10000, -10000);
  rows = Pixels();
  EXPECT_EQ(rows[15][15], 'b');
  EXPECT_EQ(rows[5][5], 'r');
  RuntimeUnlockObject(group);
  RuntimeUnlockObject(vector);
}

TEST_F(ShapePlotterTest, TurnedPixmapsAndTextsLandAroundTheirPosition) {
  MakePicture(40, 40);
  RuntimeObjectHeader* image = newPicture(10, 10, 32);
  Graphics* painter = PictureDrawable(image)->NewGraphics();
  painter->SetForeColor(RGBColorFromRGB(test::kRed));
  painter->PaintRect(test::RectOf(0, 0, 10, 10));
  GraphicsDelete(painter);
  auto* pixmap = Make<PixmapShapeObject>(PixmapShapeClassDefinition());
  PixmapShapeImageCtor(Header(pixmap), image);
  // The shape took its own reference to the image, so this one can go before the drawing.
  RuntimeUnlockObject(image);
  pixmap->rect.base.x = 20;
  pixmap->rect.base.y = 20;
  pixmap->rect.base.rotation = M_PI / 4;
  RuntimeGraphicsDrawObject(graphics, Header(pixmap));
  Rows rows = Pixels();
  // The square's middle pixel may land one pixel off the position.
  EXPECT_EQ(rows[19][20], 'r');
  EXPECT_EQ(rows[19][24], 'r') << "a diamond reaches past the square's half width";
  // Turned by 45 degrees, the square's corners reach 5 x 1.41, about 7 pixels, along the axes;
  // column 30 is 10 away.
  EXPECT_EQ(rows[19][30], '.');
  EXPECT_EQ(rows[14][14], '.') << "and leaves the square's corner";
  EXPECT_EQ(rows[2][2], '.');

  auto* text = Make<StringShapeObject>(StringShapeClassDefinition());
  // The record owns its string, so the default text is released before another takes its place.
  StringRelease(text->text);
  text->text = StringFromLiteral("MMMM");
  text->base.x = 20;
  text->base.y = 20;
  text->base.fillColor = test::kBlue;
  text->base.rotation = M_PI / 2;
  RuntimeGraphicsDrawObject(graphics, Header(text));
  rows = Pixels();
  int32_t marked = 0;
  for (const std::string& row : rows) marked += static_cast<int32_t>(std::count(row.begin(), row.end(), '?') + std::count(row.begin(), row.end(), 'b'));
  // Which pixels a letter covers depends on the installed font, so only some marking is required.
  EXPECT_GT(marked, 0) << "the turned text shows";
}

}  // namespace
}  // namespace kq
