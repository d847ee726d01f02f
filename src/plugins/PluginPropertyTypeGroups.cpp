/*
 * Matches type names against fixed lists without regard to case and packs the result into one
 * word, so that callers can test a group with a single AND.
 */
#include "plugins/PluginPropertyTypeGroups.h"

#include "kernel/application/Utility.h"

namespace kq {

bool NameIn(const char* name, TypeNames names) {
  if (!name) return false;
  for (const char* candidate : names) {
    if (CStringCompareNoCase(candidate, name) == 0) return true;
  }
  return false;
}

uint32_t TypeGroupsOf(TULOstring typeName) {
  const struct {
    TypeNames names;
    TypeGroup group;
  } groups[] = {{kNumericTypes, kGroupNumeric},
                {kByteSetterTypes, kGroupByteSetter},
                {kNumericReadTypes, kGroupNumericRead},
                {kByteGetterTypes, kGroupByteGetter},
                {kNotObjectSetterTypes, kGroupNotObjectSetter},
                {kNotObjectGetterTypes, kGroupNotObjectGetter}};
  // The lists overlap, so bits add up: "Boolean" gives 2 + 8 + 16 + 32 = 58, and a class name
  // gives 0.
  uint32_t bits = 0;
  for (const auto& entry : groups) {
    if (TypeNameIn(typeName, entry.names)) bits |= entry.group;
  }
  return bits;
}

}  // namespace kq
