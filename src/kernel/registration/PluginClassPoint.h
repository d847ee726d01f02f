// The classes that plug-ins registered, where a class lookup by name falls
// back to when no intrinsic or compiled class has the name.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct PluginClassOperations {
  // The definition of that name, or nil.
  ObjectDefinition* (*lookup)(TULOstring name);
};

extern RegistrationPoint<PluginClassOperations> gPluginClasses;

}  // namespace kq
