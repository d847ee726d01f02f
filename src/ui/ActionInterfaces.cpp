#include "ui/ActionInterfaces.h"

#include "kernel/ClassDefBuilder.h"
#include "kernel/ClassDefTables.h"
#include "kernel/MemberLookup.h"
#include "kernel/SimpleVector.h"

namespace kq {
namespace {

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

void PerformAction(RuntimeObjectHeader* receiver) {
  static const TULOstring name = StringFromLiteral("PerformAction");
  auto method = reinterpret_cast<void (*)(RuntimeObjectHeader*)>(
      ObjectFindInterfaceMethod(receiver, ActionNotificationReceiverInterface(), name));
  if (method) method(receiver);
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

const ClassParameterEntry* ActionReceiverParameters() {
  static const ClassParameterEntry parameters[] = {
      {"receiver", ActionNotificationReceiverInterface(), 0, 0, 0, 0, {}},
  };
  return parameters;
}

void NotifyActionReceivers(ObjectListNode* list) {
  // A receiver may add or remove receivers, itself too, while it runs, which
  // frees nodes of the list: the calls go over a copy that holds each receiver.
  SimpleVector<RuntimeObjectHeader*> receivers;
  for (ObjectListNode* node = list; node && receivers.Append(node->object); node = node->next) {
    RuntimeLockObject(node->object);
  }
  for (uint32_t i = 0; i < receivers.Count(); ++i) PerformAction(receivers[i]);
  for (uint32_t i = 0; i < receivers.Count(); ++i) RuntimeUnlockObject(receivers[i]);
}

}  // namespace kq
