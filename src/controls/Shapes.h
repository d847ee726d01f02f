// The decorative shapes: Line, Oval, Rectangle and RoundRectangle. Each pane
// is an empty GtkFixed that paints its shape with the run-time's Graphics
// and fires the control's mouse events itself. Colours and widths live both
// in the control and in the pane's ShapeFields, which the pane-mirroring
// accessors reach at a fixed offset from the pane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

struct LineObject {
  ControlObject control;
  int32_t x1, x2, y1, y2;
  int32_t borderWidth;  // 16 bits used
  uint32_t lineColor;
};
static_assert(sizeof(LineObject) == 148 && offsetof(LineObject, x1) == 124 && offsetof(LineObject, y2) == 136 &&
                  offsetof(LineObject, borderWidth) == 140 && offsetof(LineObject, lineColor) == 144,
              "Line instance");

struct OvalObject {
  ControlObject control;
  uint32_t fillColor;
  uint32_t borderColor;
  int16_t borderWidth;
  uint8_t pad134[2];
};
static_assert(sizeof(OvalObject) == 136 && offsetof(OvalObject, borderColor) == 128 &&
                  offsetof(OvalObject, borderWidth) == 132,
              "Oval instance");

struct RectangleObject {
  ControlObject control;
  uint32_t fillColor;
  uint32_t topLeftColor;
  uint32_t bottomRightColor;
  int16_t borderWidth;
  uint8_t pad138[2];
};
static_assert(sizeof(RectangleObject) == 140 && offsetof(RectangleObject, topLeftColor) == 128 &&
                  offsetof(RectangleObject, bottomRightColor) == 132 && offsetof(RectangleObject, borderWidth) == 136,
              "Rectangle instance");

struct RoundRectangleObject {
  ControlObject control;
  uint32_t fillColor;
  uint32_t borderColor;
  int16_t borderWidth;
  int16_t ovalWidth;
  int16_t ovalHeight;
  uint8_t pad138[2];
};
static_assert(sizeof(RoundRectangleObject) == 140 && offsetof(RoundRectangleObject, borderWidth) == 132 &&
                  offsetof(RoundRectangleObject, ovalWidth) == 134 && offsetof(RoundRectangleObject, ovalHeight) == 136,
              "RoundRectangle instance");

// The values a shape pane draws, one record for the four kinds.
struct ShapeFields {
  uint32_t fillColor;
  uint32_t borderColor;  // the line's colour; the rectangle's top-left colour
  uint32_t bottomRightColor;
  int16_t borderWidth;  // the line's pen width
  int16_t ovalWidth;
  int16_t ovalHeight;
  uint8_t pad[2];
  int32_t x1, y1, x2, y2;  // the line's endpoints
};

enum class ShapeControlKind : uint8_t { kLine, kOval, kRectangle, kRoundRectangle };

class ShapePane final : public SubPane {
 public:
  ShapePane(ShapeControlKind kind, RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds);

  ShapeFields mFields{};  // first of the pane's own fields: see kShapeFieldsOffset

  void Draw(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  bool PassesClicksThrough() override { return true; }
  void Refresh(bool erase) override;
  void DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) override;

  RuntimeObjectHeader* mOwner;  // not held

 private:
  static gboolean Exposed(GtkWidget*, GdkEventExpose*, gpointer data);
  bool OnLine(int32_t x, int32_t y) const;
  void DrawLine(Graphics* graphics);
  void DrawRectangle(Graphics* graphics);
  void DrawRounded(Graphics* graphics, bool oval);
  void FitLineWidget();

  ShapeControlKind mKind;
};

// A shape's coordinate held within the 16-bit range of bounds.
inline int16_t Clamp16(int64_t value) {
  return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

// Where ShapeFields starts in a pane, for the pane-mirroring accessors.
constexpr uint32_t kShapeFieldsOffset = sizeof(SubPane);

ObjectDefinition* LineClassDefinition();
ObjectDefinition* OvalClassDefinition();
ObjectDefinition* RectangleClassDefinition();
ObjectDefinition* RoundRectangleClassDefinition();
// MouseDown, MouseDrag, MouseUp of the shape's class.
const ObjectHook* ShapeEventHook(RuntimeObjectHeader* shape, int32_t index);

// Exported.
void LineCreatePane(RuntimeObjectHeader* control);
void OvalCreatePane(RuntimeObjectHeader* control);
void RectCreatePane(RuntimeObjectHeader* control);
void RoundRectCreatePane(RuntimeObjectHeader* control);
void linePosSetter(RuntimeObjectHeader* control, uint32_t field, int32_t value);

}  // namespace kq
