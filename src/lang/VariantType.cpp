/*
 * Works out the type code of a runtime object. Nil is answered at once, and an array is asked for
 * its element type, which is mapped to a code and combined with the array flag. Other objects are
 * tested against an ordered list of classes, and the answer is kept in a cache shared by all
 * callers and keyed by class pointer. The array queries at the end are built on the same path, so
 * they agree with the code that VarType gives.
 */
#include "kernel/containers/IntMap.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"
#include "lang/BoxedClasses.h"
#include "lang/Date.h"
#include "lang/Variant.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/VariantClasses";

// Indexed by ArrayElementType.
const int32_t kElementVarTypes[] = {
    kVarTypeInt32,     kVarTypeSingle, kVarTypeDouble, kVarTypeString,   kVarTypeObject,  kVarTypeInt32,
    kVarTypeInt32,     kVarTypeInt32,  kVarTypeInt32,  kVarTypeInt32,    kVarTypeInt64,   kVarTypeInt64,
    kVarTypeStructure, kVarTypePtr,    kVarTypeColor,  kVarTypeCurrency, kVarTypeBoolean,
};
// Ties the table to the last element type, since VarTypeOfArrayElement uses kArrayBoolean as its
// upper bound for indexing.
static_assert(sizeof kElementVarTypes / sizeof kElementVarTypes[0] == kArrayBoolean + 1, "one code per element type");

// Turns a kind into a function without parameters, so boxed classes and DateClassDefinition fit
// the same table field.
template <BoxedKind Kind>
ObjectDefinition* Boxed() {
  return BoxedClassDefinition(Kind);
}

// Holds a function instead of a definition, so a class definition is asked for only when its test
// runs.
struct MembershipTest {
  ObjectDefinition* (*definition)();
  int32_t code;
};

// The first class the object belongs to, subclasses included, gives its code.
const MembershipTest kMembershipTests[] = {
    {&Boxed<kBoxedInt32>, kVarTypeInt32},
    {&Boxed<kBoxedUInt32>, kVarTypeInt32},
    {&Boxed<kBoxedInt64>, kVarTypeInt64},
    {&Boxed<kBoxedUInt64>, kVarTypeInt64},
    {&Boxed<kBoxedString>, kVarTypeString},
    {&Boxed<kBoxedSingle>, kVarTypeSingle},
    {&Boxed<kBoxedDouble>, kVarTypeDouble},
    {&Boxed<kBoxedBoolean>, kVarTypeBoolean},
    {&Boxed<kBoxedColor>, kVarTypeColor},
    {&DateClassDefinition, kVarTypeDate},
    {&Boxed<kBoxedCurrency>, kVarTypeCurrency},
    {&Boxed<kBoxedStructure>, kVarTypeStructure},
    {&Boxed<kBoxedPtr>, kVarTypePtr},
    {&Boxed<kBoxedCString>, kVarTypeCString},
    {&Boxed<kBoxedWString>, kVarTypeWString},
    {&Boxed<kBoxedPString>, kVarTypePString},
    {&Boxed<kBoxedWindowPtr>, kVarTypeWindowPtr},
    {&Boxed<kBoxedOSType>, kVarTypeOSType},
    {&Boxed<kBoxedCFStringRef>, kVarTypeCFStringRef},
};

// Created on first use and never deleted, so no destructor runs for it at exit.
IntMap<int32_t>& ClassCodeCache() {
  static auto* cache = new IntMap<int32_t>;
  return *cache;
}

int32_t ArrayVarType(RuntimeObjectHeader* v) {
  auto* array = reinterpret_cast<Array*>(v);
  auto elementType = reinterpret_cast<ArrayElementTypeFunction>(array->methodTable->elementType);
  // An array without a getter is reported and gets the plain object code without the flag, so
  // VariantIsArray answers false for it.
  if (!elementType) {
    ReportFailure(kSourcePath, 0, "elementTypeGetter");
    return kVarTypeObject;
  }
  return kVarTypeArray + VarTypeOfArrayElement(elementType(array));
}

// Walks up to 19 class tests, which is why VarType caches the answer. An object that matches none
// of them counts as a plain object.
int32_t ClassVarType(RuntimeObjectHeader* v) {
  for (const MembershipTest& test : kMembershipTests) {
    if (RuntimeObjectIsa(v, ObjectDefinitionConvert(test.definition()))) return test.code;
  }
  return kVarTypeObject;
}

}  // namespace

int32_t VarTypeOfArrayElement(int32_t elementType) {
  // A value outside the table is handed back unchanged, not reported.
  if (elementType < 0 || elementType > kArrayBoolean) return elementType;
  return kElementVarTypes[elementType];
}

bool IsNull(RuntimeObjectHeader* v) { return v == nullptr; }

int32_t VarType(RuntimeObjectHeader* v) {
  if (!v) return kVarTypeNil;
  // Arrays leave before the cache, because their code comes from the element type asked of the
  // array itself and not from the class pointer alone.
  if (ObjectIsArray(v)) return ArrayVarType(v);
  const auto key = reinterpret_cast<uint32_t>(v->classPtr);
  int32_t code = kVarTypeNil;
  if (ClassCodeCache().Lookup(key, &code)) return code;
  code = ClassVarType(v);
  ClassCodeCache().Set(key, code);
  return code;
}

bool VariantIsArray(RuntimeObjectHeader* v) { return v && (VarType(v) & kVarTypeArray) != 0; }

int32_t VariantGetArrayElementType(RuntimeObjectHeader* v) {
  // Nil and objects that are not arrays give -1; otherwise the mask takes off the flag that
  // ArrayVarType added.
  if (!VariantIsArray(v)) return -1;
  return VarType(v) & ~kVarTypeArray;
}

}  // namespace kq
