/*
 * Describes the Canvas class to the runtime: its instance size, events, properties, Scroll method
 * and pane-creation hook. The static tables pair names with function addresses and field offsets;
 * the build step adds the property types that come from other class definitions, then joins the
 * tables to a definition based on the rectangular control's. The definition is built on first
 * request and shared from then on. Event lookups go through it first, because they read their
 * tokens from the same event table.
 */
#include <cstddef>

#include "controls/Canvas.h"
#include "controls/ControlClassTables.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

// Fills two neighbouring table columns, the function's address and its name as text, so the two
// cannot drift apart.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The flags share one getter and one setter, which find the byte through the offset in the row; a
// flag that needs a side effect on change would need its own setter.
#define KQ_FLAG(name, field) \
  { 0, name, &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter), offsetof(CanvasObject, field), 0 }

// The order must follow CanvasEvent, whose values index this table: kCanvasMouseDown is 3 and must
// find the MouseDown row.
ClassEventEntry gCanvasEvents[] = {
    {0, "Paint", "g As Graphics", nullptr, nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "EnableMenuItems", nullptr, nullptr, nullptr, 0},
};

// Graphics has no setter, so it can only be read. Backdrop reads straight from its field but is
// set through a function of its own, which handles the locks and the redraw.
ClassPropertyEntry gCanvasProperties[] = {
    {0, "Graphics", nullptr, KQ_ACCESSOR(canvasGraphicsGetter), nullptr, nullptr, 0, 0},
    {0, "Backdrop", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(canvasBackdropSetter),
     offsetof(CanvasObject, backdrop), 0},
    KQ_FLAG("AcceptFocus", acceptFocus),
    KQ_FLAG("AcceptTabs", acceptTabs),
    KQ_FLAG("UseFocusRing", useFocusRing),
    KQ_FLAG("EraseBackground", eraseBackground),
};

// The order and types must match canvasScroll's parameters after the control. From x on the rows
// carry defaults: 0 for the position, -10000 for the size, which canvasScroll turns into the full
// extent, and 1, true, for moveControls.
const ClassParameterEntry kScrollParameters[] = {
    {"dx", &kIntegerType, 0, 0, 0, 0, {}},
    {"dy", &kIntegerType, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 1, 0, 0, {}},
    {"y", &kIntegerType, 0, 1, 0, 0, {}},
    {"width", &kIntegerType, 0, 1, static_cast<uint32_t>(-10000), 0, {}},
    {"height", &kIntegerType, 0, 1, static_cast<uint32_t>(-10000), 0, {}},
    {"moveControls", &kBooleanType, 0, 1, 1, 0, {}},
};

const ClassMethodEntry kCanvasMethods[] = {
    {"Scroll", nullptr, kScrollParameters, 7, {KQ_ACCESSOR(canvasScroll), {}}, {}, 0, 0, 0},
};

const ClassHookEntry kCanvasHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(CanvasCreatePane), {}}},
};

ObjectDefinition* BuildCanvasClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Canvas", RectControlClassDefinition(), sizeof(CanvasObject));
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(RuntimeCanvasInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeCanvasDestructor));
  // These types come from calls, so the table starts with null there and is completed before it is
  // added to the class.
  SetPropertyType(gCanvasProperties, "Graphics", GraphicsClassDefinition());
  SetPropertyType(gCanvasProperties, "Backdrop", PictureClassDefinition());
  AddControlClassTables(definition, {gCanvasEvents, CountOf(gCanvasEvents), kCanvasHooks, CountOf(kCanvasHooks),
                                     gCanvasProperties, CountOf(gCanvasProperties), kCanvasMethods,
                                     CountOf(kCanvasMethods)});
  return definition;
}

#undef KQ_FLAG
#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* CanvasClassDefinition() {
  // A local static is initialised once, even when threads race for it, so the shared tables are
  // filled in a single time.
  static ObjectDefinition* const definition = BuildCanvasClass();
  return definition;
}

const ObjectHook* CanvasEventHook(CanvasEvent event) {
  // Called for its effect: the class must be built before a token is read. The event is not range
  // checked.
  CanvasClassDefinition();
  return gCanvasEvents[event].token;
}

}  // namespace kq
