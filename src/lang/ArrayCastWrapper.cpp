// The cast wrapper: a view of an Object array that lets only instances of
// one class be stored. Its forwarding entries are in ArrayCastWrapperForward.S.
#include "kernel/loader/CodeAddress.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/containers/Array.h"

extern "C" {
// These carry no parameters because only their addresses are used here, to fill kCastWrapperTable;
// they are not meant to be called through these declarations.
void kqArrayCastWrapperGet();
void kqArrayCastWrapperSet();
void kqArrayCastWrapperGetUnchecked();
void kqArrayCastWrapperSetUnchecked();
void kqArrayCastWrapperRedim();
void kqArrayCastWrapperInsert();
void kqArrayCastWrapperRemove();
void kqArrayCastWrapperSort();
void kqArrayCastWrapperSortWith();
void kqArrayCastWrapperIndexOf();
void kqArrayCastWrapperShuffle();
void kqArrayCastWrapperUBound();
void kqArrayCastWrapperElementSize();

// Nil always passes; anything else must be an instance of the wrapper's class.
bool kqArrayCastWrapperAccepts(kq::ArrayCastWrapper* wrapper, kq::RuntimeObjectHeader* value) {
  // The false after the raise tells a caller that gets control back not to store the value.
  if (!value || kq::RuntimeObjectIsa(value, wrapper->elementClass)) return true;
  kq::RaiseIllegalCastException();
  return false;
}
}

namespace kq {
namespace {

// The wrapper's buffer belongs to the wrapped array, so it is not freed here; what is given back
// is the lock RuntimeCreateArrayCastWrapper took on that array.
void CastWrapperFreeBuffer(ArrayCastWrapper* wrapper) {
  Array* wrapped = wrapper->wrappedArray;
  wrapper->wrappedArray = nullptr;
  RuntimeUnlockArray(wrapped);
}

int32_t CastWrapperElementType(ArrayCastWrapper*) { return kArrayObject; }

RuntimeClass* CastWrapperElementClass(ArrayCastWrapper* wrapper) { return wrapper->elementClass; }

// Entries are matched by position, so their order must follow the fields of ArrayMethodTable.
// Freeing, element type and element class are answered by the functions above, the other filled
// entries by the forwarding code.
const ArrayMethodTable kCastWrapperTable = {
    CodeAddress(&kqArrayCastWrapperGet), CodeAddress(&kqArrayCastWrapperSet),
    CodeAddress(&kqArrayCastWrapperGetUnchecked), CodeAddress(&kqArrayCastWrapperSetUnchecked),
    CodeAddress(&kqArrayCastWrapperRedim), CodeAddress(&kqArrayCastWrapperInsert),
    CodeAddress(&kqArrayCastWrapperRemove), CodeAddress(&kqArrayCastWrapperSort),
    CodeAddress(&kqArrayCastWrapperSortWith), CodeAddress(&kqArrayCastWrapperIndexOf),
    CodeAddress(&kqArrayCastWrapperShuffle), CodeAddress(&kqArrayCastWrapperUBound), nullptr, nullptr,
    CodeAddress(&CastWrapperFreeBuffer), CodeAddress(&kqArrayCastWrapperElementSize),
    CodeAddress(&CastWrapperElementType), CodeAddress(&CastWrapperElementClass), {}};

}  // namespace

// The table's address also serves as the mark of a wrapper: RuntimeCreateArrayCastWrapper compares
// methodTable with it.
const ArrayMethodTable* ArrayCastWrapperTable() { return &kCastWrapperTable; }

}  // namespace kq
