// The application's Graphics object drawing into an off-screen drawable: the
// pixels read back from the X server prove each exported method.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PicturePixbufGTK.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::kGreen;
using test::kRed;
using test::OwnedString;
using test::PixelAt;
using test::RectOf;
using Rows = std::vector<std::string>;

// Passed to DrawPicture for an argument that is left out. Sizes then follow from the picture and
// source offsets count as 0, so a real 0 can still be told apart from nothing given.
constexpr int32_t kNotGiven = -10000;

// Holds one surface and one Graphics object on it. MakeSurface is called once at the start of a
// test, as it does not release an earlier pair. Drawing goes through g or a clip of it, and Pixels
// reads the pane's pixmap back.
class GraphicsClassTest : public test::GdkTest {
 protected:
  void MakeSurface(int32_t width, int32_t height) {
    drawable = new DrawablePane(RectOf(0, 0, width, height), 32);
    g = NewGraphicsObject(drawable->NewGraphics());
  }
  void TearDown() override {
    // The Graphics object goes before the drawable it draws on. Either can be null here: g after a
    // test has released it itself, both when the test was skipped for want of a display.
    RuntimeUnlockObject(g);
    if (drawable) DrawableUnlock(drawable);
  }
  Rows Pixels() { return test::PixelRows(drawable); }

  DrawablePane* drawable = nullptr;
  RuntimeObjectHeader* g = nullptr;
};

// A picture of the size, all red.
RuntimeObjectHeader* NewRedPicture(int32_t width, int32_t height) {
  auto* pixels = new DrawablePane(RectOf(0, 0, width, height), 32);
  Graphics* graphics = pixels->NewGraphics();
  graphics->SetForeColor(RGBColorFromRGB(kRed));
  graphics->PaintRect(RectOf(0, 0, width, height));
  GraphicsDelete(graphics);
  // The pane's first lock passes to the picture, so unlocking the picture is all a caller has to
  // do.
  return NewPictureWithDrawable(pixels);
}

TEST_F(GraphicsClassTest, ForeColorFillsRectanglesAndReadsBackAsRGB) {
  MakeSurface(8, 4);
  graphicsForeColorSetter(g, 0, kRed);
  EXPECT_EQ(kRed, graphicsForeColorGetter(g, 0));
  RuntimeGraphicsFillRect(g, 1, 1, 3, 2);
  graphicsForeColorSetter(g, 0, 0x000000);
  // The outline stays within the given size: 3 wide from column 5 ends at column 7, and the middle
  // column is left open.
  RuntimeGraphicsDrawRect(g, 5, 0, 3, 4);
  EXPECT_EQ(Pixels(), (Rows{".....###", ".rrr.#.#", ".rrr.#.#", ".....###"}));
  RuntimeGraphicsClearRect(g, 0, 0, 8, 2);
  EXPECT_EQ(Pixels(), (Rows{"........", "........", ".rrr.#.#", ".....###"}));
}

TEST_F(GraphicsClassTest, PenWidthAndHeightShapeTheLine) {
  MakeSurface(7, 5);
  graphicsPenWidthSetter(g, 0, 2);
  graphicsPenHeightSetter(g, 0, 3);
  EXPECT_EQ(2, graphicsPenWidthGetter(g, 0));
  EXPECT_EQ(3, graphicsPenHeightGetter(g, 0));
  // The pen hangs right and down from each point, so a line from x 1 to 4 with a pen 2 wide
  // reaches column 5, and a pen 3 high covers rows 1 to 3.
  RuntimeGraphicsDrawLine(g, 1, 1, 4, 1);
  EXPECT_EQ(Pixels(), (Rows{".......", ".#####.", ".#####.", ".#####.", "......."}));
}

TEST_F(GraphicsClassTest, PixelSetsAndReadsOneColour) {
  MakeSurface(3, 2);
  graphicsPixelSetter(g, 2, 1, kGreen);
  EXPECT_EQ(kGreen, PixelAt(drawable->GetPixmap(), 2, 1));
  EXPECT_EQ(kGreen, graphicsPixelGetter(g, 2, 1));
  EXPECT_EQ(test::kWhite, graphicsPixelGetter(g, 0, 0));
}

