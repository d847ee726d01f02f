/*
 * Draws a shape object, or a group of them, into a Graphics. DrawAt applies the caller's shift and
 * hands over to DrawShape, which isolates the graphics state and lets Dispatch choose by kind;
 * groups come back to DrawShape for their members. Most kinds build points in mOutline, widen them
 * into mBand for thick borders and cut them into mClipped. These buffers are reused from shape to
 * shape, so their contents hold only until the next one is drawn. Coordinates are cut to mBox
 * before they become integers.
 */
#include "graphics/ShapePlotter.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsState.h"
#include "graphics/Picture.h"
#include "graphics/PictureSpan.h"
#include "graphics/ShapeRotation.h"
#include "kernel/containers/Array.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Graphics2D/ShapePlotter";
// The nesting depth passed down from DrawAt. It also ends the recursion for a group that contains
// itself.
constexpr int32_t kGroupDepth = 128;

bool Finite(double value) { return std::isfinite(value); }

// Shapes with a position, scale, rotation or size that is not finite draw nothing.
bool HasFiniteValues(RuntimeObjectHeader* shape) {
  // Strings, groups and figures are checked only for the values of the common base. A figure's
  // points are tested later, by AllFinite.
  const Object2DObject& base = *AsShape(shape);
  if (!Finite(base.x) || !Finite(base.y) || !Finite(base.rotation) || !Finite(base.scale) || !Finite(base.borderWidth)) {
    return false;
  }
  switch (base.kind) {
    case kKindRect:
    case kKindRoundRect:
    case kKindOval:
    case kKindArc:
    case kKindPixmap: {
      const auto* rect = reinterpret_cast<RectShapeObject*>(shape);
      return Finite(rect->width) && Finite(rect->height);
    }
    case kKindCurve: {
      const auto* curve = reinterpret_cast<CurveShapeObject*>(shape);
      return Finite(curve->x2) && Finite(curve->y2) && Finite(curve->control[0].x) && Finite(curve->control[0].y) &&
             Finite(curve->control[1].x) && Finite(curve->control[1].y);
    }
    default: return true;
  }
}

bool AllFinite(const Outline& points) {
  return std::all_of(points.begin(), points.end(), [](CurvePoint p) { return Finite(p.x) && Finite(p.y); });
}

// Cuts toward zero, so 2.7 gives 2. The value must fit an int32_t, which is why callers clip or
// clamp first.
int32_t Truncated(double value) { return static_cast<int32_t>(value); }

// In the shape's coordinates: what the offset turns into coordinates around the surface.
ClipBox BoxOf(Graphics* graphics, int32_t offsetX, int32_t offsetY) {
  const DrawingArea area = DrawingTargetArea(graphics ? graphics->mOwner : nullptr);
  const ClipBox box = ClipBoxAround(area.width, area.height);
  // With an offset of 10 the left side becomes -16394, and adding the offset when drawing brings
  // it back to -16384.
  return {box.left - offsetX, box.top - offsetY, box.right - offsetX, box.bottom - offsetY};
}

// low and high must lie within 16 bits for the cast to keep the value; the box sides with the
// offset added do.
int16_t ClampedCoordinate(double value, double low, double high) {
  return static_cast<int16_t>(std::clamp(value, low, high));
}

}  // namespace

ShapePlotter::ShapePlotter(Graphics* graphics, int32_t offsetX, int32_t offsetY)
    : mGraphics(graphics), mOffsetX(offsetX), mOffsetY(offsetY), mBox(BoxOf(graphics, offsetX, offsetY)) {}

