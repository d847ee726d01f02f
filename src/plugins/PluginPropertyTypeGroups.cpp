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

}  // namespace kq
