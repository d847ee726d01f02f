// The action side of data binding: a source (a push button, a timer) tells
// the receivers bound to it that its action happened.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"

namespace kq {

// "actionSource": addActionNotificationReceiver and removeActionNotificationReceiver.
ObjectDefinition* ActionSourceInterface();
// "actionNotificationReceiver": PerformAction.
ObjectDefinition* ActionNotificationReceiverInterface();

// The one parameter, "receiver" of the receiver interface, of the methods that
// add and remove a receiver.
const ClassParameterEntry* ActionReceiverParameters();

// Calls PerformAction on every receiver that implements it, newest first.
void NotifyActionReceivers(ObjectListNode* list);

}  // namespace kq