// The shape itself is moved for the length of the call. Its saved position is written back,
// because subtracting the shift again could leave a rounding error. A zero shift does not touch
// the shape at all.
void ShapePlotter::DrawAt(RuntimeObjectHeader* shape, double x, double y) {
  if (!shape || !mGraphics) {
    ReportFailure(kSourcePath, __LINE__, "obj");
    return;
  }
  GraphicsState state;
  GraphicsStateSave(&state, mGraphics);
  if (x == 0 && y == 0) {
    DrawShape(shape, kGroupDepth);
  } else {
    const double savedX = AsShape(shape)->x;
    const double savedY = AsShape(shape)->y;
    Object2DDoubleSetter(shape, offsetof(Object2DObject, x), savedX + x);
    Object2DDoubleSetter(shape, offsetof(Object2DObject, y), savedY + y);
    DrawShape(shape, kGroupDepth);
    Object2DDoubleSetter(shape, offsetof(Object2DObject, x), savedX);
    Object2DDoubleSetter(shape, offsetof(Object2DObject, y), savedY);
  }
  GraphicsStateRestore(&state);
}

void ShapePlotter::DrawShape(RuntimeObjectHeader* shape, int32_t depth) {
  if (!shape || !mGraphics) {
    ReportFailure(kSourcePath, __LINE__, "obj");
    return;
  }
  if (!HasFiniteValues(shape)) return;
  GraphicsState state;
  GraphicsStateSave(&state, mGraphics);
  // Gives thin borders their one-pixel line whatever pen the caller or a previous shape had set.
  mGraphics->SetPenSize(1, 1);
  Dispatch(shape, depth);
  GraphicsStateRestore(&state);
}

void ShapePlotter::Dispatch(RuntimeObjectHeader* shape, int32_t depth) {
  switch (KindOf(shape)) {
    case kKindString: DrawString(shape); break;
    case kKindFigure: DrawFigure(shape); break;
    case kKindOval: DrawOval(shape); break;
    case kKindArc:
    case kKindCurve: DrawArcOrCurve(shape); break;
    case kKindPixmap: DrawPixmap(shape); break;
    case kKindRoundRect:
    case kKindRect: DrawRectShape(shape); break;
    case kKindGroup: {
      // A group at the limit draws nothing. Members are drawn in index order with their own
      // positions; the group's own position is not added. Empty slots are skipped here because
      // DrawShape would report them as failures.
      if (depth < 1) break;
      const ShapeMembers& members = reinterpret_cast<Group2DObject*>(shape)->members;
      for (int32_t i = 0; i < members.count; ++i) {
        if (members.elements[i]) DrawShape(members.elements[i], depth - 1);
      }
      break;
    }
    default: break;
  }
}

// Without alpha support an opacity becomes a yes or no: 0.5 and above is drawn solid, anything
// less is left out.
bool ShapePlotter::FillDrawn(const Object2DObject& shape) { return mGraphics->SupportsAlpha() || shape.fill >= 0.5; }

bool ShapePlotter::BorderDrawn(const Object2DObject& shape) {
  return shape.borderWidth > 0 && (mGraphics->SupportsAlpha() || shape.border >= 0.5);
}

void ShapePlotter::UseColor(uint32_t rgb, double alpha) {
  mGraphics->mAlpha = static_cast<float>(alpha);
  mGraphics->SetForeColor(RGBColorFromRGB(rgb));
}

// Fills the part of the polygon inside mBox. rounding adds a half before the cut to integers, so
// 2.7 becomes 3 instead of 2; outlines ask for it and border bands do not. Clipping has to come
// before the conversion, which would be undefined for very large values.
void ShapePlotter::FillPolygon(const Outline& placed, bool rounding) {
  if (placed.empty() || !AllFinite(placed)) return;
  ClipPolygon(placed, mBox, &mClipped);
  if (mClipped.empty()) return;
  const double half = rounding ? 0.5 : 0;
  // Coordinates start at index 1, x before y, and element 0 is not written: four points use the
  // indices 1 to 8.
  Array* points = CreateArray(1, kArrayInt32, static_cast<int32_t>(2 * mClipped.size()));
  if (!points) return;
  auto* elements = static_cast<int32_t*>(points->buffer);
  // Polygons are handed over in the owner's own coordinates, where the
  // Graphics places them itself; lines, texts and pixmaps take the offset.
  for (size_t i = 0; i < mClipped.size(); ++i) {
    elements[2 * i + 1] = Truncated(mClipped[i].x + half);
    elements[2 * i + 2] = Truncated(mClipped[i].y + half);
  }
  mGraphics->DrawPolygon(points, true);
  // The array is needed only for this one call and is given up here.
  RuntimeUnlockArray(points);
}

