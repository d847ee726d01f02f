// Where the floors above lang install their members of the System module.
// The module's table keeps every row (name, order, kind, parameters and the
// export name of its code), so that compiled code finds the class it always
// found; a floor fills in the code and the classes of the rows that are its
// own, once at start-up, before the module's class is built.
#pragma once

#include <cstddef>

#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/ClassDefinition.h"

namespace kq {

struct SystemModuleCode {
  const char* exportName;  // as the row names its getter, setter or method
  void* code;
};

struct SystemModuleClass {
  const char* member;  // a property, or a method whose result it is
  ObjectDefinition* (*definition)();
};

// A row of a SystemModuleCode table: the function under its own name.
#define KQ_SYSTEM_MODULE_CODE(function) {#function, CodeAddress(&function)}

void SystemModuleInstallCode(const SystemModuleCode* codes, size_t count);
void SystemModuleInstallClasses(const SystemModuleClass* classes, size_t count);

template <size_t CodeCount, size_t ClassCount>
void SystemModuleInstall(const SystemModuleCode (&codes)[CodeCount], const SystemModuleClass (&classes)[ClassCount]) {
  SystemModuleInstallCode(codes, CodeCount);
  SystemModuleInstallClasses(classes, ClassCount);
}

}  // namespace kq
