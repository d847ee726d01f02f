// Random trees of 2-D shapes with random fields, NaN and infinities included,
// drawn through the shape plotter: every coordinate it hands on must fit X's
// 16 bits, and no shape may hang or crash it.
#include <cmath>

#include "FuzzInput.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/ShapePlotter.h"
#include "graphics/Shapes2D.h"

namespace {

using namespace kq;

ObjectDefinition* KindFor(fuzz::FuzzInput& in) {
  ObjectDefinition* const kinds[] = {RectShapeClassDefinition(),  RoundRectShapeClassDefinition(),
                                     OvalShapeClassDefinition(),  ArcShapeClassDefinition(),
                                     PixmapShapeClassDefinition(), StringShapeClassDefinition(),
                                     CurveShapeClassDefinition(), FigureShapeClassDefinition(),
                                     Group2DClassDefinition()};
  return in.Pick(kinds);
}

// A value: small, large, or any eight bytes.
double Value(fuzz::FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0: return static_cast<int8_t>(in.Byte());
    case 1: return static_cast<int32_t>(in.U32());
    case 2: return static_cast<int32_t>(in.U32()) * 1e6;
    default: return in.Double();
  }
}

// Overwrites the shape's fields after the kind code with values drawn from the input.
void Scramble(RuntimeObjectHeader* shape, size_t size, fuzz::FuzzInput& in) {
  auto* self = AsShape(shape);
  self->fillColor = in.U32();
  self->borderColor = in.U32();
  for (double* field : {&self->x, &self->y, &self->rotation, &self->scale, &self->fill, &self->border,
                        &self->borderWidth}) {
    if (in.Flag()) *field = Value(in);
  }
  const size_t doubles = (size - sizeof(Object2DObject)) / sizeof(double);
  for (size_t i = 0; i < doubles && !in.Empty(); ++i) {
    if (!in.Flag()) continue;
    const size_t at = sizeof(Object2DObject) + i * sizeof(double);
    // Only the plain number fields: string and object fields are kept.
    if (KindOf(shape) == kKindString || KindOf(shape) == kKindPixmap || IsGroupKind(KindOf(shape))) break;
    const double value = Value(in);
    std::memcpy(reinterpret_cast<uint8_t*>(shape) + at, &value, sizeof value);
  }
  if (KindOf(shape) == kKindCurve) reinterpret_cast<CurveShapeObject*>(shape)->order = in.Byte() % 3;
}

// Every shape may plot a thousand points, so a tree of a few dozen already
// costs a sanitized run milliseconds; a handful shows every kind of nesting.
constexpr int32_t kShapesPerTree = 12;

RuntimeObjectHeader* Tree(fuzz::FuzzInput& in, int32_t depth, int32_t* budget) {
  --*budget;
  ObjectDefinition* kind = KindFor(in);
  RuntimeObjectHeader* shape = ObjectDefinitionNewInstance(kind);
  Scramble(shape, kind->objectSize, in);
  if (IsGroupKind(KindOf(shape)) && depth < 6) {
    for (uint8_t members = in.Byte() % 5; members > 0 && *budget > 0 && !in.Empty(); --members) {
      RuntimeObjectHeader* member = KindOf(shape) == kKindFigure
                                        ? ObjectDefinitionNewInstance(CurveShapeClassDefinition())
                                        : Tree(in, depth + 1, budget);
      if (KindOf(member) == kKindCurve) Scramble(member, sizeof(CurveShapeObject), in);
      Group2DAppend(shape, member);
      RuntimeUnlockObject(member);
    }
  }
  return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrepareRuntime();
  fuzz::FuzzInput in(data, size);
  int32_t budget = kShapesPerTree;
  RuntimeObjectHeader* tree = Tree(in, 0, &budget);
  test::RecordingGraphics graphics;
  graphics.ownerLeft = static_cast<int16_t>(in.U32());
  graphics.ownerTop = static_cast<int16_t>(in.U32());
  ShapePlotter plotter(&graphics, graphics.ownerLeft, graphics.ownerTop);
  plotter.DrawAt(tree, Value(in), Value(in));
  FUZZ_CHECK(graphics.outside == 0);
  RuntimeUnlockObject(tree);
  return 0;
}
