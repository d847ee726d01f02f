// Moving, scaling and rotating shapes: groups and figures carry their members
// along, curves their end and control points.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "graphics/Shapes2D.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

constexpr uint32_t kXField = offsetof(Object2DObject, x);
constexpr uint32_t kYField = offsetof(Object2DObject, y);
constexpr uint32_t kRotationField = offsetof(Object2DObject, rotation);
constexpr uint32_t kScaleField = offsetof(Object2DObject, scale);

double& FieldAt(RuntimeObjectHeader* shape, uint32_t offset) {
  return *reinterpret_cast<double*>(reinterpret_cast<uint8_t*>(shape) + offset);
}

const ShapeMembers& MembersOf(RuntimeObjectHeader* group) {
  return reinterpret_cast<Group2DObject*>(group)->members;
}

CurveShapeObject* AsCurve(RuntimeObjectHeader* shape) { return reinterpret_cast<CurveShapeObject*>(shape); }

// The end point and both control points of a curve, which follow its start.
template <typename Change>
void ForCurvePoints(RuntimeObjectHeader* curve, Change change) {
  CurveShapeObject* self = AsCurve(curve);
  CurvePoint end{self->x2, self->y2};
  change(end);
  self->x2 = end.x;
  self->y2 = end.y;
  for (CurvePoint& control : self->control) change(control);
}

// Calls change once for every shape below the given one, at any depth. The
// walk keeps its own stack, as groups may nest deeper than the call stack
// allows, and visits a member that two groups share once, so that it moves
// with its group once and the walk stays linear in the shapes.
template <typename Change>
void ForEachMemberBelow(RuntimeObjectHeader* shape, Change change) {
  std::vector<RuntimeObjectHeader*> pending{shape};
  std::unordered_set<RuntimeObjectHeader*> seen;
  while (!pending.empty()) {
    RuntimeObjectHeader* current = pending.back();
    pending.pop_back();
    if (!IsGroupKind(KindOf(current))) continue;
    const ShapeMembers& members = MembersOf(current);
    for (int32_t i = 0; i < members.count; ++i) {
      RuntimeObjectHeader* member = members.elements[i];
      if (!seen.insert(member).second) continue;
      change(member);
      pending.push_back(member);
    }
  }
}

// A shape's own position and, for a curve, its other points, changed alike.
template <typename Change>
void ForShapePoints(RuntimeObjectHeader* shape, Change change) {
  Object2DObject* self = AsShape(shape);
  CurvePoint position{self->x, self->y};
  change(position);
  self->x = position.x;
  self->y = position.y;
  if (self->kind == kKindCurve) ForCurvePoints(shape, change);
}

// The shape and everything it carries follow its start point, and
// nothing below it changes more than once.
void Move(RuntimeObjectHeader* shape, uint32_t field, double value) {
  Object2DObject* self = AsShape(shape);
  const double dx = field == kXField ? value - self->x : 0;
  const double dy = field == kYField ? value - self->y : 0;
  auto translate = [&](CurvePoint& p) {
    p.x += dx;
    p.y += dy;
  };
  if (self->kind == kKindCurve) ForCurvePoints(shape, translate);
  ForEachMemberBelow(shape, [&](RuntimeObjectHeader* member) { ForShapePoints(member, translate); });
  FieldAt(shape, field) = value;
}

void Scale(RuntimeObjectHeader* shape, double scale) {
  Object2DObject* self = AsShape(shape);
  if (!(scale > 0)) return;
  const double k = scale / self->scale;
  auto scaleAboutCentre = [&](CurvePoint& p) {
    p.x = self->x + (p.x - self->x) * k;
    p.y = self->y + (p.y - self->y) * k;
  };
  if (self->kind == kKindCurve) ForCurvePoints(shape, scaleAboutCentre);
  ForEachMemberBelow(shape, [&](RuntimeObjectHeader* member) {
    ForShapePoints(member, scaleAboutCentre);
    AsShape(member)->scale *= k;
  });
  self->scale = scale;
}

CurvePoint RotatedAbout(CurvePoint p, double cx, double cy, double angle) {
  const double dx = p.x - cx;
  const double dy = p.y - cy;
  return {cx + dx * std::cos(angle) - dy * std::sin(angle), cy + dx * std::sin(angle) + dy * std::cos(angle)};
}

void Rotate(RuntimeObjectHeader* shape, double rotation) {
  Object2DObject* self = AsShape(shape);
  const double d = rotation - self->rotation;
  auto rotateAboutCentre = [&](CurvePoint& p) { p = RotatedAbout(p, self->x, self->y, d); };
  if (self->kind == kKindCurve) ForCurvePoints(shape, rotateAboutCentre);
  ForEachMemberBelow(shape, [&](RuntimeObjectHeader* member) {
    ForShapePoints(member, rotateAboutCentre);
    AsShape(member)->rotation += d;
  });
  self->rotation = rotation;
}

bool ControlIndexValid(int32_t index) {
  if (index == 0 || index == 1) return true;
  RaiseOutOfBoundsException();
  return false;
}

}  // namespace

CurvePoint PlaceShapePoint(const Object2DObject* shape, CurvePoint point) {
  if (std::fabs(shape->rotation) >= 0.00001) {
    const double c = std::cos(shape->rotation);
    const double s = std::sin(shape->rotation);
    point = {point.x * c - point.y * s, point.y * c + point.x * s};
  }
  return {point.x * shape->scale + shape->x, point.y * shape->scale + shape->y};
}

double doublePercentGetter(RuntimeObjectHeader* shape, uint32_t offset) {
  return shape ? FieldAt(shape, offset) * 100 : 0;
}

void doublePercentSetter(RuntimeObjectHeader* shape, uint32_t offset, double percent) {
  if (shape) FieldAt(shape, offset) = percent * 0.01;
}

void Object2DDoubleSetter(RuntimeObjectHeader* shape, uint32_t offset, double value) {
  if (!shape) return;
  switch (offset) {
    case kXField:
    case kYField: Move(shape, offset, value); break;
    case kScaleField: Scale(shape, value); break;
    case kRotationField: Rotate(shape, value); break;
    default: FieldAt(shape, offset) = value; break;
  }
}

void ArcStartAngleSetter(RuntimeObjectHeader* shape, uint32_t, double value) {
  if (!shape) return;
  double angle = std::fmod(value, 2 * M_PI);
  if (angle < 0) angle += 2 * M_PI;
  if (angle >= 2 * M_PI) angle = 0;  // a tiny negative remainder rounds up to a whole turn
  reinterpret_cast<ArcShapeObject*>(shape)->startAngle = angle;
}

void CurveOrderSetter(RuntimeObjectHeader* shape, uint32_t, int32_t value) {
  if (!shape) return;
  if (value < 0 || value > 2) {
    RaiseOutOfBoundsException();
    return;
  }
  AsCurve(shape)->order = value;
}

double CurveGetControlX(RuntimeObjectHeader* shape, int32_t index) {
  return shape && ControlIndexValid(index) ? AsCurve(shape)->control[index].x : 0;
}

double CurveGetControlY(RuntimeObjectHeader* shape, int32_t index) {
  return shape && ControlIndexValid(index) ? AsCurve(shape)->control[index].y : 0;
}

void CurveSetControlX(RuntimeObjectHeader* shape, int32_t index, double value) {
  if (shape && ControlIndexValid(index)) AsCurve(shape)->control[index].x = value;
}

void CurveSetControlY(RuntimeObjectHeader* shape, int32_t index, double value) {
  if (shape && ControlIndexValid(index)) AsCurve(shape)->control[index].y = value;
}

}  // namespace kq
