// The application's Graphics object: a run-time record that wraps one drawing
// context (Graphics.h) belonging to a pane, a picture or a printed page. The
// exported methods and accessors work in the application's coordinates, which
// start at the owner pane's top left corner (and, for a Graphics made by Clip,
// at the clip rectangle's).
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Graphics.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct GraphicsObject {
  RuntimeObjectHeader header;
  Graphics* graphics;  // owned
  int32_t copies;
  int32_t firstPage;
  int32_t lastPage;
  RuntimeObjectHeader* parent;  // the Graphics that Clip was called on, locked
  int32_t offsetX;              // of a clipped Graphics, within its parent's coordinates
  int32_t offsetY;
  int32_t width;  // of a clipped Graphics
  int32_t height;
};
static_assert(sizeof(GraphicsObject) == 60, "Graphics object");
static_assert(offsetof(GraphicsObject, graphics) == 24 && offsetof(GraphicsObject, copies) == 28 &&
                  offsetof(GraphicsObject, firstPage) == 32 && offsetof(GraphicsObject, lastPage) == 36 &&
                  offsetof(GraphicsObject, parent) == 40 && offsetof(GraphicsObject, offsetX) == 44 &&
                  offsetof(GraphicsObject, offsetY) == 48 && offsetof(GraphicsObject, width) == 52 &&
                  offsetof(GraphicsObject, height) == 56,
              "Graphics fields");

inline GraphicsObject* AsGraphicsObject(RuntimeObjectHeader* object) {
  return reinterpret_cast<GraphicsObject*>(object);
}

ObjectDefinition* GraphicsClassDefinition();

// A new Graphics object (one reference, the caller's) that takes over the context.
RuntimeObjectHeader* NewGraphicsObject(Graphics* graphics);
// Gives the context back to the caller and leaves the object without one, so
// that a context lent for one event outlives neither its lender nor the object.
Graphics* GraphicsObjectTakeGraphics(RuntimeObjectHeader* object);

// Added to every application coordinate: the owner pane's top left corner,
// plus the clip position of a clipped Graphics.
void ControlGraphicsOrigin(RuntimeObjectHeader* object, int32_t* x, int32_t* y);

struct GraphicsOrigin {
  int32_t x;
  int32_t y;
};
inline GraphicsOrigin GraphicsOriginOf(RuntimeObjectHeader* object) {
  GraphicsOrigin origin{};
  ControlGraphicsOrigin(object, &origin.x, &origin.y);
  return origin;
}

// 0xRRGGBB from the high byte of each component.
inline uint32_t RGBFromColor(const RGBColor& color) {
  return static_cast<uint32_t>(color.red >> 8) << 16 | static_cast<uint32_t>(color.green >> 8) << 8 |
         static_cast<uint32_t>(color.blue >> 8);
}

// The context to measure or read with; nil when the object has none.
Graphics* GraphicsOf(RuntimeObjectHeader* object);
// The context to draw with; a drawable owner forgets its cached pixel copy first.
Graphics* GraphicsForDrawing(RuntimeObjectHeader* object);

// Exported.
void RuntimeGraphicsDestructor(RuntimeObjectHeader* object);
RuntimeObjectHeader* RuntimeGraphicsClip(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width,
                                         int32_t height);
void RuntimeGraphicsClearRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawLine(RuntimeObjectHeader* object, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawOval(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawRoundRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight);
void RuntimeGraphicsFillOval(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillRoundRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight);
void RuntimeGraphicsDrawPicture(RuntimeObjectHeader* object, RuntimeObjectHeader* picture, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                int32_t sourceHeight);
void RuntimeGraphicsDrawObject(RuntimeObjectHeader* object, RuntimeObjectHeader* shape);
void RuntimeGraphicsDrawObjectXY(RuntimeObjectHeader* object, RuntimeObjectHeader* shape, int32_t x, int32_t y);
void RuntimeGraphicsDrawString(RuntimeObjectHeader* object, TULOstring text, int32_t x, int32_t y, int32_t wrapWidth);
void RuntimeGraphicsDrawStringCondensed(RuntimeObjectHeader* object, TULOstring text, int32_t x, int32_t y,
                                        int32_t wrapWidth, bool condensed);
int32_t RuntimeGraphicsStringWidth(RuntimeObjectHeader* object, TULOstring text);
double RuntimeGraphicsStringWidthPrecise(RuntimeObjectHeader* object, TULOstring text);
int32_t RuntimeGraphicsStringHeight(RuntimeObjectHeader* object, TULOstring text, int32_t wrapWidth);
int32_t RuntimeGraphicsStringDirection(RuntimeObjectHeader* object, TULOstring text);
int32_t RuntimeGraphicsTextHeight(RuntimeObjectHeader* object);
int32_t RuntimeGraphicsTextAscent(RuntimeObjectHeader* object);
void RuntimeGraphicsNextPage(RuntimeObjectHeader* object);
void graphicsDrawStopIcon(RuntimeObjectHeader* object, int32_t x, int32_t y);
void graphicsDrawNoteIcon(RuntimeObjectHeader* object, int32_t x, int32_t y);
void graphicsDrawCautionIcon(RuntimeObjectHeader* object, int32_t x, int32_t y);
uint32_t graphicsPixelGetter(RuntimeObjectHeader* object, int32_t x, int32_t y);
void graphicsPixelSetter(RuntimeObjectHeader* object, int32_t x, int32_t y, uint32_t color);
void graphicsDrawPolygon(RuntimeObjectHeader* object, Array* points);
void graphicsFillPolygon(RuntimeObjectHeader* object, Array* points);
void RuntimeGraphicsDrawFocusRing(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height);
intptr_t RuntimeGraphicsHandleGetter(RuntimeObjectHeader* object, int32_t kind);

uint32_t graphicsForeColorGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsForeColorSetter(RuntimeObjectHeader* object, int32_t param, uint32_t color);
int32_t graphicsWidthGetter(RuntimeObjectHeader* object, int32_t param);
int32_t graphicsHeightGetter(RuntimeObjectHeader* object, int32_t param);
TULOstring graphicsTextFontGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsTextFontSetter(RuntimeObjectHeader* object, int32_t param, TULOstring name);
float graphicsTextSizeGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsTextSizeSetter(RuntimeObjectHeader* object, int32_t param, float size);
int32_t graphicsCopiesGetter(RuntimeObjectHeader* object, int32_t param);
int32_t graphicsFirstPageGetter(RuntimeObjectHeader* object, int32_t param);
int32_t graphicsLastPageGetter(RuntimeObjectHeader* object, int32_t param);
bool graphicsBoldGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsBoldSetter(RuntimeObjectHeader* object, int32_t param, bool bold);
bool graphicsItalicGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsItalicSetter(RuntimeObjectHeader* object, int32_t param, bool italic);
bool graphicsUnderlineGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsUnderlineSetter(RuntimeObjectHeader* object, int32_t param, bool underline);
int32_t graphicsPenWidthGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsPenWidthSetter(RuntimeObjectHeader* object, int32_t param, int32_t width);
int32_t graphicsPenHeightGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsPenHeightSetter(RuntimeObjectHeader* object, int32_t param, int32_t height);
bool graphicsUseOldRendererGetter(RuntimeObjectHeader* object, int32_t param);
void graphicsUseOldRendererSetter(RuntimeObjectHeader* object, int32_t param, bool value);
uint8_t GraphicsTextUnitGetter(RuntimeObjectHeader* object, int32_t param);
void GraphicsTextUnitSetter(RuntimeObjectHeader* object, int32_t param, uint8_t unit);

}  // namespace kq
