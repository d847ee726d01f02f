// The method tables of the typed arrays: three per element type (one
// dimension, two dimensions, any other count), chosen once at creation so
// that no access ever looks at the element type.
#include <algorithm>
#include <cstdlib>

#include "kernel/loader/CodeAddress.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/ArrayElementAccess.h"
#include "lang/ArrayElementKinds.h"
#include "lang/ArrayLengthOperations.h"
#include "lang/ArrayShuffle.h"
#include "lang/ArraySorting.h"

namespace kq {
namespace {

// One function serves every element kind, since bounds do not depend on the element. The array
// must not be nil here; RuntimeUBound and RuntimeUBound2Param test that before they call through
// the table.
int32_t TypedUBound(Array* array, int32_t dimension) {
  return ArrayUBoundOf(array->dimensions, array->upperBounds, dimension);
}

// Counted elements are released in storage order after the bounds are
// emptied, so the array reads as empty while its elements go.
template <typename E>
void TypedFreeBuffer(Array* array) {
  if (!array) {
    ReportFailure(kArraySourcePath, 0, "array");
    return;
  }
  if (!array->buffer) return;
  auto* elements = static_cast<typename E::Stored*>(array->buffer);
  // Detached before any element is released, so a call that comes in meanwhile stops at the nil
  // test above and the block is freed only once.
  array->buffer = nullptr;
  if constexpr (E::kCounted) {
    // The count has to be taken before the bounds are overwritten, as bounds of -1 would give 0
    // and no element would be released. Bounds 2 and 3, for example, give 3 * 4 = 12 releases.
    uint64_t count = ArrayElementCount(array->dimensions, array->upperBounds);
    std::fill_n(array->upperBounds, array->dimensions, -1);
    for (uint64_t i = 0; i < count; ++i) E::Release(elements[i]);
  }
  std::free(elements);
}

// The array is never touched, which ArrayElementSizeOf relies on when it passes nil.
template <typename E>
int32_t TypedElementSize(Array*) {
  return sizeof(typename E::Stored);
}

template <typename E>
int32_t TypedElementType(Array*) {
  return E::kCode;
}

// Holds one set of constant tables per element kind; arrays of the same kind and shape share a
// table by address.
template <typename E>
struct TypedTables {
  static const ArrayMethodTable oneDimensional;
  static const ArrayMethodTable twoDimensional;
  static const ArrayMethodTable general;
};

// The slots that the three tables of one element type share.
template <typename E>
ArrayMethodTable SharedSlots() {
  // Slots that no later step assigns stay nil. Tables for two or more dimensions therefore have no
  // insert, remove, sort, sortWith or indexOf.
  ArrayMethodTable table{};
  table.shuffle = CodeAddress(&ArrayShuffle<E>);
  table.uBound = CodeAddress(&TypedUBound);
  table.retainElement = CodeAddress(E::kRetainElement);
  table.releaseElement = CodeAddress(E::kReleaseElement);
  table.freeBuffer = CodeAddress(&TypedFreeBuffer<E>);
  table.elementSize = CodeAddress(&TypedElementSize<E>);
  table.elementType = CodeAddress(&TypedElementType<E>);
  return table;
}

// Objects have no order, so Object arrays do not sort.
template <typename E>
ArrayMethodTable OneDimensionalTable() {
  ArrayMethodTable table = SharedSlots<E>();
  table.get = CodeAddress(&ArrayGet1<E>);
  table.set = CodeAddress(&ArraySet1<E>);
  table.getUnchecked = CodeAddress(&ArrayGetUnchecked1<E>);
  table.setUnchecked = CodeAddress(&ArraySetUnchecked1<E>);
  table.redim = CodeAddress(&ArrayRedim1<E>);
  table.insert = CodeAddress(&ArrayInsert1<E>);
  table.remove = CodeAddress(&ArrayRemove1<E>);
  // Leaves both sort slots nil for Object arrays, and the sort templates are not instantiated from
  // here for that kind.
  if constexpr (E::kCode != kArrayObject) {
    table.sort = CodeAddress(&ArraySort1<E>);
    table.sortWith = CodeAddress(&ArraySortWith1<E>);
  }
  table.indexOf = CodeAddress(&ArrayIndexOf1<E>);
  return table;
}

// The accessors come in as parameters because they are all that differs between the
// two-dimensional and the general table. Redim is variadic here but takes a single bound in the
// one-dimensional table, so a caller must use the signature that matches the shape.
template <typename E>
ArrayMethodTable MultiDimensionalTable(void* get, void* set, void* getUnchecked, void* setUnchecked) {
  ArrayMethodTable table = SharedSlots<E>();
  table.get = get;
  table.set = set;
  table.getUnchecked = getUnchecked;
  table.setUnchecked = setUnchecked;
  table.redim = CodeAddress(&ArrayRedimN<E>);
  return table;
}

// The tables are filled by a function call, and static members of templates are initialised in no
// fixed order, so another static initialiser must not count on finding them filled.
template <typename E>
const ArrayMethodTable TypedTables<E>::oneDimensional = OneDimensionalTable<E>();

template <typename E>
const ArrayMethodTable TypedTables<E>::twoDimensional =
    MultiDimensionalTable<E>(CodeAddress(&ArrayGet2<E>), CodeAddress(&ArraySet2<E>),
                             CodeAddress(&ArrayGetUnchecked2<E>), CodeAddress(&ArraySetUnchecked2<E>));

template <typename E>
const ArrayMethodTable TypedTables<E>::general =
    MultiDimensionalTable<E>(CodeAddress(&ArrayGetN<E>), CodeAddress(&ArraySetN<E>),
                             CodeAddress(&ArrayGetUncheckedN<E>), CodeAddress(&ArraySetUncheckedN<E>));

// The general table takes every other count, so 0 dimensions land there as well as 3.
template <typename E>
const ArrayMethodTable* TableOfShape(int32_t dimensions) {
  if (dimensions == 1) return &TypedTables<E>::oneDimensional;
  if (dimensions == 2) return &TypedTables<E>::twoDimensional;
  return &TypedTables<E>::general;
}

}  // namespace

// An element type without a case gives nil, which the caller has to test for.
const ArrayMethodTable* ArrayTypedTable(int32_t elementType, int32_t dimensions) {
  switch (elementType) {
    case kArrayInt32: return TableOfShape<Int32Element>(dimensions);
    case kArraySingle: return TableOfShape<SingleElement>(dimensions);
    case kArrayDouble: return TableOfShape<DoubleElement>(dimensions);
    case kArrayString: return TableOfShape<StringElement>(dimensions);
    case kArrayObject: return TableOfShape<ObjectElement>(dimensions);
    case kArrayUInt8: return TableOfShape<UInt8Element>(dimensions);
    case kArrayInt8: return TableOfShape<Int8Element>(dimensions);
    case kArrayUInt16: return TableOfShape<UInt16Element>(dimensions);
    case kArrayInt16: return TableOfShape<Int16Element>(dimensions);
    case kArrayUInt32: return TableOfShape<UInt32Element>(dimensions);
    case kArrayUInt64: return TableOfShape<UInt64Element>(dimensions);
    case kArrayInt64: return TableOfShape<Int64Element>(dimensions);
    case kArrayPtr: return TableOfShape<PtrElement>(dimensions);
    case kArrayColor: return TableOfShape<ColorElement>(dimensions);
    case kArrayCurrency: return TableOfShape<CurrencyElement>(dimensions);
    case kArrayBoolean: return TableOfShape<BooleanElement>(dimensions);
    default: return nullptr;
  }
}

// Any shape would do, because SharedSlots sets elementSize alike in all three tables. The answer
// is the stored width, not the widened one: Int16 gives 2 although it is read as 32 bits. Unknown
// types give 0.
int32_t ArrayElementSizeOf(int32_t elementType) {
  const ArrayMethodTable* table = ArrayTypedTable(elementType, 1);
  return table ? reinterpret_cast<ArrayElementSizeFunction>(table->elementSize)(nullptr) : 0;
}

}  // namespace kq
