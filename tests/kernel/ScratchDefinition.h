// A class definition made for one test and freed at its end.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq::test {

struct ScratchDefinition {
  ObjectDefinition d;

  explicit ScratchDefinition(const char* name, ObjectDefinition* super = nullptr) {
    ObjectDefinitionConstructor(&d);
    d.className = StringFromLiteral(name);
    d.super = super;
  }
  ~ScratchDefinition() { ObjectDefinitionDestructor(&d); }
  ScratchDefinition(const ScratchDefinition&) = delete;
  ScratchDefinition& operator=(const ScratchDefinition&) = delete;

  // Appends a method whose entry names the function and its export name.
  ObjectMethod* AddMethod(const char* name, void (*function)(), const char* exportName = nullptr) {
    auto* method = new ObjectMethod{};
    method->name = StringFromLiteral(name);
    method->entry.name = name;
    method->entry.function = {reinterpret_cast<void*>(function), exportName, {}};
    ObjectMethod** tail = &d.methods;
    while (*tail) tail = &(*tail)->next;
    *tail = method;
    return method;
  }
};

}  // namespace kq::test
