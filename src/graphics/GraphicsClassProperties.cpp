// The properties of the application's Graphics class.
#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsObject.h"

namespace kq {
namespace {

// False when the object has no context, the same answer as for a style that is off.
bool FaceBit(RuntimeObjectHeader* object, uint8_t bit) {
  Graphics* graphics = GraphicsOf(object);
  return graphics && (graphics->mTextFace & bit) != 0;
}

// Changes one style and leaves the others alone: with a face of 5, setting bit 2 gives 7, and
// clearing bit 2 again gives 5. The cast is needed because ~bit is computed as an int. The result
// goes through SetTextFace instead of being written to the field.
void SetFaceBit(RuntimeObjectHeader* object, uint8_t bit, bool set) {
  Graphics* graphics = GraphicsOf(object);
  if (!graphics) return;
  graphics->SetTextFace(static_cast<uint8_t>(set ? graphics->mTextFace | bit : graphics->mTextFace & ~bit));
}

}  // namespace

// The unnamed second argument is unused, but it belongs to the signature that the property
// accessors share. Without a context, getters such as this one answer zero and setters do nothing.
uint32_t graphicsForeColorGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? RGBFromColor(graphics->mForeColor) : 0;
}

void graphicsForeColorSetter(RuntimeObjectHeader* object, int32_t, uint32_t color) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetForeColor(RGBColorFromRGB(color));
}

// An object with a parent reports the width stored in the object itself. Otherwise the drawing
// target is asked for the owner's area on each call, so the answer follows the owner's present
// size. The context is checked first, so an object without one gives 0 even if it has a parent.
int32_t graphicsWidthGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  if (!graphics) return 0;
  if (AsGraphicsObject(object)->parent) return AsGraphicsObject(object)->width;
  return DrawingTargetArea(graphics->mOwner).width;
}

// Chooses between the stored and the owner's size just as the width does; the two must use the
// same test to describe one area.
int32_t graphicsHeightGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  if (!graphics) return 0;
  if (AsGraphicsObject(object)->parent) return AsGraphicsObject(object)->height;
  return DrawingTargetArea(graphics->mOwner).height;
}

// Shares the string with the caller instead of lending the context's own pointer, so the caller
// has a reference of its own to release.
TULOstring graphicsTextFontGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? StringShare(graphics->mFontName) : nullptr;
}

void graphicsTextFontSetter(RuntimeObjectHeader* object, int32_t, TULOstring name) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetTextFont(name);
}

float graphicsTextSizeGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->mTextSize : 0.0f;
}

void graphicsTextSizeSetter(RuntimeObjectHeader* object, int32_t, float size) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetTextSize(size);
}

// The copies and page range are read from the object, not from the context, so these three getters
// need no context but do need a valid object.
int32_t graphicsCopiesGetter(RuntimeObjectHeader* object, int32_t) { return AsGraphicsObject(object)->copies; }

int32_t graphicsFirstPageGetter(RuntimeObjectHeader* object, int32_t) { return AsGraphicsObject(object)->firstPage; }

int32_t graphicsLastPageGetter(RuntimeObjectHeader* object, int32_t) { return AsGraphicsObject(object)->lastPage; }

bool graphicsBoldGetter(RuntimeObjectHeader* object, int32_t) { return FaceBit(object, kTextFaceBold); }

void graphicsBoldSetter(RuntimeObjectHeader* object, int32_t, bool bold) { SetFaceBit(object, kTextFaceBold, bold); }

bool graphicsItalicGetter(RuntimeObjectHeader* object, int32_t) { return FaceBit(object, kTextFaceItalic); }

void graphicsItalicSetter(RuntimeObjectHeader* object, int32_t, bool italic) {
  SetFaceBit(object, kTextFaceItalic, italic);
}

bool graphicsUnderlineGetter(RuntimeObjectHeader* object, int32_t) { return FaceBit(object, kTextFaceUnderline); }

void graphicsUnderlineSetter(RuntimeObjectHeader* object, int32_t, bool underline) {
  SetFaceBit(object, kTextFaceUnderline, underline);
}

int32_t graphicsPenWidthGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->mPenWidth : 0;
}

// SetPenSize takes both dimensions at once, so the current height is passed back to keep it
// unchanged.
void graphicsPenWidthSetter(RuntimeObjectHeader* object, int32_t, int32_t width) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetPenSize(width, graphics->mPenHeight);
}

int32_t graphicsPenHeightGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->mPenHeight : 0;
}

// The counterpart for height: the current width is passed back.
void graphicsPenHeightSetter(RuntimeObjectHeader* object, int32_t, int32_t height) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetPenSize(graphics->mPenWidth, height);
}

// GDK drawing has only the one renderer.
bool graphicsUseOldRendererGetter(RuntimeObjectHeader*, int32_t) { return false; }

// The value is dropped, so the property still reads false after being set to true.
void graphicsUseOldRendererSetter(RuntimeObjectHeader*, int32_t, bool) {}

// ClippedGraphics copies this unit from its inner context when it is built.
uint8_t GraphicsTextUnitGetter(RuntimeObjectHeader* object, int32_t) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->mTextUnit : 0;
}

void GraphicsTextUnitSetter(RuntimeObjectHeader* object, int32_t, uint8_t unit) {
  if (Graphics* graphics = GraphicsOf(object)) graphics->SetTextUnit(unit);
}

}  // namespace kq
