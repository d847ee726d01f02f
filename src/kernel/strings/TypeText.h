// Declared types as text: the type's name as the language writes it and the
// compact signature code of run-time property entries and method signatures.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// Type records of kind 0 and 1; a class's type record is its ObjectDefinition.
struct IntrinsicTypeRecord {
  uint32_t kind;  // kTypeIntrinsic
  const char* name;
};

struct ArrayTypeRecord {
  uint32_t kind;  // kTypeArray
  const void* elementType;
  int32_t dimensions;
};

// Each returns a new string; nil (empty) for what has no text.
TULOstring TypeName(const void* type);
TULOstring TypeSignature(const void* type);

}  // namespace kq
