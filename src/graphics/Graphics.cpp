// The defaults of the drawing context: it keeps its state and draws nothing.
#include "graphics/Graphics.h"

#include "graphics/Drawable.h"
#include "graphics/DrawingTargetPoint.h"

namespace kq {

namespace {

// Keeps the state of a drawing context in fields that derived contexts read, while the drawing
// primitives do nothing and the measurements answer -1. Changes to the pattern, origin or phase
// end in UpdatePattern, which derives mPhasedPattern from all three. Picture copies funnel through
// CopyDrawableMasked, CopyDrawable and DrawDrawable to DrawablePaneDrawTo. Live contexts form a
// doubly linked list headed by gNewestLive, which the constructor and destructor maintain and
// GraphicsForgetOwner walks.
constexpr uint8_t kStdPatterns[3][8] = {
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
};

// 257 is 0x101, so a byte is repeated in both halves: 0x80 becomes 0x8080, and 255 becomes exactly
// 65535, the largest a component holds.
constexpr uint32_t kComponentScale = 257;

Graphics* gNewestLive = nullptr;

// Bits pushed out on the left come back on the right: 0x81 by 1 is 0x102 | 0x01, cut by the cast
// to 0x03.
uint8_t RotateLeft(uint8_t row, int32_t bits) { return static_cast<uint8_t>(row << bits | row >> (8 - bits)); }

}  // namespace

RGBColor RGBColorFromRGB(uint32_t rgb) {
  return {static_cast<uint16_t>((rgb >> 16 & 0xFF) * kComponentScale),
          static_cast<uint16_t>((rgb >> 8 & 0xFF) * kComponentScale),
          static_cast<uint16_t>((rgb & 0xFF) * kComponentScale)};
}

Graphics::Graphics(Pane* owner) : mOwner(owner), mFontName(StringFromLiteral("System")) {
  mNextLive = gNewestLive;
  if (gNewestLive) gNewestLive->mPreviousLive = this;
  gNewestLive = this;
}

Graphics::~Graphics() {
  // The context is still linked here, so a GraphicsForgetOwner call made while the pane is being
  // destroyed reaches it too.
  if (mOwnsOwner && mOwner) gDrawingTarget->destroy(mOwner);
  mOwner = nullptr;
  StringRelease(mFontName);
  if (mPreviousLive) {
    mPreviousLive->mNextLive = mNextLive;
  } else {
    // With no predecessor this was the newest context, so the list head itself has to move on.
    gNewestLive = mNextLive;
  }
  if (mNextLive) mNextLive->mPreviousLive = mPreviousLive;
}

void GraphicsForgetOwner(Pane* owner) {
  // The walk goes on after a match, since several contexts may draw on the same pane.
  for (Graphics* graphics = gNewestLive; graphics; graphics = graphics->mNextLive) {
    if (graphics->mOwner == owner) graphics->mOwner = nullptr;
  }
}

void Graphics::UpdatePattern() {
  // Masking with 7 wraps to 0..7 for negative sums too: -3 gives 5. With a sum of 3, row 0 of the
  // result is row 3 of the pattern, so the pattern moves with the content as the origin scrolls
  // it.
  const int32_t down = (mPatternPhaseY + mOriginY) & 7;
  const int32_t left = (mPatternPhaseX + mOriginX) & 7;
  for (int32_t i = 0; i < 8; ++i) {
    const uint8_t row = mPattern[(i + down) & 7];
    mPhasedPattern[i] = left ? RotateLeft(row, left) : row;
  }
}

bool Graphics::SupportsAlpha() { return mAlphaCapable; }

bool Graphics::HasClip() { return false; }

void Graphics::UpdateFont() {}

void Graphics::SetClipRect(const Rect&) {}

void Graphics::SetPattern(const uint8_t pattern[8]) {
  for (int32_t i = 0; i < 8; ++i) mPattern[i] = pattern[i];
  UpdatePattern();
}

void Graphics::SetStdPattern(int32_t kind) {
  // Kinds count from 1 and the table from 0; the range test keeps kinds such as 0 or 4 from
  // indexing outside it.
  for (int32_t i = 0; i < 8; ++i) mPattern[i] = kind >= 1 && kind <= 3 ? kStdPatterns[kind - 1][i] : 0xFF;
  UpdatePattern();
}

void Graphics::SetPenMode(int32_t mode) { mPenMode = mode; }

void Graphics::SetPenSize(int32_t width, int32_t height) {
  mPenWidth = width;
  mPenHeight = height;
}

void Graphics::PenNormal() {}

void Graphics::SetForeColor(const RGBColor& color) { mForeColor = color; }

void Graphics::SetBackColor(const RGBColor& color) { mBackColor = color; }

void Graphics::FrameRect(const Rect&) {}

void Graphics::PaintRect(const Rect&) {}

void Graphics::FillRect(const Rect&) {}

void Graphics::EraseRect(const Rect&) {}

void Graphics::FrameRoundRect(const Rect&, int32_t, int32_t) {}

void Graphics::PaintRoundRect(const Rect&, int32_t, int32_t) {}

void Graphics::FrameOval(const Rect&) {}

void Graphics::PaintOval(const Rect&) {}

void Graphics::MoveTo(int32_t x, int32_t y) {
  mPenX = x;
  mPenY = y;
}

// Unlike GraphicsCairo::LineTo, this leaves the pen position where it was.
void Graphics::LineTo(int32_t, int32_t) {}

void Graphics::DrawPolygon(Array*, bool) {}

// Goes through the virtual setters, so a derived context that overrides one of them sees
// whole-style changes as well.
void Graphics::SetTextStyle(const TextStyle& style) {
  SetTextFont(style.fontName);
  SetTextSize(style.size);
  SetTextFace(TextStyleFlagsPack(&style));
  SetTextUnit(style.unit);
}

void Graphics::SetTextFont(TULOstring name) { StringAssign(&mFontName, &name); }

void Graphics::SetTextSize(float size) { mTextSize = size; }

void Graphics::SetTextFace(uint8_t face) { mTextFace = face; }

void Graphics::SetTextUnit(uint8_t unit) { mTextUnit = unit; }

void Graphics::DrawText(TULOstring, int32_t, int32_t) {}

double Graphics::StringWidth(TULOstring) { return -1.0; }

int32_t Graphics::DefaultDirection() { return -1; }

// Only empty text consults DefaultDirection, which a derived context may override.
int32_t Graphics::StringDirection(TULOstring text) { return StringLength(text) == 0 ? DefaultDirection() : -1; }

int32_t Graphics::TextAscent() { return -1; }

int32_t Graphics::TextDescent() { return -1; }

int32_t Graphics::TextLeading() { return -1; }

int32_t Graphics::TextHeight() { return -1; }

int32_t Graphics::ColorComponentMax() { return 65535; }

void Graphics::CopyDrawable(int32_t x, int32_t y, Drawable* drawable, int32_t sourceX, int32_t sourceY, int32_t width,
                            int32_t height, bool useMask) {
  // Source and destination get the same size, so nothing is scaled; the virtual call means that
  // overriding DrawDrawable also covers copies.
  DrawDrawable(x, y, width, height, drawable, sourceX, sourceY, width, height, useMask);
}

void Graphics::DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t sourceX,
                            int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool useMask) {
  if (!drawable) return;
  Rect source;
  // The right and bottom edges are start plus extent: sourceX 10 and width 20 give 30. Edges are
  // cut to 16 bits, so the sums must stay within -32768..32767.
  SetRect(&source, static_cast<int16_t>(sourceX), static_cast<int16_t>(sourceY),
          static_cast<int16_t>(sourceX + sourceWidth), static_cast<int16_t>(sourceY + sourceHeight));
  // Only the destination is shifted by the origin: x 100 with origin 30 lands at 70. The source
  // stays in the drawable's own coordinates.
  const int32_t left = x - mOriginX;
  const int32_t top = y - mOriginY;
  Rect destination;
  SetRect(&destination, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
          static_cast<int16_t>(top + height));
  DrawablePaneDrawTo(drawable, this, source, destination, useMask);
}

