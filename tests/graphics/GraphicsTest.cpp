// The drawing context's own state and the helpers built on any context, with
// a context that measures 10 pixels a byte and records what it is asked to do.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/GraphicsClipped.h"
#include "graphics/GraphicsState.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/Pane.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;
using Calls = std::vector<std::string>;

constexpr RGBColor kRedColor = {65535, 0, 0};

// The last call whose text starts with the prefix.
std::string LastCall(const Calls& calls, const std::string& prefix) {
  // Searches from the newest call backwards. With no match the result is an empty string, which
  // makes the comparison in the test fail instead of reading past the list.
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->compare(0, prefix.size(), prefix) == 0) return *call;
  }
  return "";
}

// Rect holds 16-bit edges, so arguments must fit in that range; the casts would cut larger ones.
Rect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect rect;
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom));
  return rect;
}

std::string Text(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Measures with fixed numbers, so the expected results can be worked out by hand, and writes
// drawing calls to `calls` instead of drawing. The text setters are recorded and then passed to
// Graphics, so the state changes as usual and the order of calls can be checked too.
class RecordingGraphics : public Graphics {
 public:
  explicit RecordingGraphics(Pane* owner = nullptr) : Graphics(owner) {}
  ~RecordingGraphics() override { delete mClip; }

  // Counts bytes, not characters: a two-byte UTF-8 letter is 20 wide.
  double StringWidth(TULOstring text) override { return 10.0 * StringLength(text); }
  int32_t TextAscent() override { return 20; }
  int32_t TextHeight() override { return 30; }
  void DrawText(TULOstring text, int32_t x, int32_t y) override {
    calls.push_back("DrawText " + BytesOf(text) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  // What the context was set to when asked to draw.
  void LineTo(int32_t x, int32_t y) override {
    // Writes down the state at the moment of the call, which a test could not see afterwards once
    // a wrapper has put it back. The pen of this context is not moved, because Graphics::LineTo is
    // not called.
    calls.push_back("LineTo " + std::to_string(mPenX) + "," + std::to_string(mPenY) + " to " + std::to_string(x) + "," +
                    std::to_string(y) + " clip " + (mClip ? Text(*mClip) : "none") + " red " +
                    std::to_string(mForeColor.red) + " origin " + std::to_string(mOriginX) + " font " +
                    BytesOf(mFontName) + " pen " + std::to_string(mPenWidth));
  }
  void DrawPolygon(Array* points, bool) override {
    std::string elements;
    // Includes element 0, although it is no coordinate, so that tests can see it passed on
    // unchanged.
    for (int32_t i = 0; i <= RuntimeUBound(points); ++i) elements += " " + std::to_string(ElementsOf(points)[i]);
    calls.push_back("DrawPolygon" + elements);
  }
  void SetTextFont(TULOstring name) override {
    calls.push_back("SetTextFont " + BytesOf(name));
    Graphics::SetTextFont(name);
  }
  void SetTextSize(float size) override {
    calls.push_back("SetTextSize " + std::to_string(static_cast<int>(size)));
    Graphics::SetTextSize(size);
  }
  void SetTextFace(uint8_t face) override {
    calls.push_back("SetTextFace " + std::to_string(face));
    Graphics::SetTextFace(face);
  }
  void SetTextUnit(uint8_t unit) override {
    calls.push_back("SetTextUnit " + std::to_string(unit));
    Graphics::SetTextUnit(unit);
  }
  bool HasClip() override { return mClip != nullptr; }
  // Stores the rectangle exactly as given, without subtracting the origin, so recorded clips show
  // what the caller passed.
  void SetClipRect(const Rect& rect) override {
    if (!mClip) mClip = new Rect;
    *mClip = rect;
  }
  void ClearClip() override {
    delete mClip;
    mClip = nullptr;
  }
  const Rect* GetClipRect() override { return mClip; }

  static int32_t* ElementsOf(Array* array) { return static_cast<int32_t*>(array->buffer); }

  Calls calls;
  // Owned here; null means no clip. A pointer from GetClipRect is good only until ClearClip or the
  // destructor deletes the rectangle.
  Rect* mClip = nullptr;
};

// Only counts the page changes. It does not touch the pen of the context, so code that starts a
// page must move the pen back to the top itself.
class PageRecordingPane : public Pane {
 public:
  explicit PageRecordingPane(const Rect& bounds) : Pane(bounds) {}
  void NextPage() override { ++pages; }
  int32_t pages = 0;
};

TEST(GraphicsTest, NewContextStartsWithTheDefaultState) {
  Graphics graphics(nullptr);
  EXPECT_EQ("System", BytesOf(graphics.mFontName));
  EXPECT_EQ(12.0f, graphics.mTextSize);
  EXPECT_EQ(1, graphics.mPenWidth);
  EXPECT_EQ(1, graphics.mPenHeight);
  // The channels cannot be negative, so a sum of 0 means that all three are 0. On the next line
  // the AND gives 65535 only if every channel is 65535.
  EXPECT_EQ(0, graphics.mForeColor.red + graphics.mForeColor.green + graphics.mForeColor.blue);
  EXPECT_EQ(65535, graphics.mBackColor.red & graphics.mBackColor.green & graphics.mBackColor.blue);
  EXPECT_FALSE(graphics.HasClip());
  EXPECT_EQ(nullptr, graphics.GetClipRect());
  EXPECT_FALSE(graphics.SupportsAlpha());
  EXPECT_EQ(65535, graphics.ColorComponentMax());
}

// Rows 6 and 7 stand for the even and odd rows of the 8-row pattern. Kind 7 shows that an unknown
// number falls back to the same solid pattern as kind 0. With origin and phase at zero, the phased
// copy equals the pattern.
TEST(GraphicsTest, StandardPatterns) {
  Graphics graphics(nullptr);
  const struct {
    int32_t kind;
    uint8_t first;
    uint8_t second;
  } cases[] = {{0, 0xFF, 0xFF}, {1, 0x55, 0xAA}, {2, 0xFF, 0x00}, {3, 0xAA, 0xAA}, {7, 0xFF, 0xFF}};
  for (const auto& c : cases) {
    graphics.SetStdPattern(c.kind);
    EXPECT_EQ(c.first, graphics.mPattern[6]) << c.kind;
    EXPECT_EQ(c.second, graphics.mPattern[7]) << c.kind;
    EXPECT_EQ(0, std::memcmp(graphics.mPattern, graphics.mPhasedPattern, 8)) << c.kind;
  }
}

// Origin and phase add up, and either setter works out the phased copy afresh. Origin x 3 rotates
// each row left by 3 bits, so 0x80 becomes 0x04. Adding phase x 5 makes 8, a full turn, so the
// bits are back in place; phase y 2 puts row 2 first and row 0 at index 6.
TEST(GraphicsTest, PhasedPatternFollowsOriginAndPhase) {
  Graphics graphics(nullptr);
  const uint8_t pattern[8] = {0x80, 1, 2, 3, 4, 5, 6, 7};
  graphics.SetPattern(pattern);
  GraphicsSetOrigin(&graphics, 3, 0);
  EXPECT_EQ(0x04, graphics.mPhasedPattern[0]);
  GraphicsSetPatternPhase(&graphics, 5, 2);  // x shifts by 8: none; rows move up by 2
  EXPECT_EQ(2, graphics.mPhasedPattern[0]);
  EXPECT_EQ(0x80, graphics.mPhasedPattern[6]);
}

// The override returns 1 so that the default can be told from the -1 of real text. A null string
// is the empty text here and must reach DefaultDirection.
TEST(GraphicsTest, EmptyTextTakesTheDefaultDirection) {
  class RightToLeft : public Graphics {
   public:
    RightToLeft() : Graphics(nullptr) {}
    int32_t DefaultDirection() override { return 1; }
  } graphics;
  OwnedString text(MakeString("abc"));
  EXPECT_EQ(1, graphics.StringDirection(nullptr));
  EXPECT_EQ(-1, graphics.StringDirection(text.s));
}

// The flags 1, 0, 1 are packed into one face value, binary 101 or 5. Comparing the whole list
// checks the order and also that no setter runs twice.
TEST(GraphicsTest, TextStyleSetsFontSizeFaceAndUnitInThatOrder) {
  RecordingGraphics graphics;
  OwnedString font(MakeString("Serif"));
  TextStyle style = {font.s, 1, 0, 1, 3, 14.0f};
  graphics.SetTextStyle(style);
  EXPECT_EQ(graphics.calls, (Calls{"SetTextFont Serif", "SetTextSize 14", "SetTextFace 5", "SetTextUnit 3"}));
}

// The state is good for one restore. The pattern phase is left out of it on purpose of this check:
// 6 must still be there afterwards, while the origin set just before it goes back to 0.
TEST(GraphicsTest, StateRestoreGivesBackWhatWasSavedOnce) {
  RecordingGraphics graphics;
  GraphicsState state;
  GraphicsStateSave(&state, &graphics);
  graphics.SetForeColor(kRedColor);
  GraphicsSetOrigin(&graphics, 4, 5);
  GraphicsSetPatternPhase(&graphics, 6, 7);
  graphics.SetPenMode(9);
  graphics.SetPenSize(2, 3);
  OwnedString font(MakeString("Serif"));
  graphics.SetTextFont(font.s);
  graphics.SetTextFace(kTextFaceItalic);
  graphics.mAlpha = 0.25f;
  GraphicsStateRestore(&state);
  EXPECT_EQ(0, graphics.mForeColor.red);
  EXPECT_EQ(0, graphics.mOriginX);
  EXPECT_EQ(0, graphics.mOriginY);
  EXPECT_EQ(6, graphics.mPatternPhaseX);  // not part of the state
  EXPECT_EQ(0, graphics.mPenMode);
  EXPECT_EQ(1, graphics.mPenHeight);
  EXPECT_EQ("System", BytesOf(graphics.mFontName));
  EXPECT_EQ(0, graphics.mTextFace);
  EXPECT_EQ(1.0f, graphics.mAlpha);
  // Changes something after the first restore, so that a second one that still took effect would
  // show by setting the face back to 0.
  graphics.SetTextFace(kTextFaceItalic);
  GraphicsStateRestore(&state);  // no longer valid
  EXPECT_EQ(kTextFaceItalic, graphics.mTextFace);
}

// At 10 pixels a byte, width 75 holds 7 bytes; breaking at a word goes back to 6, "hello " with
// its space. Width 119 holds 11 bytes, "hello world", and the word break also counts the space
// after it, giving 12 although that space ends at 120. A width too small for one byte, or a
// negative one, gives 0.
TEST(GraphicsTest, CharsThatFitCountsLeadingBytesWithinTheWidth) {
  RecordingGraphics graphics;
  OwnedString text(MakeString("hello world again"));
  const struct {
    int32_t width;
    bool breakAtWord;
    int32_t expected;
  } cases[] = {{170, false, 17}, {1000, true, 17}, {75, false, 7}, {75, true, 6},
               {119, true, 12},  {5, false, 0},    {5, true, 0},   {-1, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, GraphicsCharsThatFit(&graphics, text.s, c.width, c.breakAtWord))
        << c.width << (c.breakAtWord ? " words" : "");
  }
}

TEST(GraphicsTest, CharsThatFitNeverSplitsACharacter) {
  RecordingGraphics graphics;
  OwnedString utf8(MakeString("\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xC3\xA9", kEncodingUTF8));  // é é é € é
  for (int32_t width = 0; width <= 120; width += 5) {
    const int32_t fit = GraphicsCharsThatFit(&graphics, utf8.s, width, false);
    EXPECT_LE(fit * 10, width);
    // A UTF-8 byte of the form 10xxxxxx continues a character, so the first byte left out must not
    // be one. At width 35 three bytes would fit, but the third begins the second letter, so the
    // cut has to come before it.
    EXPECT_NE(0x80, StringBytes(&utf8.s)[fit] & 0xC0) << width;
  }
  // The length is given because the text contains zero bytes. Three bytes fit in 35 pixels, and
  // rounding down to whole two-byte units leaves 2.
  OwnedString utf16(MakeString(std::string("a\0b\0c\0d\0", 8), kEncodingUTF16));
  EXPECT_EQ(2, GraphicsCharsThatFit(&graphics, utf16.s, 35, false));
}

// Width 100 just holds the ten letters. At 60 the ellipsis takes 30 and leaves room for three
// letters. At 30 nothing remains beside the ellipsis, so the text becomes empty and is not drawn.
TEST(GraphicsTest, TruncatingShortensWithTheEllipsisOrDrawsNothing) {
  RecordingGraphics graphics;
  OwnedString ellipsis(MakeString("..."));
  const struct {
    const char* text;
    int32_t width;
    const char* drawn;
  } cases[] = {{"abcdefghij", 100, "abcdefghij"}, {"abcdefghij", 60, "abc..."}, {"abcdefghij", 30, ""}};
  for (const auto& c : cases) {
    graphics.calls.clear();
    OwnedString text(MakeString(c.text));
    // The string is passed by address and replaced with the shortened one, which is why each case
    // makes its own.
    GraphicsTruncateToWidth(&graphics, &text.s, 3, 4, c.width, ellipsis.s);
    EXPECT_EQ(c.drawn, BytesOf(text.s));
    Calls expected = *c.drawn ? Calls{std::string("DrawText ") + c.drawn + " at 3,4"} : Calls{};
    // The face is set to 0 at the end in every case, even when nothing was drawn.
    expected.push_back("SetTextFace 0");
    EXPECT_EQ(expected, graphics.calls) << c.width;
  }
}

// The baseline is the pen's y plus margin 5 plus ascent 20, and each line moves the pen down by
// 30: baselines 25, 55 and 85. The pen is then at 90, and another 30 would pass the page height of
// 100, so the fourth line asks for a new page and starts again at 25, leaving the pen at 30.
TEST(GraphicsTest, TextLinesRunDownThePageAndStartANewOneWhenFull) {
  PageRecordingPane page(MakeRect(0, 0, 200, 100));
  RecordingGraphics graphics(&page);
  graphics.mTextMargin = 5;
  OwnedString line(MakeString("line"));
  for (int32_t i = 0; i < 3; ++i) GraphicsDrawTextLine(&graphics, line.s, 2, 0);
  EXPECT_EQ(0, page.pages);
  GraphicsDrawTextLine(&graphics, line.s, 2, 0);
  EXPECT_EQ(1, page.pages);
  EXPECT_EQ(graphics.calls, (Calls{"DrawText line at 7,25", "DrawText line at 7,55", "DrawText line at 7,85",
                                   "DrawText line at 7,25"}));
  EXPECT_EQ(30, graphics.mPenY);
}

// The order of the members matters: `inner` is built on the address of `owner`, and `clipped` on
// that of `inner`. They are destroyed the other way round, so no context outlives what it points
// to.
class ClippedGraphicsTest : public testing::Test {
 protected:
  PageRecordingPane owner{MakeRect(10, 20, 110, 220)};
  RecordingGraphics inner{&owner};
  ClippedGraphics clipped{&inner, 5, 6, 50, 40};
};

// Pen and text settings are copied at construction. The fixture's `clipped` was built before these
// changes, so a fresh one is needed to see them.
TEST_F(ClippedGraphicsTest, StartsFromTheInnersTextAndPen) {
  inner.SetPenSize(3, 3);
  inner.mTextSize = 9.0f;
  ClippedGraphics fresh(&inner, 0, 0, 1, 1);
  EXPECT_EQ(&owner, fresh.mOwner);
  EXPECT_EQ(3, fresh.mPenWidth);
  EXPECT_EQ(9.0f, fresh.mTextSize);
  EXPECT_EQ(65535, fresh.mBackColor.red);
}

TEST_F(ClippedGraphicsTest, CallsRunOnTheInnerWithinTheRectangleAndItsOwnState) {
  clipped.SetForeColor(kRedColor);
  GraphicsSetOrigin(&clipped, 2, 0);
  OwnedString font(MakeString("Serif"));
  clipped.SetTextFont(font.s);
  EXPECT_EQ(0, inner.mForeColor.red);  // setters only store
  inner.calls.clear();
  // Each context has its own pen: moving the inner's to 99, 99 must not change where this line
  // starts.
  clipped.MoveTo(1, 2);
  inner.MoveTo(99, 99);
  clipped.LineTo(3, 4);
  // The clip is the owner's corner plus the rectangle's position: left 10 + 5 and top 20 + 6, then
  // 50 further right and 40 further down. All other values are those of `clipped`, lent to the
  // inner for this one call.
  EXPECT_EQ("LineTo 1,2 to 3,4 clip 15,26,65,66 red 65535 origin 2 font Serif pen 1", LastCall(inner.calls, "LineTo"));
  EXPECT_EQ(3, clipped.mPenX);
  // Afterwards the inner is as it was.
  EXPECT_EQ(0, inner.mForeColor.red);
  EXPECT_EQ(0, inner.mOriginX);
  EXPECT_EQ("System", BytesOf(inner.mFontName));
  EXPECT_FALSE(inner.HasClip());
}

// A call replaces the inner's clip for a while and must put back the same rectangle. Clip requests
// to the wrapper go straight to the inner, so clearing the clip here removes the one that the
// inner's user had set.
TEST_F(ClippedGraphicsTest, TheInnersOwnClipComesBack) {
  inner.SetClipRect(MakeRect(1, 2, 3, 4));
  clipped.LineTo(0, 0);
  ASSERT_TRUE(inner.HasClip());
  EXPECT_EQ("1,2,3,4", Text(*inner.GetClipRect()));
  EXPECT_TRUE(clipped.HasClip());  // asked of the inner
  clipped.ClearClip();
  EXPECT_FALSE(inner.HasClip());
}

// Odd elements are x and move by 5, even ones are y and move by 6: 1, 2, 3, 4 become 6, 8, 8, 10.
// Element 0 is not a coordinate and stays. The owner's corner (10, 20) is not added, and the
// caller's array must keep its old values.
TEST_F(ClippedGraphicsTest, PolygonPointsMoveByTheRectanglesPosition) {
  Array* points = CreateArray(1, kArrayInt32, 4);
  int32_t* elements = RecordingGraphics::ElementsOf(points);
  for (int32_t i = 0; i <= 4; ++i) elements[i] = i;
  clipped.DrawPolygon(points, true);
  EXPECT_EQ("DrawPolygon 0 6 8 8 10", LastCall(inner.calls, "DrawPolygon"));
  EXPECT_EQ(1, elements[1]);
  RuntimeUnlockArray(points);
}

}  // namespace
}  // namespace kq
