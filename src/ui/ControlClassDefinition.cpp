/*
 * Describes the class Control to the runtime through static tables of events, properties and
 * methods. The first call of ControlClassDefinition creates the definition and has
 * BuildControlClass fill it from the tables; later calls return the same one. Building also writes
 * into the tables, so ControlOwnEventHook makes sure that the class is built before it reads a
 * token.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Name and Index are the members that compiled code addresses by their field.
constexpr uint32_t kFieldMember = 0x4;

// The rows stand in the order of ControlEvent, whose value is the index: kControlClose is 2 and
// finds "Close".
ClassEventEntry gControlEvents[kControlOwnEventCount] = {
    {0, "CreatePane", "", "", nullptr, 0},
    {0, "Open", "", "", nullptr, 0},
    {0, "Close", "", "", nullptr, 0},
};

// Expands to two initializers, the address and the name, so KQ_NO_ACCESSOR must fill two places as
// well.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr
#define KQ_SLOT(name) \
  { 0, name, &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0 }

// The number before the last is the field's offset for accessors that work on any field, such as
// intGetter, and 0 for those that find their value themselves. Window's type is nil here because
// its definition exists only at run time.
ClassPropertyEntry gControlProperties[] = {
    {kFieldMember, "Name", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     offsetof(ControlObject, name), 0},
    {kFieldMember, "Index", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(ControlObject, index), 0},
    {0, "TabPanelIndex", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(ControlTabPanelIndexSetter),
     offsetof(ControlObject, tabPanelIndex), 0},
    {0, "PanelIndex", &kIntegerType, KQ_ACCESSOR(ControlPanelIndexGetter), KQ_ACCESSOR(ControlPanelIndexSetter), 0, 0},
    {0, "MouseX", &kIntegerType, KQ_ACCESSOR(controlMouseXGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "MouseY", &kIntegerType, KQ_ACCESSOR(controlMouseYGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Window", nullptr, KQ_ACCESSOR(controlWindowGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Handle", &kIntegerType, KQ_ACCESSOR(controlMacControlHandleGetter), KQ_NO_ACCESSOR, 0, 0},
    KQ_SLOT("__kqf_mImp"),
    KQ_SLOT("__kqf_mIndex"),
    KQ_SLOT("__kqf_mInitialParent"),
    KQ_SLOT("__kqf_mName"),
    KQ_SLOT("__kqf_mPanelIndex"),
    KQ_SLOT("__kqf_mWindow"),
};

#undef KQ_SLOT
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

const ClassMethodEntry kControlMethods[] = {
    {"Close", nullptr, nullptr, 0, {CodeAddress(&ControlClose), "ControlClose", {}}, {}, 0, 0, 0},
};

// Events first: RectControl numbers its own after them, and Window, built
// from here, may build RectControl before this returns.
void BuildControlClass(ObjectDefinition* definition) {
  definition->initializer = FunctionRecordOf(CodeAddress(&RuntimeControlInitializer), "RuntimeControlInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeControlFinalizer), "RuntimeControlFinalizer");
  ClassDefEventsFromTable(definition, gControlEvents, kControlOwnEventCount);
  ClassDefMethodsFromTable(definition, kControlMethods, CountOf(kControlMethods));
  // The type must be in the table before the next line turns the rows into the definition's
  // properties.
  SetPropertyType(gControlProperties, "Window", WindowClassDefinition());
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gControlProperties, CountOf(gControlProperties)));
}

}  // namespace

ObjectDefinition* ControlClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  if (!definition) {
    // The static is set before the build starts: when building Window asks for Control again, it
    // gets this definition, still incomplete, instead of starting a second build.
    definition = NewBuiltDefinition("Control", ObjectClassDefinition(), sizeof(ControlObject));
    BuildControlClass(definition);
  }
  return definition;
}

const ObjectHook* ControlOwnEventHook(ControlEvent event) {
  // Called for its effect: the tokens are there only once the class is built.
  ControlClassDefinition();
  // Only values below kControlOwnEventCount are valid; kControlMouseMove, 3, is already past the
  // table and belongs to RectControlEventHook.
  return gControlEvents[event].token;
}

}  // namespace kq