TEST_F(GraphicsClassTest, PolygonsNeedAtLeastOnePoint) {
  MakeSurface(5, 4);
  // An upper bound of 0 leaves only element 0, which holds no coordinate, so this array has no
  // points and fills nothing, just like a null one.
  Array* empty = CreateArray(1, kArrayInt32, 0);
  graphicsFillPolygon(g, empty);
  graphicsFillPolygon(g, nullptr);
  EXPECT_EQ(Pixels(), (Rows{".....", ".....", ".....", "....."}));
  Array* square = CreateArray(1, kArrayInt32, 8);
  // Element 0 is skipped and x, y pairs start at element 1: (1, 1), (3, 1), (3, 2), (1, 2). The
  // upper bound of 8 above gives the nine elements copied here. The fill includes the right and
  // bottom edges, hence columns 1 to 3 and rows 1 to 2.
  const int32_t corners[] = {0, 1, 1, 3, 1, 3, 2, 1, 2};
  std::copy(std::begin(corners), std::end(corners), static_cast<int32_t*>(square->buffer));
  graphicsFillPolygon(g, square);
  EXPECT_EQ(Pixels(), (Rows{".....", ".###.", ".###.", "....."}));
  RuntimeUnlockArray(empty);
  RuntimeUnlockArray(square);
}

TEST_F(GraphicsClassTest, StringWidthMeasuresAndDrawStringInksOnTheBaseline) {
  MakeSurface(120, 60);
  OwnedString text(test::MakeString("Hello"));
  OwnedString shorter(test::MakeString("Hi"));
  const int32_t width = RuntimeGraphicsStringWidth(g, text.s);
  EXPECT_GT(width, RuntimeGraphicsStringWidth(g, shorter.s));
  EXPECT_EQ(width, static_cast<int32_t>(RuntimeGraphicsStringWidthPrecise(g, text.s)));
  EXPECT_EQ(0, RuntimeGraphicsStringWidth(g, nullptr));
  EXPECT_EQ(0, RuntimeGraphicsStringHeight(g, nullptr, 100));
  // Null text draws nothing; ink from it would be caught by the bounds below or add to the count.
  RuntimeGraphicsDrawString(g, nullptr, 10, 30, 0);
  RuntimeGraphicsDrawString(g, text.s, 10, 30, 0);
  const Rows pixels = Pixels();
  int32_t inked = 0;
  for (int32_t y = 0; y < 60; ++y) {
    for (int32_t x = 0; x < 120; ++x) {
      // Anything but pure white counts as ink, since antialiased edges read back as "?" rather
      // than "#".
      if (pixels[y][x] == '.') continue;
      ++inked;
      EXPECT_GE(x, 10);
      EXPECT_LE(x, 10 + width);
      // The y given to DrawString is the baseline, so the text box starts one ascent above 30 and
      // is one text height tall.
      EXPECT_GE(y, 30 - RuntimeGraphicsTextAscent(g));
      EXPECT_LT(y, 30 - RuntimeGraphicsTextAscent(g) + RuntimeGraphicsTextHeight(g));
    }
  }
  // Without this a blank surface would pass, as the bounds are checked only for inked pixels.
  EXPECT_GT(inked, 0);
}

// The lowest inked row, or -1.
int32_t LowestInk(const Rows& pixels) {
  // Goes up from the bottom row, so the first row with ink is the answer.
  for (int32_t y = static_cast<int32_t>(pixels.size()) - 1; y >= 0; --y) {
    if (pixels[y].find_first_not_of('.') != std::string::npos) return y;
  }
  return -1;
}

TEST_F(GraphicsClassTest, WrapWidthWrapsWordsBelowTheFirstBaseline) {
  MakeSurface(120, 120);
  OwnedString words(test::MakeString("one two three four five six"));
  const int32_t lineHeight = RuntimeGraphicsTextHeight(g);
  RuntimeGraphicsDrawString(g, words.s, 5, 20, 40);
  // The last argument, 40, is the wrap width; 0 in other tests means no wrapping. Unwrapped text
  // on baseline 20 could not reach a whole line height below it.
  EXPECT_GT(LowestInk(Pixels()), 20 + lineHeight);
  EXPECT_GT(RuntimeGraphicsStringHeight(g, words.s, 40), lineHeight);
}

