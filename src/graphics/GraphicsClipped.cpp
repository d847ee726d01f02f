/*
 * Provides a drawing context that confines its output to a rectangle of another context while
 * keeping font, colour and pen settings of its own. Drawing and measuring calls create a
 * Forwarding, which saves the inner context's clip and state, installs this context's, and puts
 * the inner's back when it goes out of scope. Calls about the clip itself, pixel reads and handles
 * go straight to the inner. Nested clipped contexts share one inner and intersect their
 * rectangles. Coordinates are passed on as they come, except for polygon points, which are moved
 * by the rectangle's position.
 */
#include "graphics/GraphicsClipped.h"

#include <algorithm>

#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsPolygon.h"
#include "graphics/GraphicsState.h"
#include "graphics/ShortCoordinate.h"

namespace kq {

// Lives around one forwarded call: the inner draws within the rectangle and
// with this context's state, and is put back as it was afterwards.
class ClippedGraphics::Forwarding {
 public:
  // Both saves must come before the first change to the inner, or the destructor would put back
  // this context's values instead of the inner's.
  explicit Forwarding(ClippedGraphics* outer) : mInner(outer->mInner) {
    GraphicsClipSaverInit(&mClip, mInner);
    GraphicsStateSave(&mState, mInner);
    mInner->SetClipRect(ClipRectOf(outer));
    // The outer's state, restored onto the inner.
    GraphicsState outerState;
    // The snapshot is taken from the outer and then pointed at the inner, so restoring it writes
    // the outer's settings there.
    GraphicsStateSave(&outerState, outer);
    outerState.graphics = mInner;
    GraphicsStateRestore(&outerState);
  }
  // Undoes the constructor in reverse order: the clip was saved first and is restored last.
  ~Forwarding() {
    GraphicsStateRestore(&mState);
    GraphicsClipSaverRestore(&mClip);
  }
  // A copy would restore the inner a second time, possibly after later changes to it.
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;

 private:
  // The rectangle is kept relative to the owner, while the inner's clip includes the owner's
  // position: with the owner at 100 and mClipLeft at 10, the clip starts at 110. The owner's area
  // is asked for on each call, so the clip follows an owner that has moved.
  static Rect ClipRectOf(ClippedGraphics* outer) {
    const DrawingArea owner = DrawingTargetArea(outer->mOwner);
    const int32_t dx = owner.left;
    const int32_t dy = owner.top;
    Rect clip;
    SetRect(&clip, ShortCoordinate(dx + outer->mClipLeft), ShortCoordinate(dy + outer->mClipTop),
            ShortCoordinate(dx + outer->mClipRight), ShortCoordinate(dy + outer->mClipBottom));
    return clip;
  }

  Graphics* mInner;
  // The inner's own clip and state, held only for the length of one forwarded call.
  GraphicsClipSaver mClip;
  GraphicsState mState;
};

// A negative width or height gives an empty rectangle, which draws nothing,
// rather than one reaching back from the position.
ClippedGraphics::ClippedGraphics(Graphics* inner, int32_t x, int32_t y, int32_t width, int32_t height)
    : Graphics(nullptr),
      mInner(inner),
      mClipX(x),
      mClipY(y),
      mClipLeft(x),
      mClipTop(y),
      mClipRight(x + std::max(width, 0)),
      mClipBottom(y + std::max(height, 0)) {
  // Starts out looking like the inner. From here on the settings are separate: a later change to
  // this context reaches the inner only while a call is being forwarded.
  mOwner = inner->mOwner;
  StringAssign(&mFontName, &inner->mFontName);
  mTextSize = inner->mTextSize;
  mTextFace = inner->mTextFace;
  mTextUnit = inner->mTextUnit;
  mForeColor = inner->mForeColor;
  mPenMode = inner->mPenMode;
  mPenWidth = inner->mPenWidth;
  mPenHeight = inner->mPenHeight;
}

// Drawing through the enclosing context would let its own rectangle replace
// this one on the way down, so this draws through what the enclosing draws
// through, within both rectangles.
ClippedGraphics::ClippedGraphics(ClippedGraphics* enclosing, int32_t x, int32_t y, int32_t width, int32_t height)
    : ClippedGraphics(static_cast<Graphics*>(enclosing), x, y, width, height) {
  // The delegated constructor has already copied the settings of the enclosing context, so only
  // the target changes here.
  mInner = enclosing->mInner;
  // Keeps the overlap: 60 to 140 within an enclosing 0 to 100 becomes 60 to 100. If the two don't
  // meet, as with 60 to 80 within 0 to 50, the outer max raises the right edge from 50 to 60,
  // giving an empty rectangle and not an inverted one. mClipX and mClipY keep the requested
  // position, which polygons still need.
  mClipLeft = std::max(mClipLeft, enclosing->mClipLeft);
  mClipTop = std::max(mClipTop, enclosing->mClipTop);
  mClipRight = std::max(mClipLeft, std::min(mClipRight, enclosing->mClipRight));
  mClipBottom = std::max(mClipTop, std::min(mClipBottom, enclosing->mClipBottom));
}

// The clip calls go to the inner without a Forwarding. Its destructor puts the old clip back, so a
// clip set under one would be lost at once.
bool ClippedGraphics::HasClip() { return mInner->HasClip(); }

void ClippedGraphics::SetClipRect(const Rect& rect) { mInner->SetClipRect(rect); }

void ClippedGraphics::FrameRect(const Rect& rect) {
  // This has to be a named local: an unnamed temporary would be destroyed at the end of its own
  // statement, before the drawing. The same holds in each method below.
  Forwarding forwarding(this);
  mInner->FrameRect(rect);
}

void ClippedGraphics::PaintRect(const Rect& rect) {
  Forwarding forwarding(this);
  mInner->PaintRect(rect);
}

void ClippedGraphics::EraseRect(const Rect& rect) {
  Forwarding forwarding(this);
  mInner->EraseRect(rect);
}

void ClippedGraphics::FrameRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) {
  Forwarding forwarding(this);
  mInner->FrameRoundRect(rect, cornerWidth, cornerHeight);
}

