/*
 * Exercises the 2D shape functions on real runtime objects: construction defaults, moving, scaling
 * and rotating, hit testing, and the membership rules of groups and figures. The fixture's Make
 * creates an object and keeps its reference in made; TearDown gives these references back and then
 * compares the live object count with the one taken in SetUp. A test that obtains a further
 * reference, from Group2DGetItem or NewGroup2D, has to unlock it itself or that comparison fails.
 * Rejected calls are observed through raises, whose records Raised turns into class names.
 */
#include "graphics/Shapes2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/RaisedExceptions.h"

namespace kq {
namespace {

// Object2DDoubleSetter and doublePercentGetter pick the property by its byte offset, so taking
// these from offsetof keeps them right when the struct's layout changes.
constexpr uint32_t kX = offsetof(Object2DObject, x);
constexpr uint32_t kY = offsetof(Object2DObject, y);
constexpr uint32_t kRotation = offsetof(Object2DObject, rotation);
constexpr uint32_t kScale = offsetof(Object2DObject, scale);

class Shapes2DTest : public testing::Test {
 protected:
  void SetUp() override { liveAtStart = RuntimeLiveObjectCount(); }
  void TearDown() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it) RuntimeUnlockObject(*it);
    EXPECT_EQ(RuntimeLiveObjectCount(), liveAtStart) << "shapes leaked";
  }
  RuntimeObjectHeader* Make(ObjectDefinition* definition) {
    made.push_back(ObjectDefinitionNewInstance(definition));
    return made.back();
  }
  // The position goes through the setter, the size straight into the object. The position is the
  // centre: 10 by 20 at (0, 0) spans -5 to 5 and -10 to 10.
  RuntimeObjectHeader* Rect(double x, double y, double w, double h) {
    RuntimeObjectHeader* rect = Make(RectShapeClassDefinition());
    Object2DDoubleSetter(rect, kX, x);
    Object2DDoubleSetter(rect, kY, y);
    reinterpret_cast<RectShapeObject*>(rect)->width = w;
    reinterpret_cast<RectShapeObject*>(rect)->height = h;
    return rect;
  }
  static std::vector<std::string> Raised() {
    std::vector<std::string> names;
    for (const auto& raised : test::RecordRaises::Take()) names.push_back(raised.className);
    return names;
  }

  // Baseline for the leak check, so objects alive before the test are not counted against it.
  int32_t liveAtStart = 0;
  // Holds one reference per entry, so these objects outlive their removal from a group.
  std::vector<RuntimeObjectHeader*> made;
  test::RecordRaises raises;
};

TEST_F(Shapes2DTest, ConstructorsWriteKindAndDefaults) {
  struct Case {
    ObjectDefinition* definition;
    uint32_t kind;
  } cases[] = {
      {Object2DClassDefinition(), kKindObject2D}, {RectShapeClassDefinition(), kKindRect},
      {RoundRectShapeClassDefinition(), kKindRoundRect}, {OvalShapeClassDefinition(), kKindOval},
      {ArcShapeClassDefinition(), kKindArc}, {PixmapShapeClassDefinition(), kKindPixmap},
      {StringShapeClassDefinition(), kKindString}, {CurveShapeClassDefinition(), kKindCurve},
      {FigureShapeClassDefinition(), kKindFigure}, {Group2DClassDefinition(), kKindGroup},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* shape = Make(c.definition);
    EXPECT_EQ(KindOf(shape), c.kind);
    EXPECT_EQ(AsShape(shape)->scale, 1.0);
  }
  EXPECT_EQ(reinterpret_cast<RectShapeObject*>(Make(RectShapeClassDefinition()))->width, 100);
  // A pixmap shares the rectangle's width field but starts at 0 instead of 100.
  EXPECT_EQ(reinterpret_cast<RectShapeObject*>(Make(PixmapShapeClassDefinition()))->width, 0);
  EXPECT_DOUBLE_EQ(reinterpret_cast<ArcShapeObject*>(Make(ArcShapeClassDefinition()))->arcAngle, M_PI / 2);
  RuntimeObjectHeader* curve = Make(CurveShapeClassDefinition());
  EXPECT_EQ(doublePercentGetter(curve, offsetof(Object2DObject, fill)), 0);
  EXPECT_EQ(doublePercentGetter(curve, offsetof(Object2DObject, border)), 100);
  auto* text = reinterpret_cast<StringShapeObject*>(Make(StringShapeClassDefinition()));
  EXPECT_STREQ(StringCStringConst(&text->text), "-");
  EXPECT_STREQ(StringCStringConst(&text->textFont), "System");
}