TEST_F(GraphicsClassTest, CondensedStringNarrowerThanTheEllipsisDrawsNothing) {
  MakeSurface(60, 30);
  OwnedString text(test::MakeString("Hello there"));
  // Two pixels do not even hold the ellipsis, so nothing at all is drawn rather than a cut piece
  // of it.
  RuntimeGraphicsDrawStringCondensed(g, text.s, 5, 20, 2, true);
  EXPECT_EQ(-1, LowestInk(Pixels()));
  RuntimeGraphicsDrawStringCondensed(g, text.s, 5, 20, 30, true);
  const Rows pixels = Pixels();
  // The text starts at column 5 and may be 30 wide, so from column 35 on each row must be white.
  for (const std::string& row : pixels) EXPECT_EQ(std::string::npos, row.find_first_not_of('.', 5 + 30)) << row;
  EXPECT_NE(-1, LowestInk(pixels));
}

// A GLib log handler that counts messages; its user data points to the counter.
void CountPangoComplaint(const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
  ++*static_cast<int32_t*>(count);
}

// Pango is handed neither a size it refuses nor ill-formed text: a size below
// 0 is the default size, a huge one the largest, and each ill-formed byte and
// NUL measures and draws as U+FFFD.
TEST_F(GraphicsClassTest, TextSizesAndIllFormedTextReachPangoInTheFormItTakes) {
  MakeSurface(120, 40);
  int32_t complaints = 0;
  // Only messages in Pango's own log domain are counted, at the critical and warning levels.
  const guint handler = g_log_set_handler("Pango", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                          CountPangoComplaint, &complaints);
  // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
  // one. The text ends in 0xC3, a lead byte with no continuation.
  OwnedString text(test::MakeString("a\xFF" "b\xC3", kEncodingUTF8));
  // The explicit length of 3 keeps the NUL, where the literal alone would end the string.
  OwnedString withNul(test::MakeString(std::string("a\0b", 3) + "\xC3", kEncodingUTF8));
  OwnedString replaced(test::MakeString("a\xEF\xBF\xBD" "b\xEF\xBF\xBD", kEncodingUTF8));
  // Sets the size anew on each call, so neither side of a comparison depends on which of them the
  // compiler evaluates first.
  const auto widthAt = [&](float size, const OwnedString& s) {
    graphicsTextSizeSetter(g, 0, size);
    return RuntimeGraphicsStringWidth(g, s.s);
  };
  EXPECT_EQ(widthAt(0, text), widthAt(0, replaced));
  EXPECT_EQ(widthAt(0, withNul), widthAt(0, replaced));
  EXPECT_EQ(widthAt(-5, text), widthAt(0, replaced));
  EXPECT_EQ(widthAt(1e7f, text), widthAt(10000, replaced));
  // Drawn at whichever huge size was measured last, and the next draw at a negative one, so
  // drawing takes the same limits as measuring.
  RuntimeGraphicsDrawString(g, text.s, 0, 30, 0);
  graphicsTextSizeSetter(g, 0, -5);
  RuntimeGraphicsDrawString(g, withNul.s, 0, 30, 0);
  EXPECT_NE(-1, LowestInk(Pixels()));
  // Removed before the test ends, since the handler holds a pointer to a local counter.
  g_log_remove_handler("Pango", handler);
  EXPECT_EQ(complaints, 0);
}

TEST_F(GraphicsClassTest, TextPropertiesRoundTrip) {
  MakeSurface(2, 2);
  graphicsBoldSetter(g, 0, true);
  graphicsUnderlineSetter(g, 0, true);
  EXPECT_TRUE(graphicsBoldGetter(g, 0));
  EXPECT_FALSE(graphicsItalicGetter(g, 0));
  EXPECT_TRUE(graphicsUnderlineGetter(g, 0));
  // Each style is kept separately: turning bold off and italic on must leave underline as it was.
  graphicsBoldSetter(g, 0, false);
  graphicsItalicSetter(g, 0, true);
  EXPECT_FALSE(graphicsBoldGetter(g, 0));
  EXPECT_TRUE(graphicsItalicGetter(g, 0));
  EXPECT_TRUE(graphicsUnderlineGetter(g, 0));
  OwnedString font(test::MakeString("Monospace"));
  graphicsTextFontSetter(g, 0, font.s);
  // The getter hands over a string reference, which OwnedString releases.
  OwnedString read(graphicsTextFontGetter(g, 0));
  EXPECT_EQ("Monospace", test::TextOf(read.s));
  graphicsTextSizeSetter(g, 0, 17.5f);
  EXPECT_EQ(17.5f, graphicsTextSizeGetter(g, 0));
  GraphicsTextUnitSetter(g, 0, 2);
  EXPECT_EQ(2, GraphicsTextUnitGetter(g, 0));
  graphicsUseOldRendererSetter(g, 0, true);
  // Setting this property has no effect: it still reads false after being set to true.
  EXPECT_FALSE(graphicsUseOldRendererGetter(g, 0));
  EXPECT_EQ(2, graphicsWidthGetter(g, 0));
}

