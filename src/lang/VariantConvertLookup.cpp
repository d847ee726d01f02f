// Finding a class's Operator_Convert method for a result type. Compiled
// classes list their methods with signature texts; the hidden box classes,
// whose run-time records are built from their definitions, are searched in
// their definitions instead.
#include <cstring>
#include <string>

#include "kernel/containers/IntMap.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "kernel/objects/RuntimeClass.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Finds the function that converts an object to a ConvertTarget, and remembers the answer per
// target and class. FindOperatorConvert asks the cache, then SearchConverter, which tries the
// class's method table by signature text and then, for a box class, its definition by return type.
// This table is indexed by ConvertTarget, so its order must follow that enumeration.
const char* const kTargetCodes[kConvertTargetCount] = {
    "i4", "u4", "i8", "u8", "f4", "f8", "b", "c", "s", "e", "p",
    "?<CString>", "?<WString>", "?<PString>", "?<CFStringRef>", "?<WindowPtr>", "?<OSType>",
};

// Maps type records to targets by address. Several types may share a target, as Integer and Int32
// both do with kToInt32.
const struct {
  const IntrinsicTypeRecord* type;
  ConvertTarget target;
} kTargetTypes[] = {
    {&kIntegerType, kToInt32},   {&kInt32Type, kToInt32},       {&kUInt32Type, kToUInt32},
    {&kInt64Type, kToInt64},     {&kUInt64Type, kToUInt64},     {&kSingleType, kToSingle},
    {&kDoubleType, kToDouble},   {&kBooleanType, kToBoolean},   {&kColorType, kToColor},
    {&kStringType, kToString},   {&kCurrencyType, kToCurrency}, {&kPtrType, kToPtr},
    {&kCStringType, kToCString}, {&kWStringType, kToWString},   {&kPStringType, kToPString},
    {&kCFStringRefType, kToCFStringRef}, {&kWindowPtrType, kToWindowPtr}, {&kOSTypeType, kToOSType},
};

bool ContainsNoCase(TULOstring text, const std::string& pattern) {
  const uint32_t n = static_cast<uint32_t>(pattern.size());
  const uint8_t* bytes = StringBytes(&text);
  const auto* wanted = reinterpret_cast<const uint8_t*>(pattern.data());
  // Adding n to i, rather than subtracting it from the length, keeps the unsigned arithmetic from
  // wrapping when the pattern is longer than the text; the loop then never runs.
  for (uint32_t i = 0; i + n <= StringLength(text); ++i) {
    if (CompareBytesNoCase(bytes + i, n, wanted, n) == 0) return true;
  }
  return false;
}

bool NameIs(TULOstring name, const char* wanted) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(wanted));
  return StringLength(name) == n &&
         CompareBytesNoCase(StringBytes(&name), n, reinterpret_cast<const uint8_t*>(wanted), n) == 0;
}

void* DefinitionConverter(const ObjectDefinition* definition, ConvertTarget target) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    // A type outside kTargetTypes maps to kConvertTargetCount, which FindOperatorConvert refuses
    // as a target, so such a method cannot match by accident.
    if (IsOperatorConvertName(method->name) && ConvertTargetOfType(method->entry.returnType) == target) {
      return method->entry.function.toc;
    }
  }
  return nullptr;
}

void* SearchConverter(RuntimeClass* c, ConvertTarget target) {
  if (void* method = CompiledOperator(c, "Operator_Convert", kTargetCodes[target])) return method;
  const ObjectDefinition* box = BoxDefinitionOf(c);
  return box ? DefinitionConverter(box, target) : nullptr;
}

IntMap<void*>& CacheOf(ConvertTarget target) {
  // Each target's map is made on first use and kept from then on.
  static IntMap<void*>* caches[kConvertTargetCount] = {};
  if (!caches[target]) caches[target] = new IntMap<void*>;
  return *caches[target];
}

}  // namespace

bool IsOperatorConvertName(TULOstring name) { return NameIs(name, "Operator_Convert"); }

void* CompiledOperator(const RuntimeClass* c, const char* name, const char* typeCode) {
  // The percent signs enclose the code, so "i4" is sought as "%i4%" and does not match as a mere
  // part of a longer code.
  const std::string pattern = std::string("%") + typeCode + "%";
  for (uint32_t i = 0; i < c->methods.count; ++i) {
    const RuntimeMethodEntry& method = c->methods.items[i];
    if (NameIs(method.name, name) && ContainsNoCase(method.secondName, pattern)) return method.function;
  }
  return nullptr;
}

ObjectDefinition* BoxDefinitionOf(RuntimeClass* c) {
  // Compares the run-time class of each boxed kind with c by address; a class that belongs to no
  // box gives nil.
  for (int32_t kind = 0; kind < kBoxedKindCount; ++kind) {
    ObjectDefinition* definition = BoxedClassDefinition(static_cast<BoxedKind>(kind));
    if (ObjectDefinitionToRuntimeClass(definition) == c) return definition;
  }
  return nullptr;
}

ConvertTarget ConvertTargetOfType(const void* type) {
  for (const auto& entry : kTargetTypes) {
    if (entry.type == type) return entry.target;
  }
  // The count doubles as the answer for a type that is no conversion target.
  return kConvertTargetCount;
}

void* FindOperatorConvert(RuntimeObjectHeader* object, ConvertTarget target) {
  // The range test protects both kTargetCodes and the cache array, which are indexed by target.
  if (!object || !object->classPtr || target < 0 || target >= kConvertTargetCount) return nullptr;
  RuntimeClass* c = object->classPtr;
  const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c));
  void* method = nullptr;
  // A remembered null also counts as an answer, so a class without a converter is searched only
  // once per target.
  if (CacheOf(target).Lookup(key, &method)) return method;
  method = SearchConverter(c, target);
  CacheOf(target).Set(key, method);
  return method;
}

}  // namespace kq
