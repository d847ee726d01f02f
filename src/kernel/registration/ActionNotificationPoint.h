// The receivers of a timer's Action: data binding keeps them in object lists
// and knows how to tell each one.
#pragma once

#include "kernel/objects/ObjectList.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct ActionNotificationOperations {
  void (*notifyActionReceivers)(ObjectListNode* list);
};

extern RegistrationPoint<ActionNotificationOperations> gActionNotification;

}  // namespace kq