// count is the number of leading points to use and may leave out a trailing one. A closed line
// begins with the edge from the last point to the first; an open one has count - 1 edges.
void ShapePlotter::DrawPolyline(const Outline& placed, bool closed, size_t count) {
  if (count < 2 || !AllFinite(placed)) return;
  const size_t segments = closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    CurvePoint from = closed ? placed[(i + count - 1) % count] : placed[i];
    CurvePoint to = closed ? placed[i] : placed[i + 1];
    if (!ClipSegment(&from, &to, mBox)) continue;
    // Each edge gets its own MoveTo, because clipping may have moved its start away from the end
    // of the edge before.
    mGraphics->MoveTo(Truncated(from.x + 0.5) + mOffsetX, Truncated(from.y + 0.5) + mOffsetY);
    mGraphics->LineTo(Truncated(to.x + 0.5) + mOffsetX, Truncated(to.y + 0.5) + mOffsetY);
  }
}

void ShapePlotter::DrawOutline(const Object2DObject& shape, const Outline& placed) {
  if (FillDrawn(shape)) {
    UseColor(shape.fillColor, shape.fill);
    FillPolygon(placed, true);
  }
  if (!BorderDrawn(shape)) return;
  UseColor(shape.borderColor, shape.border);
  const double width = shape.borderWidth * shape.scale;
  // A scaled width under 1.5 is drawn as single lines; a border of 1 at scale 2 is already a
  // filled band. The border comes after the fill and so lies on top of it.
  if (width < 1.5) {
    DrawPolyline(placed, true, placed.size());
    return;
  }
  ClosedBorderBand(placed, width, &mBand);
  FillPolygon(mBand, false);
}

void ShapePlotter::DrawRectShape(RuntimeObjectHeader* shape) {
  const auto& rect = *reinterpret_cast<RectShapeObject*>(shape);
  if (KindOf(shape) == kKindRoundRect) {
    // Any other kind takes the plain rectangle, including a pixmap that DrawPixmap sends here for
    // its border.
    RoundRectOutline(*reinterpret_cast<RoundRectShapeObject*>(shape), &mOutline);
  } else {
    RectOutline(rect.width, rect.height, &mOutline);
  }
  PlaceOutline(rect.base, &mOutline);
  DrawOutline(rect.base, mOutline);
}

void ShapePlotter::DrawFigure(RuntimeObjectHeader* shape) {
  // The outline is already in page coordinates, so PlaceOutline is not called; doing so would move
  // it twice. A figure without curves gives an empty outline, which the drawing steps pass over.
  FigureOutline(*reinterpret_cast<Group2DObject*>(shape), &mOutline);
  DrawOutline(*AsShape(shape), mOutline);
}

void ShapePlotter::DrawArcOrCurve(RuntimeObjectHeader* shape) {
  const Object2DObject& base = *AsShape(shape);
  if (base.kind == kKindArc) {
    ArcOutline(*reinterpret_cast<ArcShapeObject*>(shape), &mOutline);
    PlaceOutline(base, &mOutline);
  } else {
    CurveOutline(*reinterpret_cast<CurveShapeObject*>(shape), &mOutline);
  }
  if (FillDrawn(base)) {
    UseColor(base.fillColor, base.fill);
    // The fill includes the trailing point: with its centre an arc becomes a pie slice, while a
    // curve is closed by its chord.
    FillPolygon(mOutline, true);
  }
  if (!BorderDrawn(base)) return;
  UseColor(base.borderColor, base.border);
  const double width = base.borderWidth * base.scale;
  if (width < 1.5) {
    DrawPolyline(mOutline, false, mOutline.size() - 1);  // the trailing centre or midpoint closes no edge
    return;
  }
  OpenBorderBand(mOutline, width, &mBand);
  FillPolygon(mBand, false);
}