TEST_F(GraphicsClassTest, ClipMovesTheOriginConfinesDrawingAndKeepsItsParent) {
  MakeSurface(200, 100);
  // A clip is cut to what is left of its parent: from (10, 10) on a 200x100 surface that is
  // 190x90, not the 1000x1000 asked for.
  RuntimeObjectHeader* clip = RuntimeGraphicsClip(g, 10, 10, 1000, 1000);
  EXPECT_EQ(190, graphicsWidthGetter(clip, 0));
  EXPECT_EQ(90, graphicsHeightGetter(clip, 0));
  RuntimeUnlockObject(clip);

  clip = RuntimeGraphicsClip(g, 3, 2, 4, 3);
  RuntimeUnlockObject(g);  // the clip holds its parent
  // Cleared so that TearDown does not release the object a second time.
  g = nullptr;
  graphicsForeColorSetter(clip, 0, kRed);
  // Starts outside the clip and is far larger than it, yet only the clip's 4x3 area turns red,
  // from column 3 and row 2.
  RuntimeGraphicsFillRect(clip, -10, -10, 100, 100);
  EXPECT_EQ(test::PixelRows(drawable->GetPixmap(), 0, 0, 9, 6),
            (Rows{".........", ".........", "...rrrr..", "...rrrr..", "...rrrr..", "........."}));
  // Pixel (0, 0) of the clip is (3, 2) on the surface; the surface's own (0, 0) is still white.
  EXPECT_EQ(kRed, graphicsPixelGetter(clip, 0, 0));  // the clip's own origin
  RuntimeUnlockObject(clip);
}

TEST_F(GraphicsClassTest, AClipOfAClipDrawsWithinBothAndAnEmptyClipDrawsNothing) {
  MakeSurface(9, 6);
  RuntimeObjectHeader* wide = RuntimeGraphicsClip(g, 1, 1, 1000, 1000);
  // Offsets add up through the parents: 1 + 1 puts this clip at (2, 2) on the surface.
  RuntimeObjectHeader* nested = RuntimeGraphicsClip(wide, 1, 1, 2, 2);
  RuntimeObjectHeader* narrow = RuntimeGraphicsClip(g, 5, 0, 2, 3);
  // Would span columns 4 to 6 from row 1 down, but its parent holds only columns 5 and 6 of rows 0
  // to 2, leaving a 2x2 area.
  RuntimeObjectHeader* overlapping = RuntimeGraphicsClip(narrow, -1, 1, 3, 100);
  // A negative size gives an empty clip that draws nothing, not one turned the other way.
  RuntimeObjectHeader* inverted = RuntimeGraphicsClip(g, 8, 5, -5, -5);
  for (RuntimeObjectHeader* clip : {nested, overlapping, inverted}) {
    graphicsForeColorSetter(clip, 0, kRed);
    RuntimeGraphicsFillRect(clip, -10, -10, 100, 100);
  }
  EXPECT_EQ(Pixels(), (Rows{".........", ".....rr..", "..rr.rr..", "..rr.....", ".........", "........."}));
  for (RuntimeObjectHeader* clip : {nested, wide, overlapping, narrow, inverted}) RuntimeUnlockObject(clip);
}

TEST_F(GraphicsClassTest, DrawPictureCopiesTheWholePictureWhenNothingMoreIsGiven) {
  MakeSurface(8, 5);
  RuntimeObjectHeader* picture = NewRedPicture(3, 2);
  RuntimeGraphicsDrawPicture(g, picture, 2, 1, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven);
  RuntimeGraphicsDrawPicture(g, nullptr, 0, 0, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven);
  EXPECT_EQ(Pixels(), (Rows{"........", "..rrr...", "..rrr...", "........", "........"}));
  RuntimeUnlockObject(picture);
}

