#include "kernel/objects/ObjectIsaChecked.h"

#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"

namespace kq {

bool ObjectIsaChecked(RuntimeObjectHeader* object, const ObjectDefinition* definition, bool report) {
  // A nil definition is the caller's mistake alone: the lookup would report it once more.
  if (RuntimeClass* c = definition ? ObjectDefinitionToRuntimeClass(definition) : nullptr) {
    return RuntimeObjectIsa(object, c);
  }
  if (report) {
    std::string message =
        "Someone called ObjectIsa, passing in an ObjectDefinition that we could not lookup.  The object we're "
        "looking for is: ";
    message += definition ? StringCStringConst(&definition->className) : "unknown";
    ReportFailure("Common/commonruntime", 1641, "0", message.c_str());
  }
  return false;
}

}  // namespace kq
