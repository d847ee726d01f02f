/*
 * Until a plug-in host installs its operations, a lookup finds no class and a destroyed class
 * needs no forgetting.
 */
#include "kernel/registration/PluginClassPoint.h"

namespace kq {
namespace {

const PluginClassOperations kNoPluginClasses = {[](TULOstring) -> ObjectDefinition* { return nullptr; },
                                                [](const RuntimeClass*) {}};

}  // namespace

RegistrationPoint<PluginClassOperations> gPluginClasses(&kNoPluginClasses);

}  // namespace kq
