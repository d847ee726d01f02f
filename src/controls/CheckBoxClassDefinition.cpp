/*
 * Describes the check box and its action object to the runtime as tables of names, types and
 * function addresses. The build functions turn the tables into class definitions, and two
 * accessors keep one definition of each for the whole run. Building the check box class also
 * prepares the event table, from which CheckBoxEventHook later hands out tokens for firing events.
 * The tables and the functions they name must agree, since an entry holds only a plain code
 * address.
 */
#include <cstddef>

#include "controls/CheckBox.h"
#include "controls/TransitionAction.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two initializers, the function's address and its name as text, so one use fills two
// neighbouring fields of an entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }

// The order is a contract: the rows match ClickEvent, with Action at 0, MouseDown at 1 and
// LostFocus at 4. The table is not const, unlike the others, because its entries carry the tokens
// that are read back by row.
ClassEventEntry gCheckBoxEvents[] = {
    {0, "Action", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
};

// DataField has no getter of its own. It uses the general stringGetter and gives the field's
// offset in the entry, where the KQ_PROPERTY rows put 0.
const ClassPropertyEntry kCheckBoxProperties[] = {
    KQ_PROPERTY("Caption", &kStringType, checkBoxTitleGetter, checkBoxTitleSetter),
    KQ_PROPERTY("Value", &kBooleanType, checkBoxValueGetter, checkBoxValueSetter),
    KQ_PROPERTY("State", &kBooleanType, checkBoxValueGetter, checkBoxValueSetter),
    KQ_PROPERTY("TextFont", &kStringType, checkBoxTextFontGetter, checkBoxTextFontSetter),
    KQ_PROPERTY("TextSize", &kIntegerType, checkBoxTextSizeGetter, checkBoxTextSizeSetter),
    KQ_PROPERTY("Bold", &kBooleanType, checkBoxBoldGetter, checkBoxBoldSetter),
    KQ_PROPERTY("Italic", &kBooleanType, checkBoxItalicGetter, checkBoxItalicSetter),
    KQ_PROPERTY("Underline", &kBooleanType, checkBoxUnderlineGetter, checkBoxUnderlineSetter),
    KQ_PROPERTY("DataSource", &kStringType, CheckBoxDataSourceGetter, CheckBoxDataSourceSetter),
    {0, "DataField", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(CheckBoxDataFieldSetter),
     offsetof(CheckBoxObject, dataField), 0},
};

const ClassHookEntry kCheckBoxHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(CheckBoxCreatePane), {}}},
};

const ClassParameterEntry kValueParameters[] = {{"value", &kBooleanType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kPartNameParameters[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

ObjectDefinition* BuildCheckBoxClass() {
  // These tables are local because the receiver's type comes from a function call. As statics they
  // are filled on the first build and stay valid afterwards, so the definition may go on pointing
  // into them.
  static const ClassParameterEntry receiver[] = {{"receiver", DataNotificationReceiverInterface(), 0, 0, 0, 0, {}}};
  static const ClassMethodEntry methods[] = {
      {"getBoolean", &kBooleanType, nullptr, 0, {KQ_ACCESSOR(checkBoxGetBoolean), {}}, {}, 0, 0, 0},
      {"setBoolean", nullptr, kValueParameters, 1, {KQ_ACCESSOR(checkBoxSetBoolean), {}}, {}, 0, 0, 0},
      {"addDataNotificationReceiver", nullptr, receiver, 1, {KQ_ACCESSOR(checkBoxAddDataNotificationReceiver), {}},
       {}, 0, 0, 0},
      {"removeDataNotificationReceiver", nullptr, receiver, 1,
       {KQ_ACCESSOR(checkBoxRemoveDataNotificationReceiver), {}}, {}, 0, 0, 0},
      {"getBoundPart", ObjectClassDefinition(), kPartNameParameters, 1, {KQ_ACCESSOR(checkBoxGetBoundPart), {}}, {},
       0, 0, 0},
  };
  // The size given must be that of the full CheckBoxObject, since the accessors cast instances to
  // that type.
  ObjectDefinition* definition = NewBuiltDefinition("CheckBox", RectControlClassDefinition(), sizeof(CheckBoxObject));
  // Ties checkBoxDestructor to the end of an instance, where its lists, strings and router are
  // given up.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(checkBoxDestructor));
  ClassDefEventsFromTable(definition, gCheckBoxEvents, CountOf(gCheckBoxEvents));
  ClassDefHooksFromTable(definition, kCheckBoxHooks, CountOf(kCheckBoxHooks));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kCheckBoxProperties, CountOf(kCheckBoxProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The interfaces come last, when the methods are already part of the definition.
  ObjectDefinitionAddInterface(definition, BooleanProviderInterface());
  ObjectDefinitionAddInterface(definition, DataNotifierInterface());
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
  return definition;
}

ObjectDefinition* BuildCheckBoxActionClass() {
  return BuildTransitionActionClass("Sys$CheckBoxAction", FunctionRecordOf(KQ_ACCESSOR(checkBoxActionDestructor)), KQ_ACCESSOR(cbaAddActionNotificationReceiver),
                                    KQ_ACCESSOR(cbaRemoveActionNotificationReceiver));
}

#undef KQ_PROPERTY
#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* CheckBoxClassDefinition() {
  // A local static is built on the first call and shared by later ones, so callers can compare
  // definitions by address.
  static ObjectDefinition* const definition = BuildCheckBoxClass();
  return definition;
}

ObjectDefinition* CheckBoxActionClassDefinition() {
  static ObjectDefinition* const definition = BuildCheckBoxActionClass();
  return definition;
}

const ObjectHook* CheckBoxEventHook(int32_t index) {
  // Called for its effect only: it makes sure the class is built before a token is read, as the
  // table starts with null tokens. The index is not checked and must be a row of the table, 0 to
  // 4.
  CheckBoxClassDefinition();
  return gCheckBoxEvents[index].token;
}

}  // namespace kq
