/*
 * Defines the point with a default table whose two functions do nothing.
 */
#include "kernel/registration/CommunicationPoint.h"

namespace kq {
namespace {

const CommunicationOperations kNoCommunication = {[] {}, [](bool) {}};

}  // namespace

RegistrationPoint<CommunicationOperations> gCommunication(&kNoCommunication);

}  // namespace kq
