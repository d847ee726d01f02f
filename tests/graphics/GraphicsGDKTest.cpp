/*
 * Draws small shapes and text through a Graphics onto an off-screen surface and compares the
 * result with pictures written as strings, one per row. The inherited MakeSurface sets the width
 * and height first, then drawing calls go through `graphics`, and Pixels reads the surface back
 * with '#' for black, '.' for white and 'r' or 'g' for the two test colours. The context keeps
 * pen, colours, clip, origin and text settings between calls, so the order of calls within a test
 * matters. Where glyph shapes depend on the installed fonts, the tests check bounds, differences
 * or repeats instead of exact pictures.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsState.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::OwnedString;
using test::PixelAt;
using test::RectOf;
using Rows = std::vector<std::string>;

// Each channel runs from 0 to 65535, so this is full red; Pixels shows it as 'r'.
constexpr RGBColor kRedColor = {65535, 0, 0};
constexpr RGBColor kGreenColor = {0, 65535, 0};

class GraphicsGDKTest : public test::OffscreenTest {};

// Right and bottom are exclusive: (0, 0, 5, 4) outlines columns 0 to 4 and rows 0 to 3. The second
// rectangle has its corners swapped and must be sorted to (3, 1, 6, 4) before filling, which gives
// columns 3 to 5 in rows 1 to 3.
TEST_F(GraphicsGDKTest, FrameRectOutlinesAndPaintRectFillsTheSameRectangle) {
  MakeSurface(7, 5);
  graphics->FrameRect(RectOf(0, 0, 5, 4));
  EXPECT_EQ(Pixels(), (Rows{"#####..", "#...#..", "#...#..", "#####..", "......."}));
  graphics->PaintRect(RectOf(6, 4, 3, 1));  // corners in any order
  EXPECT_EQ(Pixels(), (Rows{"#####..", "#..###.", "#..###.", "######.", "......."}));
}

// Each rectangle has no width or no height. None may leave even a single line of pixels, whether
// framed or filled.
TEST_F(GraphicsGDKTest, EmptyRectanglesDrawNothing) {
  MakeSurface(4, 4);
  graphics->FrameRect(RectOf(1, 1, 1, 3));
  graphics->FrameOval(RectOf(1, 1, 3, 1));
  graphics->PaintRect(RectOf(2, 0, 2, 4));
  EXPECT_EQ(Pixels(), (Rows{"....", "....", "....", "...."}));
}

// Exact curves are left open; only the middle of each side, the centre and two corners are fixed.
// The fill is drawn over the frame, so an unchanged top row shows that it reaches no further than
// the outline there.
TEST_F(GraphicsGDKTest, OvalsFrameOrFillTheirRectangle) {
  MakeSurface(7, 7);
  graphics->FrameOval(RectOf(0, 0, 7, 7));
  const Rows framed = Pixels();
  EXPECT_EQ('#', framed[0][3]);
  EXPECT_EQ('#', framed[3][0]);
  EXPECT_EQ('#', framed[3][6]);
  EXPECT_EQ('#', framed[6][3]);
  EXPECT_EQ('.', framed[3][3]);
  EXPECT_EQ('.', framed[0][0]);
  graphics->PaintOval(RectOf(0, 0, 7, 7));
  const Rows filled = Pixels();
  EXPECT_EQ(framed[0], filled[0]);  // the same edge
  EXPECT_EQ("#######", filled[3]);
  EXPECT_EQ('.', filled[6][6]);
}

// Both ends of a line are drawn, so (3, 3) belongs to both lines and (5, 3) is inked as well. The
// second line needs no MoveTo because LineTo leaves the pen at its end.
TEST_F(GraphicsGDKTest, ThinLineGoesFromThePenAndMovesIt) {
  MakeSurface(6, 5);
  graphics->MoveTo(0, 0);
  graphics->LineTo(3, 3);
  graphics->LineTo(5, 3);
  EXPECT_EQ(Pixels(), (Rows{"#.....", ".#....", "..#...", "...###", "......"}));
  EXPECT_EQ(5, graphics->mPenX);
  EXPECT_EQ(3, graphics->mPenY);
}

// The pen hangs down and to the right of its position. The lowest square starts at y 5 and is 3
// high, so ink ends in row 7 and row 8 stays blank.
TEST_F(GraphicsGDKTest, WidePenStampsPenSizedSquaresAlongTheLine) {
  MakeSurface(9, 9);
  graphics->SetPenSize(3, 3);
  graphics->MoveTo(0, 5);
  graphics->LineTo(0, 0);  // six squares, one for every y
  EXPECT_EQ(Pixels(), (Rows{"###......", "###......", "###......", "###......", "###......", "###......", "###......",
                            "###......", "........."}));
  EXPECT_EQ(0, graphics->mPenY);
}

// Squares land at (0, 0), (2, 1), (4, 2) and (6, 3). Drawing runs from the left end although the
// line was asked for from the right, yet the pen must finish at the requested end, x 0, and not
// where the last square fell.
TEST_F(GraphicsGDKTest, WidePenStepsAlongADiagonalFromItsLeftEnd) {
  MakeSurface(9, 6);
  graphics->SetPenSize(2, 2);
  graphics->MoveTo(6, 3);
  graphics->LineTo(0, 0);  // drawn from (0, 0); x steps by the pen width, y by half of that
  EXPECT_EQ(Pixels(), (Rows{"##.......", "####.....", "..####...", "....####.", "......##.", "........."}));
  EXPECT_EQ(0, graphics->mPenX);
  graphics->PenNormal();
  EXPECT_EQ(1, graphics->mPenWidth);
  EXPECT_EQ(1, graphics->mPenHeight);
}

// Lines to any Integer: no wrap past 16 bits, no endless run, and what shows
// on the surface is the part of the line that crosses it.
TEST_F(GraphicsGDKTest, LinesToFarCoordinatesShowOnlyTheirVisiblePart) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  constexpr int32_t kSmallest = std::numeric_limits<int32_t>::min();
  const Rows blank(5, "......");
  struct Case {
    const char* name;
    int32_t penWidth, penHeight, fromX, fromY, toX, toY;
    Rows expected;
  };
  // The far coordinates are chosen so that cutting them to 16 bits would show. 65536 to 65540
  // would turn into 0 to 4 and ink the top rows; 40000 to 70000 would turn into -25536 to 4464 and
  // cross all of row 2. In the wide 45 degree case the squares move one pixel each way, so row 2
  // gets columns 1 to 3.
  const Case cases[] = {
      {"diagonal far to the right", 2, 2, 300000, 0, 300001, 100, blank},
      {"down to the largest Integer", 2, 2, 1, 2, 1, kLargest, {"......", "......", ".##...", ".##...", ".##..."}},
      {"from the smallest Integer", 2, 2, kSmallest, 1, 2, 1, {"......", "####..", "####..", "......", "......"}},
      {"just past 16 bits", 2, 2, 65536, 0, 65540, 0, blank},
      {"diagonal through from far away", 2, 2, -1000000, -1000000, 1000000, 1000000,
       {"##....", "###...", ".###..", "..###.", "...###"}},
      {"pen wider than any rectangle", kLargest, 2, 0, 0, 3, 0, {"######", "######", "......", "......", "......"}},
      {"pen without width", 0, 4, 0, 0, 5, 4, blank},
      {"thin diagonal far away", 1, 1, 0, 0, 100000, 100000, {"#.....", ".#....", "..#...", "...#..", "....#."}},
      {"thin line past 16 bits", 1, 1, 40000, 2, 70000, 2, blank},
      {"thin line across from the ends of Integer", 1, 1, kSmallest, 3, kLargest, 3,
       {"......", "......", "......", "######", "......"}},
  };
  for (const Case& c : cases) {
    // A new surface for every case keeps the ink of one line out of the next picture; several
    // cases expect a blank one.
    MakeSurface(6, 5);
    graphics->SetPenSize(c.penWidth, c.penHeight);
    graphics->MoveTo(c.fromX, c.fromY);
    graphics->LineTo(c.toX, c.toY);
    EXPECT_EQ(Pixels(), c.expected) << c.name;
    // The pen takes the exact end asked for, not the clipped one, even when no pixel was drawn.
    EXPECT_EQ(c.toX, graphics->mPenX) << c.name;
    EXPECT_EQ(c.toY, graphics->mPenY) << c.name;
  }
}

// SetPixel takes its own colour for one pixel only. The rectangle painted after it is still red,
// which shows that the fore colour was put back in the context that draws and not just kept in a
// field.
TEST_F(GraphicsGDKTest, ForeColourReachesThePixelsAndSetPixelKeepsIt) {
  MakeSurface(3, 1);
  graphics->SetForeColor(kRedColor);
  graphics->SetPixel(1, 0, kGreenColor);
  graphics->PaintRect(RectOf(2, 0, 3, 1));
  EXPECT_EQ(Pixels(), (Rows{".gr"}));
  RGBColor read = kBlackColor;
  graphics->GetPixel(1, 0, &read);
  EXPECT_EQ(0, read.red);
  EXPECT_EQ(65535, read.green);
  EXPECT_EQ(0, read.blue);
  // Starts out red so that a write of any other colour would show. A caller of GetPixel must set
  // the variable beforehand, since a point off the surface leaves it alone.
  RGBColor outside = kRedColor;
  graphics->GetPixel(3, 0, &outside);  // past the edge: unchanged
  EXPECT_EQ(65535, outside.red);
}

// The row goes from "###" to "..#" after the erase and to ".r#" after the last fill. That fill
// would come out white if erasing left its own colour behind.
TEST_F(GraphicsGDKTest, EraseOffScreenIsWhiteAndKeepsTheForeColour) {
  MakeSurface(3, 1);
  graphics->PaintRect(RectOf(0, 0, 3, 1));
  graphics->SetForeColor(kRedColor);
  graphics->EraseRect(RectOf(0, 0, 2, 1));
  graphics->PaintRect(RectOf(1, 0, 2, 1));
  EXPECT_EQ(Pixels(), (Rows{".r#"}));
}

// The full-size fill reaches only columns 1 and 2 of row 1. After ClearClip the rectangle is null
// rather than empty, so callers must test for it; the frame then reaches the edges, with the two
// earlier pixels still inside.
TEST_F(GraphicsGDKTest, ClipLimitsDrawingUntilCleared) {
  MakeSurface(5, 3);
  EXPECT_FALSE(graphics->HasClip());
  graphics->SetClipRect(RectOf(1, 1, 3, 2));
  ASSERT_TRUE(graphics->HasClip());
  graphics->PaintRect(RectOf(0, 0, 5, 3));
  EXPECT_EQ(Pixels(), (Rows{".....", ".##..", "....."}));
  graphics->ClearClip();
  EXPECT_FALSE(graphics->HasClip());
  EXPECT_EQ(nullptr, graphics->GetClipRect());
  graphics->FrameRect(RectOf(0, 0, 5, 3));
  EXPECT_EQ(Pixels(), (Rows{"#####", "###.#", "#####"}));
}

// With origin (2, 1) the rectangle (2, 2, 4, 4) lands on (0, 1, 2, 3), the line runs along row 0
// from column 0 to 3, and the pixel (5, 3) goes to (3, 2).
TEST_F(GraphicsGDKTest, OriginIsSubtractedFromEveryCoordinate) {
  MakeSurface(4, 3);
  GraphicsSetOrigin(graphics, 2, 1);
  graphics->PaintRect(RectOf(2, 2, 4, 4));
  graphics->MoveTo(2, 1);
  graphics->LineTo(5, 1);
  graphics->SetPixel(5, 3, kGreenColor);
  EXPECT_EQ(Pixels(), (Rows{"####", "##..", "##.g"}));
}

// The saver has to allow for the origin. SetClipRect turns left 1 into 0; handing that stored 0 to
// SetClipRect again under the same origin would give -1 and move the clip.
TEST_F(GraphicsGDKTest, ClipSaverPutsBackTheClipOrItsAbsence) {
  MakeSurface(4, 4);
  GraphicsSetOrigin(graphics, 1, 1);
  graphics->SetClipRect(RectOf(1, 1, 3, 3));
  EXPECT_EQ(0, graphics->GetClipRect()->left);  // stored without the origin
  GraphicsClipSaver saver;
  GraphicsClipSaverInit(&saver, graphics);
  graphics->SetClipRect(RectOf(0, 0, 9, 9));
  GraphicsClipSaverRestore(&saver);
  EXPECT_EQ(0, graphics->GetClipRect()->left);
  EXPECT_EQ(2, graphics->GetClipRect()->right);
  graphics->PaintRect(RectOf(0, 0, 9, 9));
  EXPECT_EQ(Pixels(), (Rows{"##..", "##..", "....", "...."}));

  // The same saver is used again, this time with no clip to remember. Restoring must then remove
  // the clip set in between, not bring back the rectangle from the first round.
  graphics->ClearClip();
  GraphicsClipSaverInit(&saver, graphics);
  graphics->SetClipRect(RectOf(1, 1, 2, 2));
  GraphicsClipSaverRestore(&saver);
  EXPECT_FALSE(graphics->HasClip());
}

// Every setting is moved away from its default between save and restore, so a field that the state
// forgets shows up as a wrong value below. Restoring also clears `valid`, which makes the state
// good for one restore.
TEST_F(GraphicsGDKTest, StateRestoreGivesBackColourPenTextAndOrigin) {
  MakeSurface(2, 1);
  GraphicsState state;
  GraphicsStateSave(&state, graphics);
  graphics->SetForeColor(kRedColor);
  graphics->SetPenSize(4, 5);
  GraphicsSetOrigin(graphics, 7, 8);
  OwnedString font(test::MakeString("Serif"));
  graphics->SetTextFont(font.s);
  graphics->SetTextSize(30);
  graphics->SetTextFace(kTextFaceBold);
  graphics->mAlpha = 0.5f;
  GraphicsStateRestore(&state);
  EXPECT_EQ(1, graphics->mPenWidth);
  EXPECT_EQ(1, graphics->mPenHeight);
  EXPECT_EQ(0, graphics->mOriginX);
  EXPECT_EQ(0, graphics->mOriginY);
  EXPECT_EQ("System", test::BytesOf(graphics->mFontName));
  EXPECT_EQ(12.0f, graphics->mTextSize);
  EXPECT_EQ(0, graphics->mTextFace);
  EXPECT_EQ(1.0f, graphics->mAlpha);
  EXPECT_FALSE(state.valid);
  // The fields alone would not prove this: the colour must also be set again on the GC that does
  // the drawing, or this pixel would be red.
  graphics->PaintRect(RectOf(0, 0, 1, 1));  // the GC is black again
  EXPECT_EQ(Pixels(), (Rows{"#."}));
}

// The y given to DrawText is the baseline, so ink may lie from 25 - ascent to 25 + descent, and
// from x 10 to the measured width beyond it.
TEST_F(GraphicsGDKTest, TextLiesOnItsBaselineWithinItsMeasuredWidth) {
  MakeSurface(120, 40);
  OwnedString text(test::MakeString("Hello"));
  OwnedString shorter(test::MakeString("Hi"));
  const int32_t ascent = graphics->TextAscent();
  const int32_t descent = graphics->TextDescent();
  ASSERT_GT(ascent, 0);
  EXPECT_EQ(ascent + descent, graphics->TextHeight());
  const double width = graphics->StringWidth(text.s);
  EXPECT_GT(width, graphics->StringWidth(shorter.s));
  EXPECT_GT(graphics->StringWidth(shorter.s), 0.0);
  graphics->DrawText(text.s, 10, 25);
  const Rows pixels = Pixels();
  int32_t inked = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 120; ++x) {
      if (pixels[y][x] == '.') continue;
      ++inked;
      EXPECT_GE(x, 10);
      EXPECT_LE(x, 10 + width);
      EXPECT_GE(y, 25 - ascent);
      EXPECT_LE(y, 25 + descent);
    }
  }
  // Guards against an empty surface, which would pass all the bounds checks in the loop.
  EXPECT_GT(inked, 10);
}

// Three bands of 40 rows, each with the text on a baseline 30 rows down.
TEST_F(GraphicsGDKTest, UnderlinedTextLeavesTheNextPlainTextWithoutUnderline) {
  MakeSurface(60, 120);
  OwnedString text(test::MakeString("Hello"));
  graphics->DrawText(text.s, 0, 30);
  graphics->SetTextFace(kTextFaceUnderline);
  graphics->DrawText(text.s, 0, 70);
  // Face 0 has to take the underline off again. If any of it stayed behind, the third band would
  // look like the second instead of the first.
  graphics->SetTextFace(0);
  graphics->DrawText(text.s, 0, 110);
  const Rows pixels = Pixels();
  const Rows plain(pixels.begin(), pixels.begin() + 40);
  EXPECT_NE(Rows(pixels.begin() + 40, pixels.begin() + 80), plain);
  EXPECT_EQ(Rows(pixels.begin() + 80, pixels.end()), plain);
}

// The box is 60 wide, from 5 to 65, the same width that StringHeight is asked about first. At that
// width the words need at least three lines; at 1000 they fit on one.
TEST_F(GraphicsGDKTest, TextInABoxWrapsAtWordsWithinItsWidth) {
  MakeSurface(100, 200);
  OwnedString words(test::MakeString("one two three four five six"));
  const int32_t line = graphics->TextHeight();
  EXPECT_GE(graphics->StringHeight(words.s, 60), 3 * line);
  EXPECT_LT(graphics->StringHeight(words.s, 1000), 2 * line);
  graphics->DrawTextInBox(words.s, RectOf(5, 10, 65, 200), kAlignLeft);
  const Rows pixels = Pixels();
  int32_t lowest = 0;
  for (int32_t y = 0; y < 200; ++y) {
    for (int32_t x = 0; x < 100; ++x) {
      if (pixels[y][x] == '.') continue;
      EXPECT_GE(x, 5);
      EXPECT_LT(x, 65);
      EXPECT_GE(y, 10);
      // Rows are visited from the top down, so the last assignment holds the lowest inked row. It
      // must lie below two full lines, which proves that a third was drawn.
      lowest = y;
    }
  }
  EXPECT_GT(lowest, 10 + 2 * line);
}

// Names are compared without regard to case: "system" leaves the stored "System" as it is, while a
// really different name replaces it.
TEST_F(GraphicsGDKTest, SameFontNameInOtherCaseIsKept) {
  MakeSurface(1, 1);
  OwnedString lower(test::MakeString("system"));
  graphics->SetTextFont(lower.s);
  EXPECT_EQ("System", test::BytesOf(graphics->mFontName));
  OwnedString serif(test::MakeString("Serif"));
  graphics->SetTextFont(serif.s);
  EXPECT_EQ("Serif", test::BytesOf(graphics->mFontName));
  EXPECT_EQ(0x08000100u, StringEncoding(graphics->mFontName));
}

TEST_F(GraphicsGDKTest, IconsOfTheFourKindsDrawWithinTheirArea) {
  MakeSurface(50, 50);
  const Rows white = Pixels();
  // Numbers outside the known icons draw nothing, so the surface still equals the snapshot taken
  // before.
  graphics->DrawIcon(4, 0, 0, 32, 32);
  graphics->DrawIcon(-1, 0, 0, 32, 32);
  EXPECT_EQ(Pixels(), white);
  graphics->DrawIcon(kIconStop, 10, 10, 32, 32);
  const Rows pixels = Pixels();
  // Without this check an icon that drew nothing would pass the loop, which only looks outside
  // columns and rows 10 to 41.
  EXPECT_NE(pixels, white);
  for (int32_t y = 0; y < 50; ++y) {
    for (int32_t x = 0; x < 50; ++x) {
      const bool inside = x >= 10 && y >= 10 && x < 42 && y < 42;
      if (!inside) {
        EXPECT_EQ('.', pixels[y][x]) << x << "," << y;
      }
    }
  }
}

// CreateArray takes the highest index, not the count, so one value gives bound 0. The caller
// releases the array with RuntimeUnlockArray.
Array* NewPoints(std::initializer_list<int32_t> values) {
  Array* points = CreateArray(1, kArrayInt32, static_cast<int32_t>(values.size()) - 1);
  int32_t* elements = static_cast<int32_t*>(points->buffer);
  for (int32_t value : values) *elements++ = value;
  return points;
}

// Points are x, y pairs from element 1 on: (1, 1), (4, 1), (4, 3), (1, 3). Element 0 is skipped,
// so an array holding nothing else draws nothing, just like a null one. Unlike PaintRect, the fill
// includes column 4 and row 3. Had the origin (3, 3) been subtracted, the square would start at
// (-2, -2).
TEST_F(GraphicsGDKTest, PolygonsUseElementsFromOneAndIgnoreTheOrigin) {
  MakeSurface(6, 5);
  Array* onlyFirst = NewPoints({99});
  graphics->DrawPolygon(onlyFirst, true);
  graphics->DrawPolygon(nullptr, true);
  EXPECT_EQ(Pixels(), (Rows{"......", "......", "......", "......", "......"}));
  GraphicsSetOrigin(graphics, 3, 3);
  Array* square = NewPoints({99, 1, 1, 4, 1, 4, 3, 1, 3, 77});  // a trailing odd element is dropped
  graphics->DrawPolygon(square, true);
  EXPECT_EQ(Pixels(), (Rows{"......", ".####.", ".####.", ".####.", "......"}));
  RuntimeUnlockArray(onlyFirst);
  RuntimeUnlockArray(square);
}

TEST_F(GraphicsGDKTest, FocusRingIsDashedAndLeavesThePenSolid) {
  MakeSurface(12, 4);
  graphics->DrawFocusRing(RectOf(0, 0, 12, 4));
  const std::string top = Pixels()[0];
  EXPECT_NE(std::string::npos, top.find('#'));
  EXPECT_NE(std::string::npos, top.find('.'));
  // This line lies on the ring's own dashed bottom edge; a pen still dashed could leave gaps
  // there, so a full row means solid lines are back.
  graphics->MoveTo(0, 3);
  graphics->LineTo(11, 3);
  EXPECT_EQ("############", Pixels()[3]);
}

TEST_F(GraphicsGDKTest, HandlesAreTheDrawableAndItsGC) {
  MakeSurface(1, 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(drawable->GetPixmap()), graphics->GetHandle(kHandleDrawable));
  // CreateGC is called again here and must return the very GC the context uses, not another one.
  EXPECT_EQ(reinterpret_cast<intptr_t>(drawable->CreateGC()), graphics->GetHandle(kHandleGC));
  // An unknown kind of handle gives 0.
  EXPECT_EQ(0, graphics->GetHandle(1));
}

// With no pane behind it the context has nothing to draw on or measure with, so each call must
// return early. MoveTo still stores its position, but LineTo leaves the pen at 1, unlike a line
// that merely falls outside a surface.
TEST_F(GraphicsGDKTest, WithoutOwnerNothingIsDrawnAndMeasuresAreZero) {
  Graphics* orphan = NewGraphicsGTK(nullptr);
  OwnedString text(test::MakeString("Hello"));
  orphan->PaintRect(RectOf(0, 0, 5, 5));
  orphan->DrawText(text.s, 0, 10);
  orphan->MoveTo(1, 1);
  orphan->LineTo(3, 3);
  EXPECT_EQ(1, orphan->mPenX);  // nothing drawn, the pen stays
  EXPECT_EQ(0.0, orphan->StringWidth(text.s));
  EXPECT_EQ(0, orphan->TextHeight());
  EXPECT_EQ(0, orphan->StringHeight(text.s, 100));
  EXPECT_EQ(0, orphan->GetHandle(kHandleDrawable));
  // The fixture knows nothing of this context, so the test deletes it itself.
  GraphicsDelete(orphan);
}

}  // namespace
}  // namespace kq
