/*
 * Ties arrays into the runtime's object system: they share one class, whose destructor frees the
 * buffer through the array's own method table. Locking and unlocking only cast the pointer and
 * pass it on, which requires an Array to begin with its object header. UBound queries go through
 * the table too, after a nil test.
 */
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"

namespace kq {
namespace {

// The table's UBound, or nil (reported) when the array has none.
ArrayUBoundFunction UBoundSlot(Array* array) {
  auto uBound = array->methodTable ? reinterpret_cast<ArrayUBoundFunction>(array->methodTable->uBound) : nullptr;
  if (!uBound) ReportFailure(kArraySourcePath, 0, "fp");
  return uBound;
}

}  // namespace

RuntimeClass* ArrayClass() {
  // Built once, on the first call. Its address identifies arrays in ObjectIsArray, and it is not
  // const because ArrayNewRecord rewrites the instance size.
  static RuntimeClass arrayClass = [] {
    RuntimeClass made{};
    made.name = StringFromLiteral("Array");
    made.destructor = &ArrayDestroyDispatch;
    return made;
  }();
  return &arrayClass;
}

bool ObjectIsArray(const RuntimeObjectHeader* object) { return object && object->classPtr == ArrayClass(); }

void ArrayDestroyDispatch(RuntimeObjectHeader* object) {
  if (!object) {
    ReportFailure(kArraySourcePath, 0, "array");
    return;
  }
  auto* array = reinterpret_cast<Array*>(object);
  // Without a table or a freeBuffer slot, nothing is freed here.
  if (array->methodTable && array->methodTable->freeBuffer) {
    reinterpret_cast<ArrayFreeBufferFunction>(array->methodTable->freeBuffer)(array);
  }
}

void RuntimeLockArray(Array* array) { RuntimeLockObject(reinterpret_cast<RuntimeObjectHeader*>(array)); }

void RuntimeUnlockArray(Array* array) { RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(array)); }

void RuntimeLockUnlockArrays(Array* newArray, Array* oldArray) {
  RuntimeLockUnlockObjects(reinterpret_cast<RuntimeObjectHeader*>(newArray),
                           reinterpret_cast<RuntimeObjectHeader*>(oldArray));
}

// Failure gives 0 here but -1 in the two-parameter form.
int32_t RuntimeUBound(Array* array) {
  if (!array) {
    RaiseNilObjectException();
    return 0;
  }
  ArrayUBoundFunction uBound = UBoundSlot(array);
  return uBound ? uBound(array, 1) : 0;
}

int32_t RuntimeUBound2Param(Array* array, int32_t dimension) {
  if (!array) {
    RaiseNilObjectException();
    return -1;
  }
  ArrayUBoundFunction uBound = UBoundSlot(array);
  return uBound ? uBound(array, dimension) : -1;
}

}  // namespace kq
