#include "unsupported/SystemModuleInstall.h"

#include "kernel/loader/CodeAddress.h"
#include "lang/SystemModuleMembers.h"
#include "unsupported/KeyChain.h"
#include "unsupported/QuickTimeInstallStatus.h"

namespace kq {
namespace {

#define KQ_CODE(function) {#function, CodeAddress(&function)}

const SystemModuleCode kInertCode[] = {
    KQ_CODE(systemGetQTInstallStatus),
    KQ_CODE(systemGetDefaultKeyChain),
    KQ_CODE(systemSetDefaultKeyChain),
    KQ_CODE(systemGetKeyChainCount),
};

#undef KQ_CODE

const SystemModuleClass kInertClasses[] = {
    {"Quicktime", &QuicktimeInstallStatusClassDefinition},
    {"KeyChain", &KeyChainClassDefinition},
};

}  // namespace

void InstallInertMembersIntoSystemModule() {
  SystemModuleInstallCode(kInertCode, sizeof kInertCode / sizeof kInertCode[0]);
  SystemModuleInstallClasses(kInertClasses, sizeof kInertClasses / sizeof kInertClasses[0]);
}

}  // namespace kq
