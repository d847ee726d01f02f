/*
 * Keeps a set of permission bits in one integer and describes the class that exposes them to the
 * run-time. Twelve table entries share one getter and one setter, and each entry carries the mask
 * that tells them which bit is meant. The definition is put together from these tables on the
 * first request and kept from then on.
 */
#include "files/Permissions.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

namespace kq {

void PermissionsInitializer(PermissionsObject* permissions) {
  if (permissions) permissions->mode = 0;
}

// The mode is stored whole, so bits that no property names are kept too.
void PermissionsCtor(PermissionsObject* permissions, int32_t mode) {
  if (permissions) permissions->mode = static_cast<uint32_t>(mode);
}

bool PermissionsGetter(PermissionsObject* permissions, int32_t mask) {
  const uint32_t bits = static_cast<uint32_t>(mask);
  // All bits of the mask must be set. With mode 420 (256 + 128 + 32 + 4), mask 128 gives true and
  // mask 64 false; a nil object gives false.
  return permissions && (permissions->mode & bits) == bits;
}

void PermissionsSetter(PermissionsObject* permissions, int32_t mask, bool set) {
  if (!permissions) return;
  const uint32_t bits = static_cast<uint32_t>(mask);
  // Bits outside the mask keep their value: setting mask 64 in mode 420 gives 484, and clearing it
  // gives 420 again.
  permissions->mode = set ? permissions->mode | bits : permissions->mode & ~bits;
}

namespace {

#define KQ_PERMISSION(name, mask)                                                                                  \
  {                                                                                                                \
    0, name, &kBooleanType, CodeAddress(&PermissionsGetter), "PermissionsGetter", CodeAddress(&PermissionsSetter), \
        "PermissionsSetter", mask, 0                                                                               \
  }

// Each mask is a single power of two, so setting one property leaves the other eleven alone.
const ClassPropertyEntry kPermissionsProperties[] = {
    KQ_PERMISSION("OthersExecute", 1), KQ_PERMISSION("OthersWrite", 2),  KQ_PERMISSION("OthersRead", 4),
    KQ_PERMISSION("GroupExecute", 8),  KQ_PERMISSION("GroupWrite", 16),  KQ_PERMISSION("GroupRead", 32),
    KQ_PERMISSION("OwnerExecute", 64), KQ_PERMISSION("OwnerWrite", 128), KQ_PERMISSION("OwnerRead", 256),
    KQ_PERMISSION("StickyBit", 512),   KQ_PERMISSION("GidBit", 1024),    KQ_PERMISSION("UidBit", 2048),
};

#undef KQ_PERMISSION

const ClassParameterEntry kCtorParameters[] = {
    {"perms", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kPermissionsMethods[] = {
    {"Constructor", nullptr, kCtorParameters, 1, {CodeAddress(&PermissionsCtor), "PermissionsCtor", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildPermissionsClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Permissions", nullptr, sizeof(PermissionsObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&PermissionsInitializer), "PermissionsInitializer");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kPermissionsProperties, CountOf(kPermissionsProperties)));
  ClassDefMethodsFromTable(definition, kPermissionsMethods, CountOf(kPermissionsMethods));
  return definition;
}

}  // namespace

ObjectDefinition* PermissionsClassDefinition() {
  // A static local is built once, even when threads make the first call together.
  static ObjectDefinition* const definition = BuildPermissionsClass();
  return definition;
}

}  // namespace kq
