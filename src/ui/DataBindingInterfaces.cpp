/*
 * Builds the definitions of the data binding interfaces, registers them by name, and calls their
 * methods on objects whose class is known only at run time. A getter builds its definition on
 * first use and then answers the same pointer, which matters because method lookup compares
 * interface classes by identity. A notification copies and holds its receivers, asks
 * DataBindingMethod for the function of each one, calls it, and drops the references at the end.
 * DataBindingMethod tries the lookup by name first and falls back to the interface method tables
 * of the class.
 */
#include "ui/DataBindingInterfaces.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/containers/SimpleVector.h"
#include "ui/ActionInterfaces.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

// A null returnType describes a method that returns nothing. The entry keeps the parameters
// pointer as given, and parameterCount has to match the entries behind it.
ClassMethodEntry Method(const char* name, const void* returnType = nullptr,
                        const ClassParameterEntry* parameters = nullptr, uint32_t parameterCount = 0) {
  return {name, returnType, parameters, parameterCount, {}, {}, 0, 0, 0};
}

ObjectDefinition* BuildInterface(const char* name, const ClassMethodEntry* methods, int32_t count) {
  ObjectDefinition* definition = NewBuiltDefinition(name, nullptr, 0);
  definition->isInterface = 1;
  ClassDefMethodsFromTable(definition, methods, count);
  return definition;
}

// Takes the count from the braced list, so adding a method to a definition below needs no number
// changed.
template <size_t N>
ObjectDefinition* BuildInterface(const char* name, const ClassMethodEntry (&methods)[N]) {
  return BuildInterface(name, methods, static_cast<int32_t>(N));
}

// One parameter, named and typed; the entry lives as long as the process.
const ClassParameterEntry* Parameter(const char* name, const void* type) {
  // Each call allocates a new entry, so the callers sit inside initialisers of static locals,
  // which run once.
  return new ClassParameterEntry{name, type, 0, 0, 0, 0, {}};
}

// The add and remove methods of a notifier of the receiver interface.
ObjectDefinition* BuildNotifier(const char* name, const char* addName, const char* removeName,
                                ObjectDefinition* receiver) {
  // The add and remove methods take the same single argument, so both can point at one entry.
  const ClassParameterEntry* parameter = Parameter("receiver", receiver);
  const ClassMethodEntry methods[] = {Method(addName, nullptr, parameter, 1),
                                      Method(removeName, nullptr, parameter, 1)};
  return BuildInterface(name, methods);
}

// Classes of the run-time (binders, controls) keep their methods only in the
// method tables of the interfaces they implement, where the name lookup of
// compiled classes does not reach.
void* InterfaceTableMethod(RuntimeObjectHeader* object, ObjectDefinition* interfaceDefinition, TULOstring name) {
  // The slot is the method's position in the definition's list, so a class must fill its method
  // table in that same order. If setBoolean stands second in the list, the walk passes one method
  // and slot is 1, which picks methodTable[1].
  uint32_t slot = 0;
  const ObjectMethod* method = interfaceDefinition->methods;
  for (; method && StringCompareNoCase(method->name, name) != 0; method = method->next) ++slot;
  if (!method) return nullptr;
  RuntimeClass* interfaceClass = ObjectDefinitionToRuntimeClass(interfaceDefinition);
  RuntimeClass* c = object->classPtr;
  const RuntimeInterfaceEntry* entries = RuntimeClassInterfaces(c);
  for (uint32_t i = 0; i < c->interfaceCount; ++i) {
    // The slot is tested against methodCount because an entry's table may be shorter than the
    // definition's list. An entry that fails either test is passed over and the search goes on.
    if (entries[i].interfaceClass == interfaceClass && slot < entries[i].methodCount) {
      return entries[i].methodTable[slot];
    }
  }
  return nullptr;
}

}  // namespace

// The static local is initialised on the first call, even when several threads arrive together,
// and later calls answer the same definition. The getters below follow this pattern, which also
// lets one of them use another without regard to the order of start-up.
ObjectDefinition* StringProviderInterface() {
  static ObjectDefinition* const definition =
      BuildInterface("StringProvider", {Method("getString", &kStringType)});
  return definition;
}

ObjectDefinition* StringInterfaceInterface() {
  static ObjectDefinition* const definition =
      BuildInterface("StringInterface", {Method("setString", nullptr, Parameter("Str", &kStringType), 1)});
  return definition;
}

