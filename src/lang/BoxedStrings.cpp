// The references that the String and Structure boxes hold. The destructor may
// run before the finalizer, so it clears what it releases.
#include "lang/Variant.h"

namespace kq {
namespace {

void ReleaseAndClear(TULOstring* field) {
  StringRelease(*field);
  *field = nullptr;
}

}  // namespace

void StringObjectFinalizer(RuntimeObjectHeader* box) {
  if (box) StringRelease(reinterpret_cast<VariantBox<TULOstring>*>(box)->value);
}

void StringObjectDestructor(RuntimeObjectHeader* box) {
  if (box) ReleaseAndClear(&reinterpret_cast<VariantBox<TULOstring>*>(box)->value);
}

void StructureObjectFinalizer(RuntimeObjectHeader* box) {
  if (!box) return;
  auto* structure = reinterpret_cast<VariantStructureBox*>(box);
  StringRelease(structure->bytes);
  StringRelease(structure->typeName);
}

void StructureObjectDestructor(RuntimeObjectHeader* box) {
  if (!box) return;
  auto* structure = reinterpret_cast<VariantStructureBox*>(box);
  ReleaseAndClear(&structure->bytes);
  ReleaseAndClear(&structure->typeName);
}

}  // namespace kq
