/*
 * Gives the kernel a table of two functions, the serial tick and the socket poll, through
 * gCommunication.
 */
#include "net/KernelServicesInstall.h"

#include "kernel/registration/CommunicationPoint.h"
#include "net/SerialPorts.h"
#include "net/SocketLayer.h"

namespace kq {
namespace {

const CommunicationOperations kCommunication = {&SerialTickAll, &SocketPollAll};

}  // namespace

void InstallCommunicationIntoKernel() { gCommunication.Install(&kCommunication); }

}  // namespace kq