void ShapePlotter::DrawOval(RuntimeObjectHeader* shape) {
  const auto& rect = *reinterpret_cast<RectShapeObject*>(shape);
  // Turned by other than quarter turns, the ellipse no longer fills an
  // upright box: it is drawn as its outline, placed as a rectangle is.
  if (std::fabs(std::remainder(rect.base.rotation, M_PI / 2)) > 0.001) {
    OvalOutline(*reinterpret_cast<OvalShapeObject*>(shape), &mOutline);
    PlaceOutline(rect.base, &mOutline);
    DrawOutline(rect.base, mOutline);
    return;
  }
  // The box's corners are turned first and their extremes taken afterwards, so after a quarter
  // turn width and height have changed places.
  RectOutline(rect.width, rect.height, &mOutline);
  PlaceOutline(rect.base, &mOutline);
  if (mOutline.size() != 4) {
    ReportFailure(kSourcePath, __LINE__, "points.size() == 4");
    return;
  }
  double left = mOutline[0].x;
  double right = left;
  double top = mOutline[0].y;
  double bottom = top;
  for (const CurvePoint& p : mOutline) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // The sides are captured by reference, so the box uses the values clamped below and the casts
  // stay in range.
  const auto boxOf = [&](double grow) {
    Rect box;
    const double boxLeft = mBox.left + mOffsetX;
    const double boxRight = mBox.right + mOffsetX;
    const double boxTop = mBox.top + mOffsetY;
    const double boxBottom = mBox.bottom + mOffsetY;
    SetRect(&box, ClampedCoordinate(Truncated(left) + mOffsetX - grow, boxLeft, boxRight),
            ClampedCoordinate(Truncated(top) + mOffsetY - grow, boxTop, boxBottom),
            ClampedCoordinate(Truncated(right) + mOffsetX + grow, boxLeft, boxRight),
            ClampedCoordinate(Truncated(bottom) + mOffsetY + grow, boxTop, boxBottom));
    return box;
  };
  // Clamping would let NaN through to the integer conversion, so such values stop here.
  if (!Finite(left) || !Finite(right) || !Finite(top) || !Finite(bottom)) return;
  left = std::clamp(left, mBox.left, mBox.right);
  right = std::clamp(right, mBox.left, mBox.right);
  top = std::clamp(top, mBox.top, mBox.bottom);
  bottom = std::clamp(bottom, mBox.top, mBox.bottom);
  if (FillDrawn(rect.base)) {
    UseColor(rect.base.fillColor, rect.base.fill);
    mGraphics->PaintOval(boxOf(0));
  }
  if (!BorderDrawn(rect.base)) return;
  UseColor(rect.base.borderColor, rect.base.border);
  // The cap is applied before rounding; 2.5 rounds up to 3.
  const int32_t pen = static_cast<int32_t>(std::lround(std::min(rect.base.borderWidth * rect.base.scale, 1024.0)));
  mGraphics->SetPenSize(pen, pen);
  // The halving is in whole numbers: a pen of 5 moves each side out by 2, and a pen of 1 leaves
  // the box alone.
  mGraphics->FrameOval(boxOf(pen > 1 ? pen / 2 : 0));
}

