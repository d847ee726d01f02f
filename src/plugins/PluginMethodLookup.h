// How a plug-in finds a method of a run-time object or a global function of
// the language by a declaration in the language's own syntax, and reads the
// methods a class offers as such declarations.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "plugins/PluginDeclaration.h"

namespace kq {

// Parses the declaration into parsed, and describes it in descriptor, whose
// name and parameters stay parsed's; false when it does not parse.
bool PluginFindMethod(const char* declaration, ParsedDeclaration* parsed, ClassMethodEntry* descriptor);

// The candidate is the requested member: the same name (any case), the same
// parameter types and ByRef marks, and the same result type, or a result class
// that is the requested one or derives from it. Arrays compare by element type
// and dimensions; Integer and Int32 are one type.
bool PluginMemberMatches(const ClassMethodEntry& requested, const ClassMethodEntry& candidate);

// Exported. The function of the object's class's method (its super class's
// for "Super."), or of the language's global function, that the declaration
// describes; nil when none does or the declaration does not parse. A plug-in
// class's own methods count, nearest class first.
void* TULOLoadObjectMethod(RuntimeObjectHeader* object, const char* declaration);
void* TULOLoadGlobalMethod(void* ignored, const char* declaration);

// Exported. A nil class is the failed check "classDef"; an index outside the
// class's methods is "item".
int32_t TULOCountClassMethods(RuntimeClass* c);
// The index-th method's function and its declaration (a new string), as
// PluginRenderMethod gives it.
bool TULOGetClassMethod(RuntimeClass* c, int32_t index, void** function, TULOstring* declaration);

}  // namespace kq
