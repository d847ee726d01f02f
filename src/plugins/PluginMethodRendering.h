// The declarations of a run-time class's methods and properties in the syntax
// plug-ins write, rendered from their signature codes, so that a plug-in can
// read what a class offers and the host can compare it with a plug-in's
// declaration or type name.
#pragma once

#include <string>

#include "kernel/objects/RuntimeClass.h"

namespace kq {

// Such as "Function Area(param0 As Int32, ByRef param1 As Double) As Double".
// False for a method without a name or a function, or whose signature holds
// a code that names no type.
bool PluginRenderMethod(const RuntimeMethodEntry& method, std::string* declaration);

// Such as "Width As Int32" or "Cells(,) As String"; false when the signature
// names no type.
bool PluginRenderProperty(const RuntimePropertyEntry& property, std::string* declaration);

}  // namespace kq