void ShapePlotter::DrawString(RuntimeObjectHeader* shape) {
  const auto& text = *reinterpret_cast<StringShapeObject*>(shape);
  if (!text.text) {
    ReportFailure(kSourcePath, __LINE__, "str");
    return;
  }
  // Font, size and face must be set before the width, ascent, height and descent are asked for,
  // since those depend on them.
  mGraphics->SetTextFont(text.textFont);
  mGraphics->SetTextSize(static_cast<float>(std::clamp(text.textSize, 0.0, 32767.0)));
  mGraphics->SetTextFace(static_cast<uint8_t>((text.bold ? kTextFaceBold : 0) | (text.italic ? kTextFaceItalic : 0) |
                                              (text.underline ? kTextFaceUnderline : 0)));
  mGraphics->SetForeColor(RGBColorFromRGB(text.base.fillColor));
  const double width = mGraphics->StringWidth(text.text);
  double x = text.base.x;
  // For a text 80 wide at x 100, the values 0 and 1 start it at 100, 4 and 5 at 20, and anything
  // else centres it from 60.
  switch (text.horizontalAlignment) {
    case 0:
    case 1: break;
    case 4:
    case 5: x -= width; break;
    default: x -= width / 2; break;
  }
  double y = text.base.y;
  // Turns y into the baseline that DrawText expects. With ascent 12, descent 4, height 16 and y
  // 100, the values 0 and 1 give 112, 2 gives 104, 4 and 5 give 96, and any other value takes y as
  // the baseline itself.
  switch (text.verticalAlignment) {
    case 0:
    case 1: y += mGraphics->TextAscent(); break;
    case 2: y += mGraphics->TextAscent() - mGraphics->TextHeight() / 2.0; break;
    case 4:
    case 5: y -= mGraphics->TextDescent(); break;
    default: break;
  }
  // Whole turns are removed, so a text rotated by exactly one full turn is drawn directly.
  const double turn = std::fmod(text.base.rotation, 2 * M_PI);
  if (turn > -0.001 && turn < 0.001) {
    if (x < mBox.left || x > mBox.right || y < mBox.top || y > mBox.bottom) return;
    mGraphics->DrawText(text.text, Truncated(x) + mOffsetX, Truncated(y) + mOffsetY);
    return;
  }
  DrawTurnedText(text, x - text.base.x, y - text.base.y, width);
}

// Draws the text through DrawRotatedImage. The baseline is relative to the shape's position, and
// DrawString must already have set font, size and face on mGraphics, because they are measured and
// copied here.
void ShapePlotter::DrawTurnedText(const StringShapeObject& text, double baselineX, double baselineY, double width) {
  const int32_t ascent = mGraphics->TextAscent();
  const double height = mGraphics->TextHeight();
  // The text's box turns about the shape's position along with it.
  const CurvePoint middle{baselineX + width / 2, baselineY - ascent + height / 2};
  const double c = std::cos(text.base.rotation);
  const double s = std::sin(text.base.rotation);
  // The middle of the text's box is turned about the shape's position: at a quarter turn a middle
  // of (40, 0) ends up 40 below that position.
  const double centreX = text.base.x + middle.x * c - middle.y * s;
  const double centreY = text.base.y + middle.x * s + middle.y * c;
  if (centreX < mBox.left || centreX > mBox.right || centreY < mBox.top || centreY > mBox.bottom) return;
  RotatedImage image;
  // Rounded up so that a fractional last column still fits in the image.
  image.width = Truncated(std::min(std::ceil(width), 32767.0));
  image.height = Truncated(std::min(height, 32767.0));
  // square is a Graphics of its own, so the text settings are repeated on it. top is the upper
  // edge of the text, and the ascent takes it down to the baseline. Image and mask share this
  // code, which makes their letters coincide.
  const auto paintText = [&](Graphics* square, int32_t left, int32_t top, const RGBColor& color) {
    square->SetTextFont(text.textFont);
    square->SetTextSize(mGraphics->mTextSize);
    square->SetTextFace(mGraphics->mTextFace);
    square->SetForeColor(color);
    square->DrawText(text.text, left, top + ascent);
  };
  image.paintImage = [&](Graphics* square, int32_t left, int32_t top) {
    paintText(square, left, top, RGBColorFromRGB(text.base.fillColor));
  };
  image.paintMask = [&](Graphics* squareMask, int32_t left, int32_t top) {
    paintText(squareMask, left, top, kBlackColor);
  };
  DrawRotatedImage(mGraphics, image, text.base.rotation, Truncated(centreX) + mOffsetX, Truncated(centreY) + mOffsetY);
}

