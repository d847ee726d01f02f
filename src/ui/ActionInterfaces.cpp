/*
 * Defines the two interfaces of action binding and delivers the action itself. The source
 * interface's methods take a parameter typed as the receiver interface, so asking for the first
 * builds the second on the way. Each definition is made on first use and then shared.
 */
#include "ui/ActionInterfaces.h"

#include "ui/DataBindingInterfaces.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {
namespace {

// The function records stay empty: an interface names its methods, and the implementing class
// supplies the code.
const ClassMethodEntry kReceiverMethods[] = {
    {"PerformAction", nullptr, nullptr, 0, {}, {}, 0, 0, 0},
};

ObjectDefinition* BuildInterface(const char* name, const ClassMethodEntry* methods, int32_t count) {
  ObjectDefinition* definition = NewBuiltDefinition(name, nullptr, 0);
  definition->isInterface = 1;
  ClassDefMethodsFromTable(definition, methods, count);
  return definition;
}

ObjectDefinition* BuildActionSourceInterface() {
  static const ClassMethodEntry methods[] = {
      {"addActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1, {}, {}, 0, 0, 0},
      {"removeActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1, {}, {}, 0, 0, 0},
  };
  return BuildInterface("actionSource", methods, CountOf(methods));
}

}  // namespace

ObjectDefinition* ActionSourceInterface() {
  static ObjectDefinition* definition = BuildActionSourceInterface();
  return definition;
}

ObjectDefinition* ActionNotificationReceiverInterface() {
  static ObjectDefinition* definition =
      BuildInterface("actionNotificationReceiver", kReceiverMethods, CountOf(kReceiverMethods));
  return definition;
}

// The table is a local static because its entry needs a definition that exists only after a call.
// The receiver interface must not use this table in turn, or its initialisation would re-enter
// itself.
const ClassParameterEntry* ActionReceiverParameters() {
  static const ClassParameterEntry parameters[] = {
      {"receiver", ActionNotificationReceiverInterface(), 0, 0, 0, 0, {}},
  };
  return parameters;
}

void NotifyActionReceivers(ObjectListNode* list) {
  NotifyInterfaceReceivers(list, ActionNotificationReceiverInterface(), "PerformAction");
}

}  // namespace kq
