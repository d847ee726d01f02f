// The classes that plug-ins registered, where a class lookup by name falls
// back to when no intrinsic or compiled class has the name; and what the
// plug-in host remembers of run-time classes, which it must forget when one
// is destroyed.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/registration/RegistrationPoint.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct RuntimeClass;

struct PluginClassOperations {
  // The definition of that name, or nil.
  ObjectDefinition* (*lookup)(TULOstring name);
  // The class is being destroyed.
  void (*forget)(const RuntimeClass* c);
};

extern RegistrationPoint<PluginClassOperations> gPluginClasses;

}  // namespace kq