void ShapePlotter::DrawPixmap(RuntimeObjectHeader* shape) {
  auto& pixmap = *reinterpret_cast<PixmapShapeObject*>(shape);
  Object2DObject& base = pixmap.rect.base;
  Drawable* drawable = PictureDrawable(pixmap.image);
  if (drawable && FillDrawn(base)) {
    mGraphics->mAlpha = static_cast<float>(base.fill);
    const double limit = 32767;
    const int32_t dw = Truncated(std::clamp(pixmap.rect.width * base.scale, -limit, limit));
    const int32_t dh = Truncated(std::clamp(pixmap.rect.height * base.scale, -limit, limit));
    const int32_t centreX = Truncated(std::clamp(base.x, mBox.left, mBox.right));
    const int32_t centreY = Truncated(std::clamp(base.y, mBox.top, mBox.bottom));
    // The span begins half its length before the centre: a width of 100 at scale 2 and a centre of
    // 300 gives position 200 and length 200.
    Span across{centreX - dw / 2, dw, pixmap.sourceLeft, pixmap.sourceWidth};
    Span down{centreY - dh / 2, dh, pixmap.sourceTop, pixmap.sourceHeight};
    // Spans with a length below 1 on either side are passed on untrimmed.
    if (across.length >= 1 && across.sourceLength >= 1) TrimSpan(&across, drawable->Width());
    if (down.length >= 1 && down.sourceLength >= 1) TrimSpan(&down, drawable->Height());
    if (base.rotation >= -0.001 && base.rotation <= 0.001) {
      mGraphics->DrawDrawable(across.position + mOffsetX, down.position + mOffsetY, across.length, down.length,
                              drawable, across.sourcePosition, down.sourcePosition, across.sourceLength,
                              down.sourceLength, AsPicture(pixmap.image)->transparent != 0);
    } else {
      DrawTurnedPixmap(drawable, across, down, base.rotation, centreX + mOffsetX, centreY + mOffsetY);
    }
  }
  // A pixmap without a drawable still gets its border.
  if (base.border < 0.5 || base.borderWidth <= 0) return;
  const double fill = base.fill;
  // DrawRectShape reads the same object, so a fill of 0 leaves it only the border to show: the
  // fill is skipped without alpha support and has zero alpha with it. The real value is put back
  // afterwards.
  base.fill = 0;
  DrawRectShape(shape);
  base.fill = fill;
}

void ShapePlotter::DrawTurnedPixmap(Drawable* drawable, const Span& across, const Span& down, double rotation,
                                    int32_t centreX, int32_t centreY) {
  const int32_t sx = across.sourcePosition;
  const int32_t sy = down.sourcePosition;
  const int32_t sw = across.sourceLength;
  const int32_t sh = down.sourceLength;
  RotatedImage image;
  image.width = across.length;
  image.height = down.length;
  // Both callbacks refer to local variables by reference, so they may be used only while this
  // function is running.
  image.paintImage = [&](Graphics* square, int32_t left, int32_t top) {
    // The picture's own mask would cut the pixels; the square's mask carries it instead.
    Drawable* mask = drawable->mMask;
    drawable->mMask = nullptr;
    const int32_t w = image.width;
    const int32_t h = image.height;
    square->DrawDrawable(left, top, w, h, drawable, sx, sy, sw, sh, false);
    // One-pixel strips of the image's own edges, so the rotation blends against them.
    square->DrawDrawable(left, top - 1, w, 1, drawable, sx, sy, sw, 1, false);
    square->DrawDrawable(left, top + h, w, 1, drawable, sx, sy + sh - 1, sw, 1, false);
    square->DrawDrawable(left - 1, top, 1, h, drawable, sx, sy, 1, sh, false);
    square->DrawDrawable(left + w, top, 1, h, drawable, sx + sw - 1, sy, 1, sh, false);
    // Putting the mask back before returning lets paintMask find it, whichever callback is run
    // first.
    drawable->mMask = mask;
  };
  image.paintMask = [&](Graphics* squareMask, int32_t left, int32_t top) {
    // The mask is taken from the same source area and scaled to the same size as the picture, so
    // the two line up. A picture without a mask gets a solid black rectangle covering the whole
    // image.
    if (drawable->mMask) {
      squareMask->DrawDrawable(left, top, image.width, image.height, drawable->mMask, sx, sy, sw, sh, false);
      return;
    }
    Rect box;
    SetRect(&box, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + image.width),
            static_cast<int16_t>(top + image.height));
    squareMask->SetForeColor(kBlackColor);
    squareMask->PaintRect(box);
  };
  DrawRotatedImage(mGraphics, image, rotation, centreX, centreY);
}

}  // namespace kq
