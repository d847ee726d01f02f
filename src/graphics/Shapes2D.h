// The application's 2-D shapes: Object2D and its subclasses are plain records
// with a four-character kind code right after the header, on which the
// containment test and the rasteriser dispatch. Positions are centres (a
// curve's is its start point); groups and figures carry their members along
// when they move, scale or rotate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Packs the characters with the first in the highest byte, so "rect" becomes 0x72656374. The array
// reference of five admits four characters and the terminator; a literal of another length does
// not compile. The uint8_t casts keep a negative char from spreading its sign into the higher
// bytes.
constexpr uint32_t ShapeKind(const char (&code)[5]) {
  return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
         uint8_t(code[3]);
}

constexpr uint32_t kKindObject2D = ShapeKind("ob2D");
constexpr uint32_t kKindRect = ShapeKind("rect");
constexpr uint32_t kKindRoundRect = ShapeKind("roun");
constexpr uint32_t kKindOval = ShapeKind("oval");
// Codes of three letters are filled up with a space, which is part of the value compared.
constexpr uint32_t kKindArc = ShapeKind("arc ");
constexpr uint32_t kKindPixmap = ShapeKind("pix ");
constexpr uint32_t kKindString = ShapeKind("strn");
constexpr uint32_t kKindCurve = ShapeKind("curv");
constexpr uint32_t kKindFigure = ShapeKind("figr");
constexpr uint32_t kKindGroup = ShapeKind("grup");

// The common start of every shape record. Subclass records hold it, directly or nested, as their
// first member, so a pointer to the header is also a pointer to this part.
struct Object2DObject {
  RuntimeObjectHeader header;
  uint32_t kind;
  uint32_t fillColor;
  uint32_t borderColor;
  double x;
  double y;
  double rotation;  // radians
  double scale;
  double fill;    // 0..1
  double border;  // 0..1
  double borderWidth;
};
// The class tables take their offsets and sizes from these records, and the asserts pin the
// layout. It needs 4-byte pointers and doubles aligned to 4 bytes: three 32-bit fields after the
// kind's offset of 24 bring x to 36, where 8-byte alignment would move it to 40.
static_assert(sizeof(Object2DObject) == 92 && offsetof(Object2DObject, kind) == 24 &&
                  offsetof(Object2DObject, fillColor) == 28 && offsetof(Object2DObject, x) == 36 &&
                  offsetof(Object2DObject, rotation) == 52 && offsetof(Object2DObject, borderWidth) == 84,
              "Object2D");

struct RectShapeObject {
  Object2DObject base;
  double width;
  double height;
};
static_assert(sizeof(RectShapeObject) == 108 && offsetof(RectShapeObject, width) == 92, "RectShape");

// The two doubles and the segment count add 20 bytes to the 108 of RectShapeObject.
struct RoundRectShapeObject {
  RectShapeObject rect;
  double cornerWidth;
  double cornerHeight;
  int32_t segments;
};
static_assert(sizeof(RoundRectShapeObject) == 128 && offsetof(RoundRectShapeObject, segments) == 124,
              "RoundRectShape");

struct OvalShapeObject {
  RectShapeObject rect;
  int32_t segments;
};
static_assert(sizeof(OvalShapeObject) == 112, "OvalShape");

struct ArcShapeObject {
  OvalShapeObject oval;
  double startAngle;  // kept in [0, 2 pi)
  double arcAngle;
};
static_assert(sizeof(ArcShapeObject) == 128 && offsetof(ArcShapeObject, startAngle) == 112, "ArcShape");

// PixmapShapeDestructor is the finalizer of this class, since the record holds a reference.
struct PixmapShapeObject {
  RectShapeObject rect;
  RuntimeObjectHeader* image;  // a Picture, one reference
  int32_t sourceLeft;
  int32_t sourceTop;
  int32_t sourceWidth;
  int32_t sourceHeight;
};
static_assert(sizeof(PixmapShapeObject) == 128 && offsetof(PixmapShapeObject, image) == 108, "PixmapShape");

// The three flag bytes lie at 108 to 110; one byte of padding follows, so that horizontalAlignment
// starts at 112.
struct StringShapeObject {
  Object2DObject base;
  double textSize;
  TULOstring text;
  TULOstring textFont;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  int32_t horizontalAlignment;
  int32_t verticalAlignment;
};
static_assert(sizeof(StringShapeObject) == 120 && offsetof(StringShapeObject, text) == 100 &&
                  offsetof(StringShapeObject, bold) == 108 && offsetof(StringShapeObject, horizontalAlignment) == 112,
              "StringShape");

struct CurvePoint {
  double x;
  double y;
};

// The curve runs from the base's x and y to (x2, y2). A quadratic needs one control point and a
// cubic two, hence the array of two.
struct CurveShapeObject {
  Object2DObject base;
  double x2;
  double y2;
  CurvePoint control[2];
  int32_t order;  // 0 line, 1 quadratic, 2 cubic
  int32_t segments;
};
static_assert(sizeof(CurveShapeObject) == 148 && offsetof(CurveShapeObject, control) == 108 &&
                  offsetof(CurveShapeObject, order) == 140,
              "CurveShape");

// The elements array has room for capacity pointers, of which count are members; the two must not
// be confused when walking it.
struct ShapeMembers {
  int32_t growthStep;
  RuntimeObjectHeader** elements;
  int32_t count;
  int32_t capacity;
};