void Graphics::CopyDrawableMasked(int32_t x, int32_t y, Drawable* drawable, int32_t sourceX, int32_t sourceY,
                                  int32_t width, int32_t height) {
  CopyDrawable(x, y, drawable, sourceX, sourceY, width, height, true);
}

int32_t Graphics::StringHeight(TULOstring, int32_t) { return -1; }

void Graphics::DrawTextInBox(TULOstring, const Rect&, int32_t) {}

void Graphics::DrawIcon(int32_t, int32_t, int32_t, int32_t, int32_t) {}

void Graphics::GetPixel(int32_t, int32_t, RGBColor*) {}

void Graphics::SetPixel(int32_t, int32_t, const RGBColor&) {}

void Graphics::DrawFocusRing(const Rect&) {}

intptr_t Graphics::GetHandle(int32_t) { return 0; }

void Graphics::ClearClip() {}

const Rect* Graphics::GetClipRect() { return nullptr; }

// The virtual destructor lets a derived context be deleted through this base pointer.
void GraphicsDelete(Graphics* graphics) { delete graphics; }

void GraphicsSetOrigin(Graphics* graphics, int32_t x, int32_t y) {
  graphics->mOriginX = x;
  graphics->mOriginY = y;
  // The phased pattern depends on the origin, so it would be stale without this; both coordinates
  // must be stored first.
  graphics->UpdatePattern();
}

// The phase adds to the origin: phase 3 with origin 6 shifts the pattern by 9 & 7, that is 1.
void GraphicsSetPatternPhase(Graphics* graphics, int32_t x, int32_t y) {
  graphics->mPatternPhaseX = x;
  graphics->mPatternPhaseY = y;
  graphics->UpdatePattern();
}

}  // namespace kq
