// The drawing context: a small state machine (pen, pattern, colours, origin,
// clip, text style) with one virtual operation per drawing primitive. Every
// surface that can be drawn on (a window or control pane, an off-screen
// drawable, a printed page) is reached through a Graphics whose owner is a
// Pane. This base draws nothing; GraphicsGTK (GraphicsGDK.h) draws on GDK and
// ClippedGraphics (GraphicsClipped.h) forwards to another context.
//
// Coordinates are those of the owner's window content area (or of the
// drawable); the origin is subtracted from every one of them.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"
#include "kernel/containers/Array.h"

namespace kq {

class Drawable;
class Pane;

// Components run from 0 to 65535.
struct RGBColor {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

constexpr RGBColor kBlackColor = {0, 0, 0};
constexpr RGBColor kWhiteColor = {65535, 65535, 65535};

// From an application colour 0xRRGGBB: each component times 257.
RGBColor RGBColorFromRGB(uint32_t rgb);

// DrawTextInBox alignments.
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignRight = 2;

// DrawIcon kinds.
constexpr int32_t kIconStop = 0;
constexpr int32_t kIconNote = 1;
constexpr int32_t kIconCaution = 2;
constexpr int32_t kIconQuestion = 3;

// GetHandle kinds.
constexpr int32_t kHandleDrawable = 3;
constexpr int32_t kHandleGC = 4;

class Graphics {
 public:
  explicit Graphics(Pane* owner);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Recomputes the phased pattern from the pattern, the origin and the phase.
  virtual void UpdatePattern();
  virtual ~Graphics();
  virtual bool SupportsAlpha();
  virtual bool HasClip();
  // Rebuilds the font from the text fields when they changed.
  virtual void UpdateFont();
  virtual void SetClipRect(const Rect& rect);
  virtual void SetPattern(const uint8_t pattern[8]);
  // 1 grey, 2 horizontal stripes, 3 vertical stripes, any other kind black.
  virtual void SetStdPattern(int32_t kind);
  virtual void SetPenMode(int32_t mode);
  virtual void SetPenSize(int32_t width, int32_t height);
  virtual void PenNormal();
  virtual void SetForeColor(const RGBColor& color);
  virtual void SetBackColor(const RGBColor& color);
  virtual void FrameRect(const Rect& rect);
  virtual void PaintRect(const Rect& rect);
  virtual void FillRect(const Rect& rect);
  virtual void EraseRect(const Rect& rect);
  virtual void FrameRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight);
  virtual void PaintRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight);
  virtual void FrameOval(const Rect& rect);
  virtual void PaintOval(const Rect& rect);
  virtual void MoveTo(int32_t x, int32_t y);
  virtual void LineTo(int32_t x, int32_t y);
  // Points are elements (1, 2), (3, 4) and so on of an Integer array; element 0 is ignored.
  virtual void DrawPolygon(Array* points, bool fill);
  virtual void SetTextStyle(const TextStyle& style);
  virtual void SetTextFont(TULOstring name);
  virtual void SetTextSize(float size);
  virtual void SetTextFace(uint8_t face);
  virtual void SetTextUnit(uint8_t unit);
  // (x, y) is the start of the baseline.
  virtual void DrawText(TULOstring text, int32_t x, int32_t y);
  virtual double StringWidth(TULOstring text);
  virtual int32_t DefaultDirection();
  virtual int32_t StringDirection(TULOstring text);
  virtual int32_t TextAscent();
  virtual int32_t TextDescent();
  virtual int32_t TextLeading();
  virtual int32_t TextHeight();
  virtual int32_t ColorComponentMax();
  virtual void CopyDrawable(int32_t x, int32_t y, Drawable* drawable, int32_t sourceX, int32_t sourceY, int32_t width,
                            int32_t height, bool useMask);
  virtual void DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t sourceX,
                            int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool useMask);
  virtual void CopyDrawableMasked(int32_t x, int32_t y, Drawable* drawable, int32_t sourceX, int32_t sourceY,
                                  int32_t width, int32_t height);
  virtual int32_t StringHeight(TULOstring text, int32_t wrapWidth);
  virtual void DrawTextInBox(TULOstring text, const Rect& box, int32_t alignment);
  virtual void DrawIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void GetPixel(int32_t x, int32_t y, RGBColor* color);
  virtual void SetPixel(int32_t x, int32_t y, const RGBColor& color);
  virtual void DrawFocusRing(const Rect& rect);
  virtual intptr_t GetHandle(int32_t kind);
  virtual void ClearClip();
  // The clip rectangle as stored (shifted by minus the origin), or nil.
  virtual const Rect* GetClipRect();

  Pane* mOwner;           // may be nil; not counted
  uint8_t mPrinting = 0;  // the owner is a printed page
  uint8_t mAlphaCapable = 0;
  TULOstring mFontName;
  float mTextSize = 12.0f;
  uint8_t mTextFace = 0;  // kTextFaceBold, kTextFaceItalic, kTextFaceUnderline
  uint8_t mTextUnit = 0;
  int32_t mPenWidth = 1;
  int32_t mPenHeight = 1;
  int32_t mPenMode = 0;
  float mAlpha = 1.0f;  // opacity of the next fill or frame; GDK drawing ignores it
  RGBColor mForeColor = kBlackColor;
  RGBColor mBackColor = kWhiteColor;
  int32_t mPenX = 0;
  int32_t mPenY = 0;
  int32_t mOriginX = 0;
  int32_t mOriginY = 0;
  int32_t mTextMargin = 0;  // left margin of GraphicsDrawTextLine
  int32_t mPatternPhaseX = 0;
  int32_t mPatternPhaseY = 0;
  uint8_t mPattern[8] = {};
  uint8_t mPhasedPattern[8] = {};
  uint8_t mOwnsOwner = 0;  // the destructor deletes the owner

 private:
  friend void GraphicsForgetOwner(Pane* owner);
  // Every live Graphics, so that a pane going away is forgotten by those that
  // draw on it.
  Graphics* mPreviousLive = nullptr;
  Graphics* mNextLive = nullptr;
};

// The pane is going away: every Graphics that draws on it loses its owner and
// from then on draws nothing and measures 0, however long it is kept.
void GraphicsForgetOwner(Pane* owner);

// A new GraphicsGTK drawing on the owner pane.
Graphics* NewGraphicsGTK(Pane* owner);
// Deletes the graphics; nil is ignored.
void GraphicsDelete(Graphics* graphics);
void GraphicsSetOrigin(Graphics* graphics, int32_t x, int32_t y);
void GraphicsSetPatternPhase(Graphics* graphics, int32_t x, int32_t y);

// Number of leading bytes of the text that fit in the width, never ending
// inside a character; with breakAtWord the count ends at a word boundary.
int32_t GraphicsCharsThatFit(Graphics* graphics, TULOstring text, int32_t width, bool breakAtWord);
// Draws the text at the baseline (x, y), shortened to the width with the
// ellipsis when it is wider; *text becomes what was drawn (empty when not even
// the ellipsis fits).
void GraphicsTruncateToWidth(Graphics* graphics, TULOstring* text, int32_t x, int32_t y, int32_t width,
                             TULOstring ellipsis);
// Draws one line of running text at the pen and moves the pen down a line; a
// line that does not fit asks the owner for a new page first.
void GraphicsDrawTextLine(Graphics* graphics, TULOstring text, int32_t xOffset, int32_t lineGap);

}  // namespace kq
