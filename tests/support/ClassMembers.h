// A class definition's method or property of the given name, or nil.
#pragma once

#include <string>

#include "kernel/objects/ClassDefinition.h"
#include "support/OwnedString.h"

namespace kq::test {

inline const ObjectMethod* MethodNamed(const ObjectDefinition* definition, const std::string& name) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    if (BytesOf(method->name) == name) return method;
  }
  return nullptr;
}

inline const InstanceVariable* PropertyNamed(const ObjectDefinition* definition, const std::string& name) {
  for (const InstanceVariable* ivar = definition->ivars; ivar; ivar = ivar->next) {
    if (BytesOf(ivar->name) == name) return ivar;
  }
  return nullptr;
}

}  // namespace kq::test
