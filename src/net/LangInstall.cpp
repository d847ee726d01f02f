#include "net/LangInstall.h"

#include "kernel/loader/CodeAddress.h"
#include "lang/StandardStreams.h"
#include "lang/SystemModuleMembers.h"
#include "net/SerialPortClass.h"
#include "net/SocketClasses.h"
#include "net/SystemModuleNetwork.h"

namespace kq {
namespace {

#define KQ_CODE(function) {#function, CodeAddress(&function)}

const SystemModuleCode kNetworkCode[] = {
    KQ_CODE(getSerialPortCount),        KQ_CODE(getSerialPort),      KQ_CODE(getSerialPortByPath),
    KQ_CODE(SystemGetNetworkInterfaceCount), KQ_CODE(GetNetworkInterfaceObject), KQ_CODE(SystemGetNetwork),
};

#undef KQ_CODE

const SystemModuleClass kNetworkClasses[] = {
    {"SerialPort", &SerialPortClassDefinition},
    {"GetNetworkInterface", &NetworkInterfaceClassDefinition},
    {"Network", &NetworkClassDefinition},
};

}  // namespace

void InstallNetworkIntoLang() {
  SystemModuleInstallCode(kNetworkCode, sizeof kNetworkCode / sizeof kNetworkCode[0]);
  SystemModuleInstallClasses(kNetworkClasses, sizeof kNetworkClasses / sizeof kNetworkClasses[0]);
  StandardInputSetSocketClass(&TCPSocketClassDefinition);
}

}  // namespace kq