// Group2D and FigureShape.
struct Group2DObject {
  Object2DObject base;
  ShapeMembers members;
};
static_assert(sizeof(Group2DObject) == 108 && offsetof(Group2DObject, members) == 92, "Group2D");

// A plain cast without a check of null or class: the caller must already know that the object is a
// shape.
inline Object2DObject* AsShape(RuntimeObjectHeader* shape) { return reinterpret_cast<Object2DObject*>(shape); }
inline uint32_t KindOf(RuntimeObjectHeader* shape) { return AsShape(shape)->kind; }
// Both kinds use the Group2DObject record, so a true result means that the members can be reached
// through it.
inline bool IsGroupKind(uint32_t kind) { return kind == kKindGroup || kind == kKindFigure; }

// Each of these returns the same definition on every call and builds it on the first, together
// with the superclasses it needs.
ObjectDefinition* Object2DClassDefinition();
ObjectDefinition* RectShapeClassDefinition();
ObjectDefinition* RoundRectShapeClassDefinition();
ObjectDefinition* OvalShapeClassDefinition();
ObjectDefinition* ArcShapeClassDefinition();
ObjectDefinition* PixmapShapeClassDefinition();
ObjectDefinition* StringShapeClassDefinition();
ObjectDefinition* CurveShapeClassDefinition();
ObjectDefinition* FigureShapeClassDefinition();
ObjectDefinition* Group2DClassDefinition();
void Shapes2DRegisterClasses();

// A new empty group (one reference, the caller's).
RuntimeObjectHeader* NewGroup2D();
// The placed position of the point (x, y) of the shape's own frame.
CurvePoint PlaceShapePoint(const Object2DObject* shape, CurvePoint point);

// Exported.
void Object2DConstructor(RuntimeObjectHeader* shape);
void RectShapeConstructor(RuntimeObjectHeader* shape);
void RoundRectShapeConstructor(RuntimeObjectHeader* shape);
void OvalShapeConstructor(RuntimeObjectHeader* shape);
void ArcShapeConstructor(RuntimeObjectHeader* shape);
void PixmapShapeConstructor(RuntimeObjectHeader* shape);
// Offered to programs as a Constructor method that takes an image, beside PixmapShapeConstructor,
// which is the class's initializer.
void PixmapShapeImageCtor(RuntimeObjectHeader* shape, RuntimeObjectHeader* picture);
void PixmapShapeDestructor(RuntimeObjectHeader* shape);
void StringShapeConstructor(RuntimeObjectHeader* shape);
void StringShapeDestructor(RuntimeObjectHeader* shape);
void CurveShapeConstructor(RuntimeObjectHeader* shape);
void FigureShapeConstructor(RuntimeObjectHeader* shape);
void Group2DConstructor(RuntimeObjectHeader* shape);
void Group2DDestructor(RuntimeObjectHeader* shape);
// The offset is that of the field within the record, as given in the property table, so one
// accessor serves both Fill and Border.
double doublePercentGetter(RuntimeObjectHeader* shape, uint32_t offset);
void doublePercentSetter(RuntimeObjectHeader* shape, uint32_t offset, double percent);
// Serves X, Y, Rotation and Scale, told apart by offset. These are the values that members of a
// group follow, so writing a field directly skips what the setter does for them.
void Object2DDoubleSetter(RuntimeObjectHeader* shape, uint32_t offset, double value);
bool RectShapeContains(RuntimeObjectHeader* shape, double x, double y);
// StartAngle has its own setter because the stored angle is kept in one turn; ArcAngle goes
// through the plain doubleSetter.
void ArcStartAngleSetter(RuntimeObjectHeader* shape, uint32_t offset, double value);
void CurveOrderSetter(RuntimeObjectHeader* shape, uint32_t offset, int32_t value);
double CurveGetControlX(RuntimeObjectHeader* shape, int32_t index);
double CurveGetControlY(RuntimeObjectHeader* shape, int32_t index);
void CurveSetControlX(RuntimeObjectHeader* shape, int32_t index, double value);
void CurveSetControlY(RuntimeObjectHeader* shape, int32_t index, double value);
// The offset is there to fit the form of a property getter; the class table passes 0 for it.
int32_t Group2DCount(RuntimeObjectHeader* group, uint32_t offset);
// The functions from here to Group2DRemoveByIndex are registered for figures as well as groups.
void Group2DAppend(RuntimeObjectHeader* group, RuntimeObjectHeader* member);
void Group2DInsert(RuntimeObjectHeader* group, int32_t index, RuntimeObjectHeader* member);
RuntimeObjectHeader* Group2DGetItem(RuntimeObjectHeader* group, int32_t index);
void Group2DSetItem(RuntimeObjectHeader* group, int32_t index, RuntimeObjectHeader* member);
void Group2DRemoveByObject(RuntimeObjectHeader* group, RuntimeObjectHeader* member);
void Group2DRemoveByIndex(RuntimeObjectHeader* group, int32_t index);
// The end points come first and the control points after them, in all three Add functions.
// Coordinates arrive in single precision, while the curve record stores doubles.
void FigureShapeAddLine(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2);
void FigureShapeAddQuad(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2, float cx1, float cy1);
void FigureShapeAddCubic(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2, float cx1, float cy1,
                         float cx2, float cy2);

}  // namespace kq