TEST_F(Shapes2DTest, GroupsCarryTheirMembersWhenTheyMoveScaleAndRotate) {
  RuntimeObjectHeader* group = Make(Group2DClassDefinition());
  RuntimeObjectHeader* member = Rect(10, 0, 4, 4);
  Group2DAppend(group, member);
  // A quarter turn about the group at (0, 0) takes (10, 0) to (0, 10). The checks allow a
  // tolerance because the cosine of M_PI / 2 is not exactly zero in a double.
  Object2DDoubleSetter(group, kRotation, M_PI / 2);
  EXPECT_NEAR(AsShape(member)->x, 0, 1e-12);
  EXPECT_NEAR(AsShape(member)->y, 10, 1e-12);
  EXPECT_DOUBLE_EQ(AsShape(member)->rotation, M_PI / 2);

  // A scale of zero would collapse the members onto the centre with no way back, so zero, negative
  // and NaN values must leave both the group and its members as they were.
  for (double ignored : {0.0, -1.0, std::nan("")}) Object2DDoubleSetter(group, kScale, ignored);
  EXPECT_EQ(AsShape(group)->scale, 1.0);
  EXPECT_NEAR(AsShape(member)->y, 10, 1e-12);
  // Going from 1 to 2 doubles the member's distance from the group, y 10 to 20, as well as its own
  // scale.
  Object2DDoubleSetter(group, kScale, 2);
  EXPECT_NEAR(AsShape(member)->y, 20, 1e-12);
  EXPECT_EQ(AsShape(member)->scale, 2);

  Object2DDoubleSetter(group, kX, 5);
  EXPECT_NEAR(AsShape(member)->x, 5, 1e-12);
}

// Groups nested deeper than a walk per coordinate and level could ever finish,
// with a curve and a member shared by two groups at the bottom: each shape
// follows its outermost group once.
TEST_F(Shapes2DTest, DeeplyNestedGroupsMoveScaleAndRotateInOneWalk) {
  constexpr int32_t kDepth = 2000;
  RuntimeObjectHeader* outer = Make(Group2DClassDefinition());
  RuntimeObjectHeader* innermost = outer;
  for (int32_t i = 0; i < kDepth; ++i) {
    RuntimeObjectHeader* inner = NewGroup2D();
    Group2DAppend(innermost, inner);
    // The enclosing group holds its own reference by now; keeping this one too would show up as
    // 2000 leaked groups.
    RuntimeUnlockObject(inner);
    innermost = inner;
  }
  RuntimeObjectHeader* shared = Rect(10, 0, 1, 1);
  // Makes shared reachable by two paths, through sibling and directly, so a walk that does not
  // remember visited shapes would move it twice.
  RuntimeObjectHeader* sibling = Make(Group2DClassDefinition());
  Group2DAppend(sibling, shared);
  Group2DAppend(innermost, sibling);
  Group2DAppend(innermost, shared);
  RuntimeObjectHeader* curve = Make(CurveShapeClassDefinition());
  Group2DAppend(innermost, curve);
  auto* line = reinterpret_cast<CurveShapeObject*>(curve);
  line->x2 = 10;

  Object2DDoubleSetter(outer, kX, 1);
  Object2DDoubleSetter(outer, kY, 2);
  // Moved once, 10 + 1 = 11; a second visit would give 12.
  EXPECT_DOUBLE_EQ(AsShape(shared)->x, 11);
  EXPECT_DOUBLE_EQ(AsShape(shared)->y, 2);
  EXPECT_DOUBLE_EQ(line->x2, 11);
  Object2DDoubleSetter(outer, kScale, 3);
  // Scaling is about the outer group at (1, 2): 1 + (11 - 1) * 3 = 31. The y stays 2 because the
  // shape is level with that centre.
  EXPECT_DOUBLE_EQ(AsShape(shared)->x, 31);
  EXPECT_DOUBLE_EQ(AsShape(shared)->scale, 3);
  EXPECT_DOUBLE_EQ(AsShape(innermost)->scale, 3);
  Object2DDoubleSetter(outer, kRotation, M_PI);
  // Half a turn mirrors the distance of 30 to the other side, 1 - 30 = -29. Applied twice it would
  // be a full turn and end at 31 again.
  EXPECT_NEAR(AsShape(shared)->x, -29, 1e-9);
  EXPECT_NEAR(AsShape(shared)->y, 2, 1e-9);
  EXPECT_NEAR(line->x2, -29, 1e-9);
  EXPECT_DOUBLE_EQ(AsShape(shared)->rotation, M_PI);
}