ObjectDefinition* BooleanProviderInterface() {
  static ObjectDefinition* const definition = BuildInterface(
      "BooleanProvider",
      {Method("getBoolean", &kBooleanType), Method("setBoolean", nullptr, Parameter("value", &kBooleanType), 1)});
  return definition;
}

ObjectDefinition* DataAvailableProviderInterface() {
  static ObjectDefinition* const definition =
      BuildInterface("DataAvailableProvider", {Method("dataAvailable", &kBooleanType)});
  return definition;
}

ObjectDefinition* DataNotificationReceiverInterface() {
  static ObjectDefinition* const definition = BuildInterface("dataNotificationReceiver", {Method("dataChanged")});
  return definition;
}

// The receiver's definition is an argument here, so it is built before the notifier whose
// parameter type it becomes.
ObjectDefinition* DataNotifierInterface() {
  static ObjectDefinition* const definition =
      BuildNotifier("dataNotifier", "addDataNotificationReceiver", "removeDataNotificationReceiver",
                    DataNotificationReceiverInterface());
  return definition;
}

ObjectDefinition* ListSelectionNotificationReceiverInterface() {
  static ObjectDefinition* const definition = BuildInterface(
      "listSelectionNotificationReceiver", {Method("selectionChanging"), Method("selectionChanged")});
  return definition;
}

ObjectDefinition* ListSelectionNotifierInterface() {
  static ObjectDefinition* const definition =
      BuildNotifier("listSelectionNotifier", "addListSelectionNotificationReceiver",
                    "removeListSelectionNotificationReceiver", ListSelectionNotificationReceiverInterface());
  return definition;
}

// A local static array, so that ObjectClassDefinition is first asked when the parameters are
// needed, not while the program's globals are being set up.
const ClassParameterEntry* BindParameters() {
  static const ClassParameterEntry parameters[] = {
      {"source", ObjectClassDefinition(), 0, 0, 0, 0, {}},
      {"dest", ObjectClassDefinition(), 0, 0, 0, 0, {}},
  };
  return parameters;
}

ObjectDefinition* BindingInterface() {
  static ObjectDefinition* const definition =
      BuildInterface("bindingInterface", {Method("bind", nullptr, BindParameters(), 2)});
  return definition;
}

ObjectDefinition* BindingPartInterface() {
  static ObjectDefinition* const definition = BuildInterface(
      "bindingPartInterface", {Method("getBoundPart", ObjectClassDefinition(), Parameter("v", &kStringType), 1)});
  return definition;
}

// The insert and remove methods share one row parameter, which must be initialised ahead of the
// definition that points at it. The reload method carries no row.
ObjectDefinition* ListDataNotificationReceiverInterface() {
  static const ClassParameterEntry* const row = Parameter("v", &kIntegerType);
  static ObjectDefinition* const definition = BuildInterface(
      "listDataNotificationReceiver",
      {Method("listDataInsertedRow", nullptr, row, 1), Method("listDataRemovedRow", nullptr, row, 1),
       Method("listDataReload")});
  return definition;
}

ObjectDefinition* ListDataNotifierInterface() {
  static ObjectDefinition* const definition =
      BuildNotifier("listDataNotifier", "addListDataNotificationReceiver", "removeListDataNotificationReceiver",
                    ListDataNotificationReceiverInterface());
  return definition;
}

ObjectDefinition* TupleInterface() {
  static ObjectDefinition* const definition = BuildInterface(
      "tupleInterface",
      {Method("FieldCount", &kIntegerType), Method("getIndString", &kStringType, Parameter("v", &kIntegerType), 1)});
  return definition;
}

// GetRow answers a tuple, so building this interface also builds TupleInterface. ListInterface in
// turn builds this one, and the chain must stay free of cycles: a static local that needs itself
// during its own initialisation is undefined behaviour.
ObjectDefinition* ListDataProviderInterface() {
  static ObjectDefinition* const definition = BuildInterface(
      "listDataProvider",
      {Method("GetCount", &kIntegerType), Method("GetRow", TupleInterface(), Parameter("v", &kIntegerType), 1)});
  return definition;
}

ObjectDefinition* ListInterface() {
  static ObjectDefinition* const definition =
      BuildInterface("ListInterface", {Method("BindList", nullptr, Parameter("data", ListDataProviderInterface()), 1)});
  return definition;
}