TEST_F(GraphicsClassTest, DrawPictureCutsASourceStartingLeftOfThePicture) {
  MakeSurface(14, 3);
  RuntimeObjectHeader* picture = NewRedPicture(10, 1);
  // Source columns -4 to 5 are asked for and only 0 to 5 exist. The missing four still take up
  // room, so the red starts at column 1 + 4 = 5 instead of sliding left.
  RuntimeGraphicsDrawPicture(g, picture, 1, 1, 10, kNotGiven, -4, kNotGiven, kNotGiven, kNotGiven);
  EXPECT_EQ(Pixels(), (Rows{"..............", ".....rrrrrr...", ".............."}));
  // A zero source height leaves nothing to scale from.
  RuntimeGraphicsDrawPicture(g, picture, 0, 0, 4, 4, 0, 0, 4, 0);
  EXPECT_EQ(Pixels()[0], "..............");
  RuntimeUnlockObject(picture);
}

TEST_F(GraphicsClassTest, DrawPictureScalesAndLetsMaskedAndTransparentPixelsThrough) {
  MakeSurface(6, 4);
  graphicsForeColorSetter(g, 0, kGreen);
  RuntimeGraphicsFillRect(g, 0, 0, 6, 4);
  RuntimeObjectHeader* scaled = NewRedPicture(2, 1);
  RuntimeGraphicsDrawPicture(g, scaled, 0, 0, 4, 2, 0, 0, 2, 1);
  // The mask's white middle pixel lets the green through.
  RuntimeObjectHeader* masked = NewRedPicture(3, 1);
  // The 1 has the picture make a mask if it has none. The new mask is opaque throughout, as the
  // outer two pixels show, so only the pixel painted white below becomes a hole.
  RuntimeObjectHeader* mask = pictureMaskGetter(masked, 1);
  RuntimeObjectHeader* maskGraphics = pictureGraphicsGetter(mask, 0);
  graphicsPixelSetter(maskGraphics, 1, 0, test::kWhite);
  RuntimeGraphicsDrawPicture(g, masked, 0, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven);
  // A picture marked Transparent draws its pure white as nothing.
  RuntimeObjectHeader* transparent = NewRedPicture(3, 1);
  RuntimeObjectHeader* transparentGraphics = pictureGraphicsGetter(transparent, 0);
  graphicsPixelSetter(transparentGraphics, 1, 0, test::kWhite);
  pictureTransparentSetter(transparent, 0, 1);
  RuntimeGraphicsDrawPicture(g, transparent, 0, 3, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven);
  EXPECT_EQ(Pixels(), (Rows{"rrrrgg", "rrrrgg", "rgrggg", "rgrggg"}));
  // The getters and constructors above each handed this test a lock, so every object is released
  // once.
  for (RuntimeObjectHeader* object : {transparentGraphics, transparent, maskGraphics, mask, masked, scaled}) {
    RuntimeUnlockObject(object);
  }
}

// Turns the letters of PixelRows back into colours; "." and any unknown letter become white.
uint32_t ColourOfLetter(char letter) {
  switch (letter) {
    case 'r': return kRed;
    case 'g': return kGreen;
    case 'b': return test::kBlue;
    case '#': return test::kBlack;
    default: return test::kWhite;
  }
}

char LetterAt(GdkPixbuf* pixels, int32_t x, int32_t y) {
  const uint32_t value =
      test::RGBOf(gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels));
  const std::string letters = "rgb#.";
  for (char letter : letters) {
    // Matches through ColourOfLetter, so the two directions cannot disagree; a blended colour
    // matches no letter.
    if (ColourOfLetter(letter) == value) return letter;
  }
  return '?';
}

// The picture's pixels given as letters, and the same pixels as a pixbuf.
RuntimeObjectHeader* NewPatternPicture(const Rows& pattern) {
  // The first row sets the width for all of them, so a pattern needs at least one row and no row
  // shorter than the first.
  const auto width = static_cast<int32_t>(pattern[0].size());
  const auto height = static_cast<int32_t>(pattern.size());
  RuntimeObjectHeader* picture = NewRedPicture(width, height);
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) graphicsPixelSetter(graphics, x, y, ColourOfLetter(pattern[y][x]));
  }
  RuntimeUnlockObject(graphics);
  return picture;
}

