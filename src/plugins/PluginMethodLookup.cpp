/*
 * Resolves a plug-in's textual method declaration to a function pointer. The text is parsed into a
 * ClassMethodEntry, which is then compared with the plug-in definitions and run-time methods along
 * an object's class chain, or with the table of intrinsic functions. Run-time methods store
 * signature codes, so they are rendered as declarations and parsed again, which lets a single
 * comparison serve all the sources. The remaining exports count a class's methods and hand them
 * out by index as text.
 */
#include "plugins/PluginMethodLookup.h"

#include <string>

#include "kernel/application/Utility.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/loader/IntrinsicFunctions.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/TypeText.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginMethodRendering.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

// Reads the leading 32 bits of a type record, so a record passed here must begin with its kind.
// There is no null check; callers rule null out first.
uint32_t KindOf(const void* type) { return *static_cast<const uint32_t*>(type); }

// Integer is the language's name for Int32.
const void* Canonical(const void* type) { return type == &kIntegerType ? &kInt32Type : type; }

// Two null types are equal, which is how one Sub matches another. Arrays are compared by structure
// because equal ones may be separate records: Integer(,) and Int32(,) both have 2 dimensions, and
// their elements become kInt32Type in the recursive call, so they match.
bool SameType(const void* a, const void* b) {
  a = Canonical(a);
  b = Canonical(b);
  if (a == b) return true;
  if (!a || !b || KindOf(a) != kTypeArray || KindOf(b) != kTypeArray) return false;
  const auto* arrayA = static_cast<const ArrayTypeRecord*>(a);
  const auto* arrayB = static_cast<const ArrayTypeRecord*>(b);
  return arrayA->dimensions == arrayB->dimensions && SameType(arrayA->elementType, arrayB->elementType);
}

// The class test runs one way: a request for a base class accepts a candidate returning a derived
// one, but not the reverse. Parameters get no such leeway, as they go through SameType alone.
bool ResultMatches(const void* requested, const void* candidate) {
  if (SameType(requested, candidate)) return true;
  if (!requested || !candidate || KindOf(requested) != kTypeClass || KindOf(candidate) != kTypeClass) return false;
  return ObjectDefinitionIsA(static_cast<const ObjectDefinition*>(candidate),
                             static_cast<const ObjectDefinition*>(requested));
}

// A null name matches nothing, not even another null.
bool NamesEqual(const char* a, const char* b) { return a && b && CStringCompareNoCase(a, b) == 0; }

bool NameIs(TULOstring name, const char* text) { return name && NamesEqual(StringCStringConst(&name), text); }

// Both sides have to come out of the same parser before their type pointers can be compared, hence
// the round trip through text. The parsed result must stay in scope during the match, since the
// candidate points into it.
bool RenderedMethodMatches(const RuntimeMethodEntry& method, const ClassMethodEntry& requested) {
  std::string rendered;
  if (!PluginRenderMethod(method, &rendered)) return false;
  ParsedDeclaration parsed;
  ClassMethodEntry candidate{};
  return PluginFindMethod(rendered.c_str(), &parsed, &candidate) && PluginMemberMatches(requested, candidate);
}

// A plug-in class's run-time class holds only what it inherits: its own
// methods are in its definition.
void* PluginOwnMethod(const RuntimeClass* c, const ClassMethodEntry& requested) {
  // A class without a name or a plug-in definition leaves the pointer null, so the loop is skipped
  // and the caller goes on to the run-time methods.
  const ObjectDefinition* definition = c->name ? PluginClassOrControlLookup(c->name) : nullptr;
  for (const ObjectMethod* method = definition ? definition->methods : nullptr; method; method = method->next) {
    // Entries without a function are passed over, so the search can still reach a later match or a
    // super class.
    if (method->entry.function.toc && PluginMemberMatches(requested, method->entry)) return method->entry.function.toc;
  }
  return nullptr;
}

void* RuntimeMethod(const RuntimeClass* c, const ClassMethodEntry& requested) {
  for (uint32_t i = 0; i < c->methods.count; ++i) {
    const RuntimeMethodEntry& method = c->methods.items[i];
    // Comparing names first spares methods of other names the rendering and parsing.
    if (NameIs(method.name, requested.name) && RenderedMethodMatches(method, requested)) return method.function;
  }
  return nullptr;
}

}  // namespace

