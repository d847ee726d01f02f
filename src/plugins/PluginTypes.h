// The type records that plug-in declarations and property entries name.
#pragma once

#include <cstdint>

#include "kernel/strings/TypeText.h"

namespace kq {

// A property entry's type: Color, Integer, Boolean, Single, Double, String or
// a class; nil when the name names none of them.
const void* PluginPropertyType(const char* typeName);

// The type a declaration names with a type keyword or an identifier (an
// intrinsic type by name, else a class); nil for anything else.
const void* PluginDeclaredType(int32_t token, const char* text);

// The one-dimensional array of the element type; one record per element type.
const ArrayTypeRecord* PluginArrayType(const void* elementType);

}  // namespace kq
