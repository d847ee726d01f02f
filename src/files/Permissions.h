// The Permissions class: POSIX permission bits as Boolean properties.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct PermissionsObject {
  RuntimeObjectHeader header;
  uint32_t mode;
};
static_assert(sizeof(PermissionsObject) == 28 && offsetof(PermissionsObject, mode) == 24, "Permissions object");

ObjectDefinition* PermissionsClassDefinition();

// Exported. The accessors take the property's bit mask as their parameter.
void PermissionsInitializer(PermissionsObject* permissions);
void PermissionsCtor(PermissionsObject* permissions, int32_t mode);
bool PermissionsGetter(PermissionsObject* permissions, int32_t mask);
void PermissionsSetter(PermissionsObject* permissions, int32_t mask, bool set);

}  // namespace kq