GdkPixbuf* NewPatternPixbuf(const Rows& pattern) {
  const auto width = static_cast<int32_t>(pattern[0].size());
  const auto height = static_cast<int32_t>(pattern.size());
  // Made without alpha, so a pixel is 3 bytes, as the offset below assumes. The caller unrefs the
  // result.
  GdkPixbuf* pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      guchar* pixel = gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * 3;
      const uint32_t value = ColourOfLetter(pattern[y][x]);
      pixel[0] = static_cast<guchar>(value >> 16);
      pixel[1] = static_cast<guchar>(value >> 8);
      pixel[2] = static_cast<guchar>(value);
    }
  }
  return pixels;
}

// However little of a scaled draw shows, its pixels are those of the whole
// source scaled by GDK as one piece and drawn at the same place.
TEST_F(GraphicsClassTest, AScaledDrawShowsThePixelsOfTheWholeScaledPicture) {
  constexpr int32_t kWidth = 40, kHeight = 30;
  MakeSurface(kWidth, kHeight);
  const Rows pattern{"rgb#r", "g#rbg", "brg#."};
  RuntimeObjectHeader* picture = NewPatternPicture(pattern);
  GdkPixbuf* source = NewPatternPixbuf(pattern);
  // Positions and sizes that show the scaled picture whole, cut at the left or top, reduced, and
  // far larger than the surface. Most sizes are no multiple of 5x3, so the blocks are uneven and a
  // wrongly rounded start of the visible part would shift their edges.
  const struct Case {
    int32_t x, y, width, height;
  } cases[] = {{3, 2, 37, 23}, {-11, -7, 60, 45}, {5, 5, 4, 2}, {-20, -3, 123, 41}, {13, -9, 19, 50}, {-700, -500, 997, 613}};
  for (const Case& c : cases) {
    // Otherwise pixels of the case before would remain around a smaller draw.
    RuntimeGraphicsClearRect(g, 0, 0, kWidth, kHeight);
    RuntimeGraphicsDrawPicture(g, picture, c.x, c.y, c.width, c.height, 0, 0, 5, 3);
    // Reduced, the pixels are averaged; enlarged, each becomes a block.
    const bool reduced = c.width < 5 || c.height < 3;
    GdkPixbuf* whole =
        gdk_pixbuf_scale_simple(source, c.width, c.height, reduced ? GDK_INTERP_BILINEAR : GDK_INTERP_NEAREST);
    Rows expected(kHeight, std::string(kWidth, '.'));
    // Only the overlap with the surface is compared. Subtracting the draw's origin gives the place
    // in the scaled picture: drawn at x -11, surface column 0 shows its column 11.
    for (int32_t y = std::max(c.y, 0); y < std::min(c.y + c.height, kHeight); ++y) {
      for (int32_t x = std::max(c.x, 0); x < std::min(c.x + c.width, kWidth); ++x) {
        expected[y][x] = LetterAt(whole, x - c.x, y - c.y);
      }
    }
    g_object_unref(whole);
    EXPECT_EQ(Pixels(), expected) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  g_object_unref(source);
  RuntimeUnlockObject(picture);
}

// Scaled whole, the picture would take more memory than the process can have.
TEST_F(GraphicsClassTest, APictureScaledFarBeyondTheTargetDrawsWhatShows) {
  MakeSurface(12, 3);
  graphicsForeColorSetter(g, 0, kGreen);
  RuntimeGraphicsFillRect(g, 0, 0, 12, 3);
  RuntimeObjectHeader* picture = NewRedPicture(3, 3);
  // Never painted on, so it stays opaque and hides nothing, but it has to be scaled along with the
  // picture.
  RuntimeObjectHeader* mask = pictureMaskGetter(picture, 1);
  // Each source pixel becomes a 10000x10000 block. With these offsets the first column's block
  // ends at surface column 9 and the first row's at row 0, so block edges cross the small area
  // that shows.
  RuntimeGraphicsDrawPicture(g, picture, -9990, -9999, 30000, 30000, 0, 0, 3, 3);
  EXPECT_EQ(Pixels(), (Rows{"rrrrrrrrrrrr", "rrrrrrrrrrrr", "rrrrrrrrrrrr"}));
  // Back to green, so the red found next can only come from the draw through the clip.
  RuntimeGraphicsFillRect(g, 0, 0, 12, 3);
  RuntimeObjectHeader* clip = RuntimeGraphicsClip(g, 2, 1, 3, 1);
  RuntimeGraphicsDrawPicture(clip, picture, -9990, -9999, 30000, 30000, 0, 0, 3, 3);
  EXPECT_EQ(Pixels(), (Rows{"gggggggggggg", "ggrrrggggggg", "gggggggggggg"}));
  for (RuntimeObjectHeader* object : {clip, mask, picture}) RuntimeUnlockObject(object);
}

TEST_F(GraphicsClassTest, ScaledDrawsReuseTheirCopyUntilThePictureIsDrawnOn) {
  MakeSurface(4, 1);
  RuntimeObjectHeader* picture = NewRedPicture(2, 1);
  // This first scaled draw makes the copy of the picture's pixels that the later ones reuse.
  RuntimeGraphicsDrawPicture(g, picture, 0, 0, 4, 1, 0, 0, 2, 1);
  // Pixels put on the pixmap behind the picture's back are not read again...
  auto* pixels = static_cast<DrawablePane*>(PictureDrawable(picture));
  // Plain GDK calls on the pixmap bypass Graphics, so nothing tells the picture that its copy is
  // out of date.
  GraphicsGDKSetGCColor(pixels->GetPixmap(), pixels->CreateGC(), RGBColorFromRGB(kGreen));
  gdk_draw_point(pixels->GetPixmap(), pixels->CreateGC(), 0, 0);
  RuntimeGraphicsDrawPicture(g, picture, 0, 0, 4, 1, 0, 0, 2, 1);
  EXPECT_EQ(Pixels()[0], "rrrr");
  // ...while drawing through its Graphics renews the copy.
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
  graphicsPixelSetter(graphics, 1, 0, kGreen);
  RuntimeGraphicsDrawPicture(g, picture, 0, 0, 4, 1, 0, 0, 2, 1);
  // Only pixel 1 was set through Graphics, but the renewed copy is read from the whole pixmap and
  // so picks up the green point at pixel 0 as well.
  EXPECT_EQ(Pixels()[0], "gggg");
  RuntimeUnlockObject(graphics);
  RuntimeUnlockObject(picture);
}

TEST_F(GraphicsClassTest, TransparentDrawsLeaveThePicturesPixelsOpaque) {
  MakeSurface(3, 1);
  RuntimeObjectHeader* picture = NewRedPicture(3, 1);
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
  graphicsPixelSetter(graphics, 1, 0, test::kWhite);
  pictureTransparentSetter(picture, 0, 1);
  // Width 3 is an unscaled draw and width 6 a scaled one; neither may write its transparency into
  // the picture's own pixels.
  for (int32_t width : {3, 6}) {
    RuntimeGraphicsDrawPicture(g, picture, 0, 0, width, 1, 0, 0, 3, 1);
  }
  GdkPixbuf* copy = PictureToPixbuf(picture, false);
  ASSERT_NE(copy, nullptr);
  // Byte 4 + 3 is the alpha of pixel 1, the white one, at 4 bytes a pixel.
  EXPECT_EQ(gdk_pixbuf_get_pixels(copy)[4 + 3], 255) << "the white pixel keeps its alpha";
  g_object_unref(copy);
  RuntimeUnlockObject(graphics);
  RuntimeUnlockObject(picture);
}

TEST_F(GraphicsClassTest, DrawingOnAPictureRenewsItsPixelCopy) {
  MakeSurface(2, 1);
  GdkPixbuf* before = drawable->GetPixbuf();
  ASSERT_NE(before, nullptr);
  // Looked at before anything is drawn: the fill below makes the pane renew its copy, so this
  // pointer is not used after it.
  EXPECT_EQ(test::kWhite, test::RGBOf(gdk_pixbuf_get_pixels(before)));
  graphicsForeColorSetter(g, 0, kRed);
  RuntimeGraphicsFillRect(g, 0, 0, 1, 1);
  // The pixbuf is asked for again, as only a new GetPixbuf call is sure to show the red pixel.
  EXPECT_EQ(kRed, test::RGBOf(gdk_pixbuf_get_pixels(drawable->GetPixbuf())));
}

}  // namespace
}  // namespace kq
