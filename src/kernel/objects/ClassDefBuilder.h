// Shared steps of the builders of intrinsic class definitions.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "kernel/strings/TypeText.h"

namespace kq {

// The entry count of an item table, as the table builders take it.
template <typename Entry, int32_t N>
constexpr int32_t CountOf(const Entry (&)[N]) {
  return N;
}

// A built class definition with no items yet.
ObjectDefinition* NewBuiltDefinition(const char* name, ObjectDefinition* super, uint32_t objectSize);

ClassDefFunctionRecord FunctionRecordOf(void* function, const char* exportName);

// Builds a definition once. The guard is set before the tables are filled, so
// two classes whose tables name each other find one another's definition
// instead of starting its build again.
ObjectDefinition* BuildDefinitionOnce(ObjectDefinition** guard, const char* name, ObjectDefinition* super,
                                      uint32_t objectSize, void (*fill)(ObjectDefinition*));

// Fills the type word of the named properties of a table: a class-typed
// property learns its type only once that class's definition is built.
void SetPropertyType(ClassPropertyEntry* table, int32_t count, const char* name, const void* type);

template <int32_t N>
void SetPropertyType(ClassPropertyEntry (&table)[N], const char* name, const void* type) {
  SetPropertyType(table, N, name, type);
}

}  // namespace kq
