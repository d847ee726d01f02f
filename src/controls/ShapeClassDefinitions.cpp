/*
 * Builds the runtime class definitions of the four shape controls and finds the event hooks that
 * their panes fire. Each class function runs BuildShape once, on its first call, which joins an
 * event table, a property table and a CreatePane hook to a definition derived from
 * RectControlClassDefinition. Property entries hold packed offsets, so that one accessor can reach
 * both the control's field and its copy in the pane. The event arrays are shared state: the
 * builders register them and ShapeEventHook later reads their tokens, so a class must be built
 * before its tokens are read.
 */
#include <cstddef>

#include "controls/Shapes.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/MemberLookup.h"
#include "ui/ControlClass.h"
#include "ui/PaneAccessors.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// The control offset takes the low 20 bits and the pane offset the 12 bits above them. A pane
// offset of 4096 or more would lose its top bits in the 32-bit result.
constexpr uint32_t kPaneOffsetShift = 20;

// The control's field and the pane's, packed for the pane-mirroring accessors.
constexpr uint32_t Mirror(size_t controlOffset, size_t fieldsOffset) {
  // For LineColor the control offset is 144 and borderColor lies 4 bytes into ShapeFields, which
  // gives 144 | ((kShapeFieldsOffset + 4) << 20). The OR works as an addition only while the
  // control offset stays below 1 << 20.
  return static_cast<uint32_t>(controlOffset | ((kShapeFieldsOffset + fieldsOffset) << kPaneOffsetShift));
}

// The two field names may differ, because ShapeFields serves all four kinds: a Line's lineColor is
// mirrored in borderColor.
#define KQ_INT(name, type, object, field, paneField)                                                     \
  {                                                                                                      \
    0, name, type, KQ_ACCESSOR(paneIntGetter), KQ_ACCESSOR(paneIntSetter),                               \
        Mirror(offsetof(object, field), offsetof(ShapeFields, paneField)), 0                             \
  }
// For fields whose pane copy is an int16_t. Using KQ_INT on one of these would also reach the
// neighbouring field, such as ovalWidth after borderWidth.
#define KQ_SHORT(name, object, field, paneField)                                                         \
  {                                                                                                      \
    0, name, &kIntegerType, KQ_ACCESSOR(paneShortGetter), KQ_ACCESSOR(paneShortSetter),                  \
        Mirror(offsetof(object, field), offsetof(ShapeFields, paneField)), 0                             \
  }
// Holds a plain control offset with no pane half, so these entries must not be given the
// pane-mirroring accessors.
#define KQ_POSITION(name, field) \
  { 0, name, &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(linePosSetter), offsetof(LineObject, field), 0 }

// The same three events for the four classes; each class has its own tokens.
ClassEventEntry gLineEvents[3], gOvalEvents[3], gRectangleEvents[3], gRoundRectangleEvents[3];

// The order must match the kMouseDown, kMouseDrag and kMouseUp indexes used by the shape pane.
// Only MouseDown declares a result, which tells whether the press was claimed.
void FillEvents(ClassEventEntry (&events)[3]) {
  events[0] = {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0};
  events[1] = {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0};
  events[2] = {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0};
}

const ClassPropertyEntry kLineProperties[] = {
    KQ_POSITION("X1", x1),
    KQ_POSITION("X2", x2),
    KQ_POSITION("Y1", y1),
    KQ_POSITION("Y2", y2),
    KQ_SHORT("BorderWidth", LineObject, borderWidth, borderWidth),
    KQ_INT("LineColor", &kColorType, LineObject, lineColor, borderColor),
};

const ClassPropertyEntry kOvalProperties[] = {
    KQ_INT("FillColor", &kColorType, OvalObject, fillColor, fillColor),
    KQ_SHORT("BorderWidth", OvalObject, borderWidth, borderWidth),
    KQ_INT("BorderColor", &kColorType, OvalObject, borderColor, borderColor),
};

