/*
 * Describes the OLEContainer control class and gives access to its event hooks. The builder first
 * completes the property table with the OLEObject class, then creates the definition under the
 * rectangle control class and feeds it events, hooks, properties and methods.
 * OLEContainerEventHook reads a row of the event table afterwards, so it makes sure that the
 * definition exists first.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlClass.h"
#include "unsupported/OLEContainer.h"
#include "unsupported/OLEObject.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Content's type is filled when the definition is built.
ClassPropertyEntry gOLEContainerProperties[] = {
    {0, "ProgramID", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     offsetof(OLEContainerObject, programID), 0},
    {0, "Content", nullptr, KQ_ACCESSOR(OLEContainerContentGetter), nullptr, nullptr, 0, 0},
    {0, "LicenseKey", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     offsetof(OLEContainerObject, licenseKey), 0},
    {0, "DesignMode", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(OLEContainerObject, designMode), 0},
};

// In the order of OLEContainerEvent.
ClassEventEntry gOLEContainerEvents[] = {
    {0, "ShowObject", "", "", nullptr, 0},
    {0, "EventTriggered", "eventName As String, parameters() As Variant", "Variant", nullptr, 0},
    {0, "GotFocus", "", "", nullptr, 0},
    {0, "LostFocus", "", "", nullptr, 0},
    {0, "EnableWindowlessMode", "", "Boolean", nullptr, 0},
};

// Show defaults to true.
const ClassParameterEntry kShowParameter[] = {{"show", &kBooleanType, 0, 1, 1, 0, {}}};

// The count in each row must match its parameter table: Create has 1 for the single entry of
// kShowParameter, and the others have 0 with a null table.
const ClassMethodEntry kOLEContainerMethods[] = {
    {"Create", &kBooleanType, kShowParameter, 1, {KQ_ACCESSOR(OLEContainerCreateObject), {}}, {}, 0, 0, 0},
    {"Destroy", nullptr, nullptr, 0, {KQ_ACCESSOR(OLEContainerDestroyObject), {}}, {}, 0, 0, 0},
    {"ShowPropertyPages", nullptr, nullptr, 0, {KQ_ACCESSOR(OLEContainerShowPropertyPages), {}}, {}, 0, 0, 0},
    {"Show", nullptr, nullptr, 0, {KQ_ACCESSOR(OLEContainerShow), {}}, {}, 0, 0, 0},
};

// This hook leads to OLEContainerCreatePane, which makes the pane that Create and Destroy work on.
const ClassHookEntry kOLEContainerHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(OLEContainerCreatePane), {}}},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildOLEContainerClass() {
  // Has to come before ClassDefPropertiesFromTable gets the table, or Content would be registered
  // with a null type.
  SetPropertyType(gOLEContainerProperties, "Content", OLEObjectClassDefinition());
  ObjectDefinition* definition =
      NewBuiltDefinition("OLEContainer", RectControlClassDefinition(), sizeof(OLEContainerObject));
  // The class sets no initializer of its own, only this finalizer, which releases the two strings
  // of the control.
  definition->finalizer = FunctionRecordOf(CodeAddress(&OLEContainerDestructor), "OLEContainerDestructor");
  ClassDefEventsFromTable(definition, gOLEContainerEvents, CountOf(gOLEContainerEvents));
  ClassDefHooksFromTable(definition, kOLEContainerHooks, CountOf(kOLEContainerHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gOLEContainerProperties, CountOf(gOLEContainerProperties)));
  ClassDefMethodsFromTable(definition, kOLEContainerMethods, CountOf(kOLEContainerMethods));
  return definition;
}

}  // namespace

ObjectDefinition* OLEContainerClassDefinition() {
  static ObjectDefinition* const definition = BuildOLEContainerClass();
  return definition;
}

const ObjectHook* OLEContainerEventHook(OLEContainerEvent event) {
  // Called for its effect: the tokens are null in the table as written, and the table is handed to
  // the kernel only while the definition is built. The enumerator is the row index, so
  // kOLEContainerGotFocus, 2, picks the third row; reordering the enum or the table alone would
  // pick the wrong event.
  OLEContainerClassDefinition();
  return gOLEContainerEvents[event].token;
}

}  // namespace kq
