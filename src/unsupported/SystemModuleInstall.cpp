/*
 * Lists the functions and classes behind QuickTime's install status and the key chains, and hands
 * both tables to the System module in one call.
 */
#include "unsupported/SystemModuleInstall.h"

#include "lang/SystemModuleMembers.h"
#include "unsupported/KeyChain.h"
#include "unsupported/QuickTimeInstallStatus.h"

namespace kq {
namespace {

const SystemModuleCode kInertCode[] = {
    KQ_SYSTEM_MODULE_CODE(systemGetQTInstallStatus),
    KQ_SYSTEM_MODULE_CODE(systemGetDefaultKeyChain),
    KQ_SYSTEM_MODULE_CODE(systemSetDefaultKeyChain),
    KQ_SYSTEM_MODULE_CODE(systemGetKeyChainCount),
};

// Holds definition functions, not definitions, so the table needs no class built beforehand.
const SystemModuleClass kInertClasses[] = {
    {"Quicktime", &QuicktimeInstallStatusClassDefinition},
    {"KeyChain", &KeyChainClassDefinition},
};

}  // namespace

void InstallInertMembersIntoSystemModule() {
  SystemModuleInstall(kInertCode, kInertClasses);
}

}  // namespace kq
