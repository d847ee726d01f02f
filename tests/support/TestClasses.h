// Compiled-style classes for tests: methods found by name after the super
// class's, and the interfaces that the class declares.
#pragma once

#include <utility>
#include <vector>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeClass.h"

namespace kq::test {

using Methods = std::vector<std::pair<const char*, void*>>;

inline RuntimeClass* NewClass(RuntimeClass* super, const char* name, uint32_t size, const Methods& methods,
                              const std::vector<ObjectDefinition*>& interfaces) {
  // Also the first row for the class's own methods: with 5 inherited and 2 given, the table has 7
  // rows and the new ones take 5 and 6.
  const uint32_t inherited = super ? super->methods.count : 0;
  // Events and properties get just the super class's counts, or 0 without one.
  RuntimeClass* c = RuntimeNewClass(super, inherited + static_cast<uint32_t>(methods.size()),
                                    static_cast<uint32_t>(interfaces.size()), super ? super->events.count : 0, 0,
                                    super ? super->properties.count : 0, 0);
  c->name = StringFromLiteral(name);
  c->instanceSize = size;
  // Rows below inherited are not written here, and a method that repeats an inherited name takes a
  // new row instead of replacing the old one.
  for (size_t i = 0; i < methods.size(); ++i) {
    c->methods.items[inherited + i].name = StringFromLiteral(methods[i].first);
    c->methods.items[inherited + i].function = methods[i].second;
  }
  for (size_t i = 0; i < interfaces.size(); ++i) {
    RuntimeClassInterfaces(c)[i] = {ObjectDefinitionConvert(interfaces[i]), 0, nullptr};
  }
  return c;
}

}  // namespace kq::test
