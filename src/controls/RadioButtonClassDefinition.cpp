/*
 * Describes two classes to the run-time: the RadioButton control, built from the tables below, and
 * the action class whose objects stand for its bound parts. Each definition is made on first
 * request and then reused. RadioButtonEventHook reads tokens from the event table, so it has the
 * control's class built first.
 */
#include "controls/RadioButton.h"
#include "controls/TransitionAction.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Gives a function's address and its name as text, separated by a comma, so one use supplies two
// fields or two arguments.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Writes one property row; the getter and setter each fill two fields through KQ_ACCESSOR.
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }

// RadioButtonEventHook picks rows by number, Action being 0 and LostFocus 4, so a row inserted in
// the middle would shift the events after it. Not const, since tokens are read from it after the
// build.
ClassEventEntry gRadioEvents[] = {
    {0, "Action", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
};

const ClassPropertyEntry kRadioProperties[] = {
    KQ_PROPERTY("Caption", &kStringType, radioTitleGetter, radioTitleSetter),
    KQ_PROPERTY("Value", &kBooleanType, radioValueGetter, radioValueSetter),
    KQ_PROPERTY("TextFont", &kStringType, radioTextFontGetter, radioTextFontSetter),
    KQ_PROPERTY("TextSize", &kIntegerType, radioTextSizeGetter, radioTextSizeSetter),
    KQ_PROPERTY("Bold", &kBooleanType, radioBoldGetter, radioBoldSetter),
    KQ_PROPERTY("Italic", &kBooleanType, radioItalicGetter, radioItalicSetter),
    KQ_PROPERTY("Underline", &kBooleanType, radioUnderlineGetter, radioUnderlineSetter),
};

// Ties the CreatePane hook to the function that makes the router and the pane.
const ClassHookEntry kRadioHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(RadioCreatePane), {}}},
};

// The single parameter of getBoundPart, a string that names the part.
const ClassParameterEntry kPartNameParameters[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

ObjectDefinition* BuildRadioClass() {
  // Static so that the rows stay in place after the function returns; they are filled on the first
  // build because ObjectClassDefinition has to be called for the return type.
  static const ClassMethodEntry methods[] = {
      {"getBoundPart", ObjectClassDefinition(), kPartNameParameters, 1, {KQ_ACCESSOR(radioGetBoundPart), {}}, {}, 0, 0,
       0},
  };
  ObjectDefinition* definition =
      NewBuiltDefinition("RadioButton", RectControlClassDefinition(), sizeof(RadioButtonObject));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(radioDestructor));
  ClassDefEventsFromTable(definition, gRadioEvents, CountOf(gRadioEvents));
  ClassDefHooksFromTable(definition, kRadioHooks, CountOf(kRadioHooks));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kRadioProperties, CountOf(kRadioProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // Declares the control as a source of bound parts, which getBoundPart above provides.
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
  return definition;
}

// The shared builder makes the class; only the name, the destructor and the add and remove
// functions are particular to radio buttons.
ObjectDefinition* BuildRadioActionClass() {
  return BuildTransitionActionClass("Sys$RadioButtonAction", FunctionRecordOf(KQ_ACCESSOR(radioButtonActionDestructor)), KQ_ACCESSOR(kqaAddActionNotificationReceiver),
                                    KQ_ACCESSOR(kqaRemoveActionNotificationReceiver));
}

#undef KQ_PROPERTY
#undef KQ_ACCESSOR

}  // namespace

// The static is initialised on the first call only, so callers can compare and keep the pointer.
ObjectDefinition* RadioButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildRadioClass();
  return definition;
}

// Also built once, so the accessors that pass this class to the transition helpers use one and the
// same definition.
ObjectDefinition* RadioButtonActionClassDefinition() {
  static ObjectDefinition* const definition = BuildRadioActionClass();
  return definition;
}

// Building the class first makes the tokens available. The index must lie between 0 and 4, as it
// is used unchecked.
const ObjectHook* RadioButtonEventHook(int32_t index) {
  RadioButtonClassDefinition();
  return gRadioEvents[index].token;
}

}  // namespace kq