TEST_F(Shapes2DTest, CurvesCarryTheirEndAndControlPoints) {
  RuntimeObjectHeader* curve = Make(CurveShapeClassDefinition());
  CurveSetControlX(curve, 1, 50);
  Object2DDoubleSetter(curve, kX, 10);
  auto* self = reinterpret_cast<CurveShapeObject*>(curve);
  EXPECT_EQ(self->x2, 110);
  EXPECT_EQ(CurveGetControlX(curve, 1), 60);
  Object2DDoubleSetter(curve, kScale, 0.5);
  // The end point shrinks towards the curve's own position at x = 10: 10 + (110 - 10) * 0.5 = 60.
  EXPECT_EQ(self->x2, 60);
  EXPECT_EQ(self->y2, 50);
}

TEST_F(Shapes2DTest, ArcStartAngleIsKeptWithinOneTurn) {
  RuntimeObjectHeader* arc = Make(ArcShapeClassDefinition());
  // The kept range includes 0 but not 2 * M_PI: a full turn becomes 0, 5 * M_PI loses two turns
  // and leaves M_PI, and negative angles gain a turn.
  for (auto [given, kept] : std::vector<std::pair<double, double>>{
           {-M_PI / 2, 3 * M_PI / 2}, {5 * M_PI, M_PI}, {0, 0}, {2 * M_PI, 0}}) {
    ArcStartAngleSetter(arc, 0, given);
    EXPECT_NEAR(reinterpret_cast<ArcShapeObject*>(arc)->startAngle, kept, 1e-12) << given;
  }
}

TEST_F(Shapes2DTest, ContainsTestsTheOutlineInTheShapesFrame) {
  RuntimeObjectHeader* rect = Rect(0, 0, 10, 20);
  EXPECT_TRUE(RectShapeContains(rect, 5, 10)) << "the edge is inside";
  EXPECT_FALSE(RectShapeContains(rect, 5.001, 0));
  Object2DDoubleSetter(rect, kRotation, M_PI / 2);
  // After the quarter turn the height of 20 lies along x and reaches 10 to each side, so 9 is
  // inside although the unturned half width is 5.
  EXPECT_TRUE(RectShapeContains(rect, 9, 0));

  RuntimeObjectHeader* arc = Make(ArcShapeClassDefinition());
  reinterpret_cast<RectShapeObject*>(arc)->width = 20;
  reinterpret_cast<RectShapeObject*>(arc)->height = 20;
  EXPECT_FALSE(RectShapeContains(arc, 10, 0)) << "the circle itself is outside";
  // The radius is 10 and the point lies about 7.07 from the centre, within the default sweep of a
  // quarter turn. The next point is just as far out but in another quadrant.
  EXPECT_TRUE(RectShapeContains(arc, 5, 5));
  EXPECT_FALSE(RectShapeContains(arc, -5, 5)) << "outside the quarter sweep";

  RuntimeObjectHeader* oval = Make(OvalShapeClassDefinition());
  EXPECT_TRUE(RectShapeContains(oval, 50, 0));
  // Inside the 100 by 100 box but not the ellipse: (40 / 50)^2 + (40 / 50)^2 = 1.28, above 1.
  EXPECT_FALSE(RectShapeContains(oval, 40, 40));

  RuntimeObjectHeader* round = Make(RoundRectShapeClassDefinition());
  EXPECT_TRUE(RectShapeContains(round, 50, 50)) << "no corners: a rectangle";
  reinterpret_cast<RoundRectShapeObject*>(round)->cornerWidth = 40;
  reinterpret_cast<RoundRectShapeObject*>(round)->cornerHeight = 40;
  EXPECT_FALSE(RectShapeContains(round, 49, 49));
  // Holds because cornerWidth is the full width of the corner ellipse: its radius is 20, so the
  // straight edge runs to x = 30. With a radius of 40 this point would be cut off.
  EXPECT_TRUE(RectShapeContains(round, 30, 49));
}

TEST_F(Shapes2DTest, CurveOrderAndControlIndexesAreChecked) {
  RuntimeObjectHeader* curve = Make(CurveShapeClassDefinition());
  CurveOrderSetter(curve, 0, 2);
  CurveOrderSetter(curve, 0, 3);
  CurveOrderSetter(curve, 0, -1);
  EXPECT_EQ(reinterpret_cast<CurveShapeObject*>(curve)->order, 2);
  EXPECT_EQ(CurveGetControlY(curve, 2), 0);
  CurveSetControlX(curve, -1, 5);
  // One raise each for order 3, order -1, reading control 2 and writing control -1. The rejected
  // orders leave 2 in place, and the rejected read returns 0.
  EXPECT_EQ(Raised(), (std::vector<std::string>(4, "OutOfBoundsException")));
}

