// The interfaces of data binding that controls implement and binders call,
// found and called by name at run time.
#pragma once

#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"

namespace kq {

ObjectDefinition* StringProviderInterface();
ObjectDefinition* StringInterfaceInterface();
ObjectDefinition* BooleanProviderInterface();
ObjectDefinition* DataAvailableProviderInterface();
ObjectDefinition* DataNotificationReceiverInterface();
ObjectDefinition* DataNotifierInterface();
ObjectDefinition* ListSelectionNotificationReceiverInterface();
ObjectDefinition* ListSelectionNotifierInterface();
ObjectDefinition* BindingInterface();
ObjectDefinition* BindingPartInterface();
ObjectDefinition* ListDataNotificationReceiverInterface();
ObjectDefinition* ListDataNotifierInterface();
ObjectDefinition* TupleInterface();
ObjectDefinition* ListDataProviderInterface();
ObjectDefinition* ListInterface();

// The two parameters of bind: "source" and "dest", both objects.
const ClassParameterEntry* BindParameters();

// Registers every interface above and the action interfaces with the
// intrinsic classes.
void RegisterDataBindingInterfaces();

// The function of the method of that name when the object's class implements
// the interface; nil otherwise.
void* DataBindingMethod(RuntimeObjectHeader* object, ObjectDefinition* interfaceDefinition, const char* name);

// Each calls its method on every receiver that implements it, newest first:
// DataChanged of dataNotificationReceiver, listDataReload of
// listDataNotificationReceiver.
// Calls the interface's method on every receiver of the list that has it, newest first.
void NotifyInterfaceReceivers(ObjectListNode* list, ObjectDefinition* receiverInterface, const char* methodName);
// The same for receivers kept in an array, in the array's order.
void NotifyInterfaceReceivers(const SimpleVector<RuntimeObjectHeader*>& list, ObjectDefinition* receiverInterface,
                              const char* methodName);
void NotifyDataReceivers(ObjectListNode* list);
void NotifyListDataReceivers(ObjectListNode* list);

}  // namespace kq