void RegisterDataBindingInterfaces() {
  // The table pairs names with maker functions instead of finished definitions, so filling it
  // builds none of them. A name here has to agree with the one its maker passes to BuildInterface.
  static const NamedDefinitionMaker interfaces[] = {
      {"StringProvider", &StringProviderInterface},
      {"StringInterface", &StringInterfaceInterface},
      {"BooleanProvider", &BooleanProviderInterface},
      {"actionNotificationReceiver", &ActionNotificationReceiverInterface},
      {"actionSource", &ActionSourceInterface},
      {"DataAvailableProvider", &DataAvailableProviderInterface},
      {"dataNotificationReceiver", &DataNotificationReceiverInterface},
      {"dataNotifier", &DataNotifierInterface},
      {"listSelectionNotificationReceiver", &ListSelectionNotificationReceiverInterface},
      {"listSelectionNotifier", &ListSelectionNotifierInterface},
      {"bindingInterface", &BindingInterface},
      {"bindingPartInterface", &BindingPartInterface},
      {"listDataNotificationReceiver", &ListDataNotificationReceiverInterface},
      {"listDataNotifier", &ListDataNotifierInterface},
      {"tupleInterface", &TupleInterface},
      {"listDataProvider", &ListDataProviderInterface},
      {"ListInterface", &ListInterface},
  };
  RegisterIntrinsicClasses(interfaces);
}

void* DataBindingMethod(RuntimeObjectHeader* object, ObjectDefinition* interfaceDefinition, const char* name) {
  TULOstring methodName = StringFromLiteral(name);
  void* method = ObjectFindInterfaceMethod(object, interfaceDefinition, methodName);
  // The method tables are searched only after the object is known to implement the interface. The
  // name string serves both lookups and is released once they are done.
  if (!method && ObjectIsAClassNamed(object, interfaceDefinition)) {
    method = InterfaceTableMethod(object, interfaceDefinition, methodName);
  }
  StringRelease(methodName);
  return method;
}

namespace {

// Calls the method of each receiver, which the copy holds, then lets them go.
void NotifyHeldReceivers(SimpleVector<RuntimeObjectHeader*>& receivers, ObjectDefinition* receiverInterface,
                         const char* methodName) {
  // The references are dropped in a second loop, so a receiver that an earlier call removed from
  // its list stays alive until its own turn has passed. A receiver without the method is skipped
  // but still unlocked.
  for (uint32_t i = 0; i < receivers.Count(); ++i) {
    RuntimeObjectHeader* receiver = receivers[i];
    auto method = reinterpret_cast<void (*)(RuntimeObjectHeader*)>(
        DataBindingMethod(receiver, receiverInterface, methodName));
    // The call passes the receiver and nothing else, so methodName must be a method without
    // parameters, such as selectionChanged. listDataInsertedRow, which expects a row, cannot be
    // sent this way.
    if (method) method(receiver);
  }
  for (uint32_t i = 0; i < receivers.Count(); ++i) RuntimeUnlockObject(receivers[i]);
}

}  // namespace

// A receiver may add or remove receivers, itself too, while it runs, which
// frees nodes of the list: the calls go over a copy that holds each receiver.
void NotifyInterfaceReceivers(ObjectListNode* list, ObjectDefinition* receiverInterface, const char* methodName) {
  SimpleVector<RuntimeObjectHeader*> receivers;
  // Append comes before the lock: if it fails, the loop ends with that object neither copied nor
  // locked, and the unlocks still match the locks. The receivers already copied are notified.
  for (ObjectListNode* node = list; node && receivers.Append(node->object); node = node->next) {
    RuntimeLockObject(node->object);
  }
  NotifyHeldReceivers(receivers, receiverInterface, methodName);
}

void NotifyInterfaceReceivers(const SimpleVector<RuntimeObjectHeader*>& list, ObjectDefinition* receiverInterface,
                              const char* methodName) {
  SimpleVector<RuntimeObjectHeader*> receivers;
  // Indexes run upward, so the copy keeps the array's order. A failed Append ends the loop before
  // the lock, as above.
  for (uint32_t i = 0; i < list.Count() && receivers.Append(list[i]); ++i) RuntimeLockObject(list[i]);
  NotifyHeldReceivers(receivers, receiverInterface, methodName);
}

// The definition spells the method dataChanged; the table lookup ignores letter case, so this
// spelling finds it there.
void NotifyDataReceivers(ObjectListNode* list) {
  NotifyInterfaceReceivers(list, DataNotificationReceiverInterface(), "DataChanged");
}

// Tells receivers to reload the whole list, for changes not described row by row.
void NotifyListDataReceivers(ObjectListNode* list) {
  NotifyInterfaceReceivers(list, ListDataNotificationReceiverInterface(), "listDataReload");
}

}  // namespace kq