// TopLeftColor travels in the pane's borderColor, and only BottomRightColor has a pane field of
// its own.
const ClassPropertyEntry kRectangleProperties[] = {
    KQ_INT("FillColor", &kColorType, RectangleObject, fillColor, fillColor),
    KQ_SHORT("BorderWidth", RectangleObject, borderWidth, borderWidth),
    KQ_INT("TopLeftColor", &kColorType, RectangleObject, topLeftColor, borderColor),
    KQ_INT("BottomRightColor", &kColorType, RectangleObject, bottomRightColor, bottomRightColor),
};

const ClassPropertyEntry kRoundRectangleProperties[] = {
    KQ_INT("FillColor", &kColorType, RoundRectangleObject, fillColor, fillColor),
    KQ_SHORT("BorderWidth", RoundRectangleObject, borderWidth, borderWidth),
    KQ_INT("BorderColor", &kColorType, RoundRectangleObject, borderColor, borderColor),
    KQ_SHORT("OvalWidth", RoundRectangleObject, ovalWidth, ovalWidth),
    KQ_SHORT("OvalHeight", RoundRectangleObject, ovalHeight, ovalHeight),
};

// N is deduced from the property array, so adding a row needs no separate count. The events are
// taken by non-const reference because the table is filled here and its tokens are read later
// through the same array.
template <int32_t N>
ObjectDefinition* BuildShape(const char* name, uint32_t size, ClassEventEntry (&events)[3],
                             const ClassPropertyEntry (&properties)[N], const ClassHookEntry& hook) {
  ObjectDefinition* definition = NewBuiltDefinition(name, RectControlClassDefinition(), size);
  // The names and signatures must be in place before the table is registered on the next line.
  FillEvents(events);
  ClassDefEventsFromTable(definition, events, 3);
  ClassDefHooksFromTable(definition, &hook, 1);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(properties, N));
  return definition;
}

const ClassHookEntry kLineHook = {"CreatePane", {KQ_ACCESSOR(LineCreatePane), {}}};
const ClassHookEntry kOvalHook = {"CreatePane", {KQ_ACCESSOR(OvalCreatePane), {}}};
const ClassHookEntry kRectangleHook = {"CreatePane", {KQ_ACCESSOR(RectCreatePane), {}}};
const ClassHookEntry kRoundRectangleHook = {"CreatePane", {KQ_ACCESSOR(RoundRectCreatePane), {}}};

#undef KQ_POSITION
#undef KQ_SHORT
#undef KQ_INT
#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* LineClassDefinition() {
  // The static local makes the build happen once, and later calls return the same pointer. A
  // second build would refill gLineEvents and wipe the tokens already in it.
  static ObjectDefinition* const definition =
      BuildShape("Line", sizeof(LineObject), gLineEvents, kLineProperties, kLineHook);
  return definition;
}

ObjectDefinition* OvalClassDefinition() {
  static ObjectDefinition* const definition =
      BuildShape("Oval", sizeof(OvalObject), gOvalEvents, kOvalProperties, kOvalHook);
  return definition;
}

ObjectDefinition* RectangleClassDefinition() {
  static ObjectDefinition* const definition =
      BuildShape("Rectangle", sizeof(RectangleObject), gRectangleEvents, kRectangleProperties, kRectangleHook);
  return definition;
}

ObjectDefinition* RoundRectangleClassDefinition() {
  static ObjectDefinition* const definition = BuildShape("RoundRectangle", sizeof(RoundRectangleObject),
                                                         gRoundRectangleEvents, kRoundRectangleProperties,
                                                         kRoundRectangleHook);
  return definition;
}

// Tests the shape against three classes and takes RoundRectangle as the remaining case, without a
// test. The index must be 0, 1 or 2, as it is not checked.
const ObjectHook* ShapeEventHook(RuntimeObjectHeader* shape, int32_t index) {
  if (ObjectIsAClassNamed(shape, LineClassDefinition())) return gLineEvents[index].token;
  if (ObjectIsAClassNamed(shape, OvalClassDefinition())) return gOvalEvents[index].token;
  if (ObjectIsAClassNamed(shape, RectangleClassDefinition())) return gRectangleEvents[index].token;
  // Called for its effect alone: it makes sure that the class is built before its token is read.
  RoundRectangleClassDefinition();
  return gRoundRectangleEvents[index].token;
}

}  // namespace kq
