// Declarations as the language writes them, for the method and property
// descriptions that plug-ins and the debugger show. Each result is a new
// string that the caller releases.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// The name of the declared type, or storedText when there is no type record.
TULOstring TypeRecordToText(const void* type, TULOstring storedText);

// The parameter list: "Extends " before the first and "Assigns " before the
// last parameter by the method's kind, then each parameter with its modifiers,
// type and default value.
TULOstring DeclarationText(const ObjectMethod* method);

// "Private " or "Protected " by the access bits, then the stored declaration
// or name + " As " + type.
TULOstring InstanceVariableDeclaration(const InstanceVariable* ivar);

// No parameters, or every parameter has a default value.
bool MethodCallableWithoutArguments(const ObjectMethod* method);

}  // namespace kq