TEST_F(Shapes2DTest, GroupIndexesAreCheckedAndNothingChanges) {
  RuntimeObjectHeader* group = Make(Group2DClassDefinition());
  RuntimeObjectHeader* a = Rect(0, 0, 1, 1);
  RuntimeObjectHeader* b = Rect(0, 0, 1, 1);
  Group2DAppend(group, a);
  Group2DInsert(group, 0, b);
  for (int32_t bad : {-1, 2, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(Group2DGetItem(group, bad), nullptr);
    Group2DSetItem(group, bad, a);
    Group2DRemoveByIndex(group, bad);
  }
  Group2DInsert(group, 3, a);
  // Four bad indexes times three calls make 12, and the insert at 3 into a group of two adds one.
  EXPECT_EQ(Raised().size(), 13u);
  EXPECT_EQ(Group2DCount(group, 0), 2);
  RuntimeObjectHeader* first = Group2DGetItem(group, 0);
  EXPECT_EQ(first, b);
  // Group2DGetItem hands out a reference of its own, which the fixture does not know about.
  RuntimeUnlockObject(first);
  Group2DRemoveByObject(group, Rect(0, 0, 1, 1));
  Group2DRemoveByObject(group, b);
  EXPECT_EQ(Group2DCount(group, 0), 1);
}

TEST_F(Shapes2DTest, AGroupNeverHoldsItself) {
  RuntimeObjectHeader* outer = Make(Group2DClassDefinition());
  RuntimeObjectHeader* inner = Make(Group2DClassDefinition());
  Group2DAppend(outer, inner);
  // Fills slot 1, so that the Group2DSetItem call below has a valid index and is refused for its
  // parent alone.
  Group2DAppend(outer, Rect(0, 0, 1, 1));
  Group2DAppend(outer, outer);
  Group2DAppend(inner, outer);
  Group2DInsert(inner, 0, outer);
  Group2DSetItem(outer, 1, outer);
  EXPECT_EQ(Raised(), (std::vector<std::string>(4, "InvalidParentException")));
  EXPECT_EQ(Group2DCount(outer, 0), 2);
  EXPECT_EQ(Group2DCount(inner, 0), 0);
  Object2DDoubleSetter(outer, kRotation, 1.0);  // would recurse forever through a cycle
}

TEST_F(Shapes2DTest, RemovingShrinksTheVectorInGrowthSteps) {
  RuntimeObjectHeader* group = Make(Group2DClassDefinition());
  for (int32_t i = 0; i < 50; ++i) Group2DAppend(group, Rect(0, 0, 1, 1));
  const ShapeMembers& members = reinterpret_cast<Group2DObject*>(group)->members;
  EXPECT_EQ(members.capacity, 64);
  for (int32_t i = 0; i < 40; ++i) Group2DRemoveByIndex(group, 0);
  EXPECT_EQ(members.count, 10);
  // Removal leaves the capacity at 64 until the count reaches 31 and 33 slots are free; it then
  // becomes 16 * (31 / 16 + 1) = 32. At a count of 10 just 22 are free, so it stays there.
  EXPECT_EQ(members.capacity, 32) << "shrunk to 16 x (count / 16 + 1) once more than 32 slots were free";
}

TEST_F(Shapes2DTest, FigureAddsCurvesItOwnsAlone) {
  RuntimeObjectHeader* figure = Make(FigureShapeClassDefinition());
  FigureShapeAddLine(figure, 0, 0, 10, 0);
  FigureShapeAddQuad(figure, 10, 0, 10, 10, 15, 5);
  FigureShapeAddCubic(figure, 10, 10, 0, 0, 1, 2, 3, 4);
  ASSERT_EQ(Group2DCount(figure, 0), 3);
  RuntimeObjectHeader* cubic = Group2DGetItem(figure, 2);
  EXPECT_EQ(KindOf(cubic), kKindCurve);
  EXPECT_EQ(reinterpret_cast<CurveShapeObject*>(cubic)->order, 2);
  // The last four arguments are the control points, (1, 2) and (3, 4), so control 1 has y = 4.
  EXPECT_EQ(CurveGetControlY(cubic, 1), 4);
  EXPECT_EQ(cubic->refCount, 2) << "the figure's and ours";
  RuntimeUnlockObject(cubic);
}

}  // namespace
}  // namespace kq
