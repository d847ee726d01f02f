/*
 * Describes the PushButton class to the run-time: its events, properties, hooks and methods stand
 * in tables that the builder turns into one class definition. The definition is built on first
 * request and shared from then on. PushButtonEventHook reads event tokens from the same event
 * table, so it makes sure the class has been built before it looks.
 */
#include "controls/PushButton.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

// Expands to two comma-separated values, the function's address and its name as text, so one use
// fills two neighbouring table fields or arguments.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Row order matters: PushButtonEventHook uses its index as the row number, from 0 for Action to 4
// for LostFocus. The table is not const because its tokens are read only after the class has been
// built from it.
ClassEventEntry gPushButtonEvents[] = {
    {0, "Action", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
};

const ClassPropertyEntry kPushButtonProperties[] = {
    {0, "Caption", &kStringType, KQ_ACCESSOR(pushButtonTitleGetter), KQ_ACCESSOR(pushButtonTitleSetter), 0, 0},
    {0, "Default", &kBooleanType, KQ_ACCESSOR(pushButtonDefaultGetter), KQ_ACCESSOR(pushButtonDefaultSetter), 0, 0},
    {0, "Cancel", &kBooleanType, KQ_ACCESSOR(pushButtonCancelGetter), KQ_ACCESSOR(pushButtonCancelSetter), 0, 0},
    {0, "TextFont", &kStringType, KQ_ACCESSOR(pushButtonTextFontGetter), KQ_ACCESSOR(pushButtonTextFontSetter), 0,
     0},
    {0, "TextSize", &kIntegerType, KQ_ACCESSOR(pushButtonTextSizeGetter), KQ_ACCESSOR(pushButtonTextSizeSetter), 0,
     0},
    {0, "Bold", &kBooleanType, KQ_ACCESSOR(pushButtonBoldGetter), KQ_ACCESSOR(pushButtonBoldSetter), 0, 0},
    {0, "Italic", &kBooleanType, KQ_ACCESSOR(pushButtonItalicGetter), KQ_ACCESSOR(pushButtonItalicSetter), 0, 0},
    {0, "Underline", &kBooleanType, KQ_ACCESSOR(pushButtonUnderlineGetter), KQ_ACCESSOR(pushButtonUnderlineSetter), 0,
     0},
};

const ClassHookEntry kPushButtonHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(PushButtonCreatePane), {}}},
};

ObjectDefinition* BuildPushButtonClass() {
  // Static, so the rows outlive this call, and local, so ActionReceiverParameters runs at the
  // first build and not while the program loads.
  static const ClassMethodEntry methods[] = {
      {"addActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1,
       {KQ_ACCESSOR(pbAddActionNotificationReceiver), {}}, {}, 0, 0, 0},
      {"removeActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1,
       {KQ_ACCESSOR(pbRemoveActionNotificationReceiver), {}}, {}, 0, 0, 0},
      {"Push", nullptr, nullptr, 0, {KQ_ACCESSOR(pushButtonPush), {}}, {}, 0, 0, 0},
  };
  ObjectDefinition* definition =
      NewBuiltDefinition("PushButton", RectControlClassDefinition(), sizeof(PushButtonObject));
  // Names the function that cleans up an instance's own fields.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(PushButtonDestructor));
  ClassDefEventsFromTable(definition, gPushButtonEvents, CountOf(gPushButtonEvents));
  ClassDefHooksFromTable(definition, kPushButtonHooks, CountOf(kPushButtonHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kPushButtonProperties, CountOf(kPushButtonProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The class offers the action source interface, whose add and remove methods are in the method
  // table above.
  ObjectDefinitionAddInterface(definition, ActionSourceInterface());
  return definition;
}

#undef KQ_ACCESSOR

}  // namespace

// The local static is initialised once, on the first call, and later calls return the same
// pointer.
ObjectDefinition* PushButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildPushButtonClass();
  return definition;
}

// The call is made for its effect, not its result: it builds the class if needed, so the token is
// ready to read. The index is not checked and must be 0 to 4.
const ObjectHook* PushButtonEventHook(int32_t index) {
  PushButtonClassDefinition();
  return gPushButtonEvents[index].token;
}

}  // namespace kq