// The descriptor borrows the name's characters and the parameter array from parsed, so parsed must
// outlive it and stay unchanged. When parsing fails the descriptor is left untouched.
bool PluginFindMethod(const char* declaration, ParsedDeclaration* parsed, ClassMethodEntry* descriptor) {
  if (!PluginParseMethodDeclaration(declaration, parsed)) return false;
  *descriptor = ClassMethodEntry{};
  descriptor->name = parsed->name.c_str();
  descriptor->returnType = parsed->returnType;
  descriptor->parameters = parsed->parameters;
  descriptor->parameterCount = parsed->parameterCount;
  descriptor->kind = parsed->Kind();
  return true;
}

bool PluginMemberMatches(const ClassMethodEntry& requested, const ClassMethodEntry& candidate) {
  if (!NamesEqual(requested.name, candidate.name) || !ResultMatches(requested.returnType, candidate.returnType) ||
      requested.parameterCount != candidate.parameterCount) {
    return false;
  }
  // The counts are known to be equal here, so one index is valid for both arrays.
  for (uint32_t i = 0; i < requested.parameterCount; ++i) {
    const ClassParameterEntry& a = requested.parameters[i];
    const ClassParameterEntry& b = candidate.parameters[i];
    if (!SameType(a.type, b.type) || a.byRef != b.byRef) return false;
  }
  return true;
}

void* TULOLoadObjectMethod(RuntimeObjectHeader* object, const char* declaration) {
  // The return address has to be taken in the exported function itself; inside a helper it would
  // point back into this code and not at the caller.
  if (!PluginCallIsOwn("TULOLoadObjectMethod", __builtin_return_address(0))) return nullptr;
  ParsedDeclaration parsed;
  ClassMethodEntry requested{};
  if (!object || !PluginFindMethod(declaration, &parsed, &requested)) return nullptr;
  // With "Super." the walk starts one class up, so an override in the object's own class is not
  // found. A missing class or super class gives a null start and the answer is null.
  const RuntimeClass* start = parsed.super ? (object->classPtr ? object->classPtr->super : nullptr) : object->classPtr;
  // Nearest class first: a plug-in class's own methods before what its
  // run-time class holds, then those of its plug-in super classes.
  for (const RuntimeClass* c = start; c; c = c->super) {
    if (void* function = PluginOwnMethod(c, requested)) return function;
    if (void* function = RuntimeMethod(c, requested)) return function;
  }
  return nullptr;
}

void* TULOLoadGlobalMethod(void*, const char* declaration) {
  if (!PluginCallIsOwn("TULOLoadGlobalMethod", __builtin_return_address(0))) return nullptr;
  ParsedDeclaration parsed;
  ClassMethodEntry requested{};
  if (!PluginFindMethod(declaration, &parsed, &requested)) return nullptr;
  const int32_t count = IntrinsicFunctionCount();
  for (int32_t i = 0; i < count; ++i) {
    const ClassMethodEntry* entry = IntrinsicFunctionAt(i);
    // A null entry within the reported count ends the search with a failure report; later entries
    // are not tried.
    if (!entry) {
      ReportFailure(kSourcePath, 0, "meth");
      return nullptr;
    }
    if (NamesEqual(entry->name, requested.name) && PluginMemberMatches(requested, *entry)) return entry->function.toc;
  }
  return nullptr;
}

int32_t TULOCountClassMethods(RuntimeClass* c) {
  if (!PluginCallIsOwn("TULOCountClassMethods", __builtin_return_address(0))) return 0;
  if (!c) {
    ReportFailure(kSourcePath, 0, "classDef");
    return 0;
  }
  return static_cast<int32_t>(c->methods.count);
}

bool TULOGetClassMethod(RuntimeClass* c, int32_t index, void** function, TULOstring* declaration) {
  if (!PluginCallIsOwn("TULOGetClassMethod", __builtin_return_address(0))) return false;
  if (!c) {
    ReportFailure(kSourcePath, 0, "classDef");
    return false;
  }
  // The sign is tested before the cast, which would turn -1 into a huge unsigned value. With 3
  // methods, indexes 0 to 2 pass.
  if (index < 0 || static_cast<uint32_t>(index) >= c->methods.count) {
    ReportFailure(kSourcePath, 0, "item");
    return false;
  }
  const RuntimeMethodEntry& method = c->methods.items[index];
  std::string rendered;
  // Rendering can fail for a method that TULOCountClassMethods counted, so a caller walking the
  // indexes must expect false for some. Both outputs are optional and are written after this
  // point, so they keep their old values on failure.
  if (!PluginRenderMethod(method, &rendered)) return false;
  if (function) *function = method.function;
  if (declaration) *declaration = StringFromBytes(rendered.data(), static_cast<uint32_t>(rendered.size()), kEncodingASCII);
  return true;
}

}  // namespace kq
