// The type checks of assigning a variant to a typed array or structure.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/containers/Array.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Compares a variant's run-time element type or structure name with what an assignment expects,
// and raises a type mismatch when they differ. The two array checks work out a verdict first and
// pass it to SharedOrMismatch, which returns the same object with a lock added, or nil after the
// raise. The structure check returns nothing and only raises.
void RaiseTypeMismatch() { RaiseNewExceptionOfDefinition(TypeMismatchExceptionClassDefinition()); }

RuntimeObjectHeader* SharedOrMismatch(RuntimeObjectHeader* v, bool matches) {
  if (!matches) {
    RaiseTypeMismatch();
    return nullptr;
  }
  RuntimeLockObject(v);
  return v;
}

// The name a structure array's table gives, as a new reference; nil for any other variant.
TULOstring StructureArrayName(RuntimeObjectHeader* v) {
  // Nil and non-arrays must be ruled out before the cast, because the method table is read through
  // it.
  if (!v || !ObjectIsArray(v)) return nullptr;
  auto* array = reinterpret_cast<Array*>(v);
  auto elementType = reinterpret_cast<ArrayElementTypeFunction>(array->methodTable->elementType);
  void* descriptor = array->methodTable->elementDescriptor;
  // The descriptor is called as a name function only once the element type code says structure.
  if (!elementType || !descriptor || elementType(array) != kArrayStructure) return nullptr;
  return reinterpret_cast<TULOstring (*)(Array*)>(descriptor)(array);
}

bool NamesMatch(TULOstring name, TULOstring wanted) { return name && StringCompareNoCase(name, wanted) == 0; }

}  // namespace

RuntimeObjectHeader* VariantArrayAssignmentWithTypeCheck(int32_t elementCode, RuntimeObjectHeader* v) {
  return SharedOrMismatch(v, VariantIsArray(v) &&
                                 VariantGetArrayElementType(v) == VarTypeOfArrayElement(elementCode));
}

RuntimeObjectHeader* VariantStructureArrayAssignmentWithTypeCheck(TULOstring structureName, RuntimeObjectHeader* v) {
  // The name is a reference owned here, so it is released as soon as the comparison is done and
  // before a mismatch can be raised.
  TULOstring name = StructureArrayName(v);
  const bool matches = NamesMatch(name, structureName);
  StringRelease(name);
  return SharedOrMismatch(v, matches);
}

void VariantStructureTypeCheck(RuntimeObjectHeader* v, TULOstring structureName) {
  // The VarType test has to come first: only a structure variant may be read as a
  // VariantStructureBox.
  const bool matches = VarType(v) == kVarTypeStructure &&
                       NamesMatch(reinterpret_cast<VariantStructureBox*>(v)->typeName, structureName);
  if (!matches) RaiseTypeMismatch();
}

}  // namespace kq
