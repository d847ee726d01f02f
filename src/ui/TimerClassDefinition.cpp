/*
 * Describes the Timer class in tables of events, properties and methods, and builds its definition
 * from them on first use. Later calls share that one definition. The hook of the Action event is
 * read from the event table, which is why asking for it builds the class first.
 */
#include "ui/TimerClassDefinition.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/application/Timer.h"
#include "ui/ActionInterfaces.h"

namespace kq {
namespace {

// Not const, unlike the property table: the entry's token is read from here once the class has
// been built.
ClassEventEntry gTimerEvents[] = {
    {4, "Action", "", "", nullptr, 0},
};

// Reads take the field at the given offset through intGetter, for Enabled too, while writes go
// through a setter for each property. The last entry has neither accessors nor an offset.
const ClassPropertyEntry kTimerProperties[] = {
    {0, "Mode", &kIntegerType, CodeAddress(&intGetter), "intGetter", CodeAddress(&timerModeSetter),
     "timerModeSetter", offsetof(TimerObject, mode), 0},
    {0, "Period", &kIntegerType, CodeAddress(&intGetter), "intGetter", CodeAddress(&timerPeriodSetter),
     "timerPeriodSetter", offsetof(TimerObject, period), 0},
    {0, "Enabled", &kBooleanType, CodeAddress(&intGetter), "intGetter", CodeAddress(&TimerEnabledSetter),
     "TimerEnabledSetter", offsetof(TimerObject, enabled), 0},
    {0, "__kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

ObjectDefinition* BuildTimerClass() {
  // Local to the function, so that ActionReceiverParameters runs when the class is first built and
  // not while the program loads; static, so that the table outlives the call.
  static const ClassMethodEntry methods[] = {
      {"Reset", nullptr, nullptr, 0, {CodeAddress(&RuntimeTimerReset), "RuntimeTimerReset", {}}, {}, 0, 0, 0},
      {"addActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1,
       {CodeAddress(&TimerAddActionNotificationReceiver), "TimerAddActionNotificationReceiver", {}}, {}, 0, 0, 0},
      {"removeActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1,
       {CodeAddress(&TimerRemoveActionNotificationReceiver), "TimerRemoveActionNotificationReceiver", {}},
       {}, 0, 0, 0},
  };
  ObjectDefinition* definition = NewBuiltDefinition("Timer", nullptr, sizeof(TimerObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&RuntimeTimerConstructor), "RuntimeTimerConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeTimerDestructor), "RuntimeTimerDestructor");
  ClassDefEventsFromTable(definition, gTimerEvents, CountOf(gTimerEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kTimerProperties, CountOf(kTimerProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ActionSourceInterface());
  return definition;
}

}  // namespace

ObjectDefinition* TimerClassDefinition() {
  static ObjectDefinition* definition = BuildTimerClass();
  return definition;
}

const ObjectHook* TimerActionHook() {
  // Called only for its effect: it makes sure that the table has been processed before the token
  // is read.
  TimerClassDefinition();
  return gTimerEvents[0].token;
}

}  // namespace kq
