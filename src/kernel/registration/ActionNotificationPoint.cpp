/*
 * Defines the point with a default table whose one function leaves the list untouched.
 */
#include "kernel/registration/ActionNotificationPoint.h"

namespace kq {
namespace {

const ActionNotificationOperations kNoActionNotification = {[](ObjectListNode*) {}};

}  // namespace

RegistrationPoint<ActionNotificationOperations> gActionNotification(&kNoActionNotification);

}  // namespace kq
