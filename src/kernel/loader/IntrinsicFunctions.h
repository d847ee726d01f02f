// The global functions of the language (those called without an object), one
// record each in the method-entry layout. Registration enters each function
// into the export table; the records stay in order for the plug-in host and the
// debugger, which describe global functions from them.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// Registers the records once per process; the queries below call it first.
void IntrinsicFunctionsInit();

// Appends the record and enters its function records that carry an export name.
void IntrinsicFunctionRegister(const ClassMethodEntry* record);

int32_t IntrinsicFunctionCount();
// Nil for an index outside the registry.
const ClassMethodEntry* IntrinsicFunctionAt(int32_t index);
// The first registered record of that name, ignoring case (overloads share a name), or nil.
const ClassMethodEntry* IntrinsicFunctionByName(TULOstring name);

// Empties the registry at process exit.
void IntrinsicFunctionsShutdown();

}  // namespace kq