void ClippedGraphics::PaintRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) {
  Forwarding forwarding(this);
  mInner->PaintRoundRect(rect, cornerWidth, cornerHeight);
}

void ClippedGraphics::FrameOval(const Rect& rect) {
  Forwarding forwarding(this);
  mInner->FrameOval(rect);
}

void ClippedGraphics::PaintOval(const Rect& rect) {
  Forwarding forwarding(this);
  mInner->PaintOval(rect);
}

// Draws from this context's own pen, whatever the inner's pen did meanwhile.
void ClippedGraphics::LineTo(int32_t x, int32_t y) {
  {
    // The inner scope ends the forwarding before this context's own pen is updated.
    Forwarding forwarding(this);
    mInner->MoveTo(mPenX, mPenY);
    mInner->LineTo(x, y);
  }
  // The next line continues from this end point.
  mPenX = x;
  mPenY = y;
}

// Polygon points are relative to the owner pane, so they move by the rectangle's position.
void ClippedGraphics::DrawPolygon(Array* points, bool fill) {
  if (!points) return;
  // The points are shifted in a copy, so the caller's array stays as it was. With the rectangle at
  // 30, 40 the point 5, 5 becomes 35, 45. The requested position is used, not the clipped edges,
  // so narrowing by an enclosing rectangle hides parts of a polygon without moving it.
  Array* moved = PolygonOffsetCopy(points, mClipX, mClipY);
  if (!moved) return;
  {
    Forwarding forwarding(this);
    mInner->DrawPolygon(moved, fill);
  }
  // Gives up the copy once the inner has finished with it.
  RuntimeUnlockArray(moved);
}

void ClippedGraphics::DrawText(TULOstring text, int32_t x, int32_t y) {
  Forwarding forwarding(this);
  mInner->DrawText(text, x, y);
}

// Measuring is forwarded too, because the result depends on this context's font settings and not
// on those the inner has. The value is computed before the forwarding ends and the inner's font
// returns.
double ClippedGraphics::StringWidth(TULOstring text) {
  Forwarding forwarding(this);
  return mInner->StringWidth(text);
}

int32_t ClippedGraphics::DefaultDirection() {
  Forwarding forwarding(this);
  return mInner->DefaultDirection();
}

int32_t ClippedGraphics::StringDirection(TULOstring text) {
  Forwarding forwarding(this);
  return mInner->StringDirection(text);
}

int32_t ClippedGraphics::TextAscent() {
  Forwarding forwarding(this);
  return mInner->TextAscent();
}

int32_t ClippedGraphics::TextDescent() {
  Forwarding forwarding(this);
  return mInner->TextDescent();
}

int32_t ClippedGraphics::TextLeading() {
  Forwarding forwarding(this);
  return mInner->TextLeading();
}

int32_t ClippedGraphics::TextHeight() {
  Forwarding forwarding(this);
  return mInner->TextHeight();
}

void ClippedGraphics::DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                   int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                                   bool useMask) {
  Forwarding forwarding(this);
  mInner->DrawDrawable(x, y, width, height, drawable, sourceX, sourceY, sourceWidth, sourceHeight, useMask);
}

// The line breaks depend on the font, so the height must be measured under the same settings that
// DrawTextInBox draws with.
int32_t ClippedGraphics::StringHeight(TULOstring text, int32_t wrapWidth) {
  Forwarding forwarding(this);
  return mInner->StringHeight(text, wrapWidth);
}

void ClippedGraphics::DrawTextInBox(TULOstring text, const Rect& box, int32_t alignment) {
  Forwarding forwarding(this);
  mInner->DrawTextInBox(text, box, alignment);
}

void ClippedGraphics::DrawIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) {
  Forwarding forwarding(this);
  mInner->DrawIcon(kind, x, y, width, height);
}

// Reading changes nothing and uses no font or pen, so no state is swapped. The rectangle therefore
// doesn't limit which pixels can be read.
void ClippedGraphics::GetPixel(int32_t x, int32_t y, RGBColor* color) { mInner->GetPixel(x, y, color); }

// Unlike reading, setting is forwarded, so the clip applies to it.
void ClippedGraphics::SetPixel(int32_t x, int32_t y, const RGBColor& color) {
  Forwarding forwarding(this);
  mInner->SetPixel(x, y, color);
}

void ClippedGraphics::DrawFocusRing(const Rect& rect) {
  Forwarding forwarding(this);
  mInner->DrawFocusRing(rect);
}

intptr_t ClippedGraphics::GetHandle(int32_t kind) { return mInner->GetHandle(kind); }

void ClippedGraphics::ClearClip() { mInner->ClearClip(); }

// Reports the inner's current clip, not the rectangle held in mClipLeft and its companions.
const Rect* ClippedGraphics::GetClipRect() { return mInner->GetClipRect(); }

}  // namespace kq
