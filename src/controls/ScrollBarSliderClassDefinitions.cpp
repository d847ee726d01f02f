/*
 * Builds the run-time class definitions of the scroll bar and the slider from static tables of
 * events, properties and hooks. Both classes derive from the RectControl class and go through one
 * template, which takes the tables, an instance size and a destructor. Each definition is built
 * the first time it is asked for and then shared. The event tables are written to as well as read:
 * the hook lookups at the end build the class first and then return the token kept in its event
 * entry.
 */
#include "controls/ScrollBarSlider.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The position in this list is the index that ScrollBarEventHook and SliderEventHook take: 0 is
// ValueChanged, 3 MouseDown, 5 MouseUp. Inserting or moving an entry changes what every caller's
// index means.
#define KQ_SCROLLER_EVENTS                                                     \
  {0, "ValueChanged", nullptr, nullptr, nullptr, 0},                           \
      {0, "GotFocus", nullptr, nullptr, nullptr, 0},                           \
      {0, "LostFocus", nullptr, nullptr, nullptr, 0},                          \
      {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},   \
      {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},     \
      {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0}
// One getter and setter pair serves several properties, told apart only by the parameter. The
// numbers must therefore agree with the cases that scrollerPropGetter and scrollerPropSetter
// handle.
#define KQ_SCROLLER_PROPERTY(name, parameter)                                                                 \
  {0, name, &kIntegerType, KQ_ACCESSOR(scrollerPropGetter), KQ_ACCESSOR(scrollerPropSetter), parameter, 0}

#define KQ_SCROLLER_SETTINGS                                                                   \
  KQ_SCROLLER_PROPERTY("Minimum", 0), KQ_SCROLLER_PROPERTY("Value", 1), KQ_SCROLLER_PROPERTY("Maximum", 2), \
      KQ_SCROLLER_PROPERTY("LineStep", 3), KQ_SCROLLER_PROPERTY("PageStep", 4)

// Not const, and one array for each class, because the tokens read back later live in the entries.
// Sharing a single array would make the two classes share their tokens.
ClassEventEntry gScrollBarEvents[] = {KQ_SCROLLER_EVENTS};
ClassEventEntry gSliderEvents[] = {KQ_SCROLLER_EVENTS};

// For LiveScroll the parameter is a byte offset into the object, not a selector: the plain boolean
// getter reads the field there, while writes go through a setter of their own. AcceptFocus goes
// back to the selectors and takes 5, after the shared 0 to 4.
const ClassPropertyEntry kScrollBarProperties[] = {
    KQ_SCROLLER_SETTINGS,
    {0x80, "LiveScroll", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(ScrollerLiveScrollSetter),
     offsetof(ScrollBarObject, liveScroll), 0},
    {0, "AcceptFocus", &kBooleanType, KQ_ACCESSOR(scrollerPropGetter), KQ_ACCESSOR(scrollerPropSetter), 5, 0},
};

// The offsets must come from SliderObject, even for LiveScroll, which the scroll bar has too: the
// two object layouts are separate types.
const ClassPropertyEntry kSliderProperties[] = {
    KQ_SCROLLER_SETTINGS,
    {0x80, "LiveScroll", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(SliderLiveScrollSetter),
     offsetof(SliderObject, liveScroll), 0},
    {0, "TickStyle", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(SliderTickStyleSetter),
     offsetof(SliderObject, tickStyle), 0},
};

// The builder takes a single hook entry and registers exactly one, so a second row here would have
// no effect unless BuildScrollerClass changed too.
const ClassHookEntry kScrollBarHooks[] = {{"CreatePane", {KQ_ACCESSOR(ScrollBarCreatePane), {}}}};
const ClassHookEntry kSliderHooks[] = {{"CreatePane", {KQ_ACCESSOR(SliderCreatePane), {}}}};

// The table lengths are deduced from the array references, so a row added to an event or property
// table is counted without further change.
template <int32_t Events, int32_t Properties>
ObjectDefinition* BuildScrollerClass(const char* name, uint32_t size, ClassDefFunctionRecord destructor,
                                     ClassEventEntry (&events)[Events], const ClassPropertyEntry (&properties)[Properties],
                                     const ClassHookEntry& hook) {
  ObjectDefinition* definition = NewBuiltDefinition(name, RectControlClassDefinition(), size);
  definition->finalizer = destructor;
  ClassDefHooksFromTable(definition, &hook, 1);
  ClassDefEventsFromTable(definition, events, Events);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(properties, Properties));
  return definition;
}

}  // namespace

ObjectDefinition* ScrollBarClassDefinition() {
  // The function-local static runs the builder once, on the first call; later calls return the
  // same pointer.
  static ObjectDefinition* const definition =
      BuildScrollerClass("ScrollBar", sizeof(ScrollBarObject), FunctionRecordOf(KQ_ACCESSOR(scrollBarDestructor)),
                         gScrollBarEvents, kScrollBarProperties, kScrollBarHooks[0]);
  return definition;
}

ObjectDefinition* SliderClassDefinition() {
  static ObjectDefinition* const definition =
      BuildScrollerClass("Slider", sizeof(SliderObject), FunctionRecordOf(KQ_ACCESSOR(sliderDestructor)),
                         gSliderEvents, kSliderProperties, kSliderHooks[0]);
  return definition;
}

#undef KQ_SCROLLER_SETTINGS
#undef KQ_SCROLLER_PROPERTY
#undef KQ_SCROLLER_EVENTS
#undef KQ_ACCESSOR

const ObjectHook* ScrollBarEventHook(int32_t index) {
  // Called for its side effect: the tokens can be read only once the class has been built from the
  // table. The index is used unchecked and must be 0 to 5.
  ScrollBarClassDefinition();
  return gScrollBarEvents[index].token;
}

const ObjectHook* SliderEventHook(int32_t index) {
  SliderClassDefinition();
  return gSliderEvents[index].token;
}

}  // namespace kq
