// The hidden classes that box scalar values for variants. They are not
// registered: each is built the first time a value is boxed or a VarType asked.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

enum BoxedKind : int32_t {
  kBoxedInt32,
  kBoxedUInt32,
  kBoxedInt64,
  kBoxedUInt64,
  kBoxedSingle,
  kBoxedDouble,
  kBoxedCurrency,
  kBoxedString,
  kBoxedBoolean,
  kBoxedColor,
  kBoxedCString,
  kBoxedWString,
  kBoxedPString,
  kBoxedCFStringRef,
  kBoxedWindowPtr,
  kBoxedOSType,
  kBoxedPtr,
  kBoxedStructure,
  kBoxedKindCount,
};

// Built on the first call for each kind; nil for a kind outside the enumeration.
ObjectDefinition* BoxedClassDefinition(BoxedKind kind);

}  // namespace kq
