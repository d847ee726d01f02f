/*
 * Registers tables of functions and classes with the System module, then sets the socket class for
 * standard input. The tables are constants, so installing them needs no other set-up here.
 */
#include "net/LangInstall.h"

#include "lang/StandardStreams.h"
#include "lang/SystemModuleMembers.h"
#include "net/SerialPortClass.h"
#include "net/SocketClasses.h"
#include "net/SystemModuleNetwork.h"

namespace kq {
namespace {

const SystemModuleCode kNetworkCode[] = {
    KQ_SYSTEM_MODULE_CODE(getSerialPortCount),
    KQ_SYSTEM_MODULE_CODE(getSerialPort),
    KQ_SYSTEM_MODULE_CODE(getSerialPortByPath),
    KQ_SYSTEM_MODULE_CODE(SystemGetNetworkInterfaceCount),
    KQ_SYSTEM_MODULE_CODE(GetNetworkInterfaceObject),
    KQ_SYSTEM_MODULE_CODE(SystemGetNetwork),
};

// Holds the addresses of the definition functions, not their results, so listing a class here does
// not build it.
const SystemModuleClass kNetworkClasses[] = {
    {"SerialPort", &SerialPortClassDefinition},
    {"GetNetworkInterface", &NetworkInterfaceClassDefinition},
    {"Network", &NetworkClassDefinition},
};

}  // namespace

void InstallNetworkIntoLang() {
  SystemModuleInstall(kNetworkCode, kNetworkClasses);
  StandardInputSetSocketClass(&TCPSocketClassDefinition);
}

}  // namespace kq
