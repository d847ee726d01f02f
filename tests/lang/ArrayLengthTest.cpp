/*
 * Checks the operations that change an array's length, Redim, insert and remove, along with the
 * method table slots that offer them. Most tests run an operation and then compare the elements,
 * the upper bound, bufferLength in bytes and growthStep in elements. Inserting beyond the buffer
 * adds growthStep elements of room and doubles the step up to a limit, while removing an element
 * or moving to another bound trims the buffer to an exact fit and puts the step back to 16. Other
 * tests cover reference counts, refused calls and structure elements, and a long pseudo-random run
 * is checked against a simple model.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArrayLength = ArrayFixture;

// String and object elements are counted pointers, so a test that fills buffers with raw bytes has
// to skip those two types.
const ArrayElementType kEveryType[] = {kArrayInt32,  kArraySingle, kArrayDouble, kArrayString, kArrayObject,
                                       kArrayUInt8,  kArrayInt8,   kArrayUInt16, kArrayInt16,  kArrayUInt32,
                                       kArrayUInt64, kArrayInt64,  kArrayPtr,    kArrayColor,  kArrayCurrency,
                                       kArrayBoolean};

// Copies raw bytes so that one comparison serves every element type. The count is not checked, so
// the caller must keep it within bufferLength.
std::vector<uint8_t> BytesOf(Array* array, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(array->buffer);
  return std::vector<uint8_t>(bytes, bytes + count);
}

TEST_F(ArrayLength, EveryShapeHasTheSlotsOfItsOperations) {
  for (ArrayElementType type : kEveryType) {
    for (int32_t dimensions : {0, 1, 2, 3}) {
      const ArrayMethodTable* table = ArrayTypedTable(type, dimensions);
      const bool one = dimensions == 1;
      std::string where = "type " + std::to_string(type) + ", dimensions " + std::to_string(dimensions);
      EXPECT_NE(table->redim, nullptr) << where;
      // Insert and remove have a slot only for one dimension, and sorting also needs elements
      // other than objects. Redim is there for every shape.
      EXPECT_EQ(table->insert != nullptr, one) << where;
      EXPECT_EQ(table->remove != nullptr, one) << where;
      EXPECT_EQ(table->sort != nullptr, one && type != kArrayObject) << where;
      EXPECT_EQ(table->sortWith != nullptr, one && type != kArrayObject) << where;
      EXPECT_NE(table->shuffle, nullptr) << where;
      // Shuffle does not depend on the shape, so every dimension count shares the function of the
      // one-dimensional table.
      EXPECT_EQ(table->shuffle, ArrayTypedTable(type, 1)->shuffle) << where;
    }
  }
  // Structure arrays get one table whatever their dimensions, so its insert and remove slots are
  // filled even for shapes they refuse when called.
  const ArrayMethodTable* structures = StructureArrayTable();
  EXPECT_NE(structures->redim, nullptr);
  EXPECT_NE(structures->insert, nullptr);
  EXPECT_NE(structures->remove, nullptr);
  EXPECT_NE(structures->shuffle, nullptr);
  EXPECT_EQ(structures->sort, nullptr);
  EXPECT_EQ(structures->sortWith, nullptr);
}

TEST_F(ArrayLength, RedimOfEveryUncountedTypeKeepsElementsAndZeroesNewOnes) {
  for (ArrayElementType type : kEveryType) {
    if (type == kArrayString || type == kArrayObject) continue;
    OwnedArray array(CreateArray(1, type, 2));
    const size_t size = ElementSizeOf(array.a);
    std::vector<uint8_t> pattern(3 * size);
    // Each byte is nonzero and has its top bit set, so lost, moved or zeroed bytes stand out
    // against the zeroes that growth must add.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(0x80 + i);
    std::memcpy(array->buffer, pattern.data(), pattern.size());
    std::string where = "type " + std::to_string(type);

    RedimArray(array.a, 5);
    EXPECT_EQ(array->upperBounds[0], 5) << where;
    EXPECT_EQ(array->bufferLength, static_cast<int32_t>(6 * size)) << where;
    std::vector<uint8_t> grown = pattern;
    grown.resize(6 * size, 0);
    EXPECT_EQ(BytesOf(array.a, 6 * size), grown) << where;

    RedimArray(array.a, 1);
    EXPECT_EQ(array->bufferLength, static_cast<int32_t>(2 * size)) << where;
    EXPECT_EQ(BytesOf(array.a, 2 * size), std::vector<uint8_t>(pattern.begin(), pattern.begin() + 2 * size))
        << where;

    // A bound of -1 means an empty array, which keeps no buffer at all.
    RedimArray(array.a, -1);
    EXPECT_EQ(array->upperBounds[0], -1) << where;
    EXPECT_EQ(array->buffer, nullptr) << where;
    EXPECT_EQ(array->bufferLength, 0) << where;
    EXPECT_EQ(array->growthStep, 16) << where;
  }
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayLength, RedimToTheSameBoundLeavesEvenTheSpareRoom) {
  OwnedArray array(CreateArray(1, kArrayInt32, -1));
  // The first insert into an empty array makes room for 16 elements, 64 bytes here, and doubles
  // the step to 32.
  InsertElement(array.a, 0, int32_t{7});
  void* buffer = array->buffer;
  // Bound 0 is already the current one, so the buffer is not trimmed to the single element in use.
  // Moving to bound 1 does trim it, to two elements in 8 bytes.
  RedimArray(array.a, 0);
  EXPECT_EQ(array->buffer, buffer);
  EXPECT_EQ(array->bufferLength, 64);
  EXPECT_EQ(array->growthStep, 32);
  RedimArray(array.a, 1);
  EXPECT_EQ(array->bufferLength, 8);
  EXPECT_EQ(array->growthStep, 16);
  EXPECT_EQ(ElementsOf<int32_t>(array.a), (std::vector<int32_t>{7, 0}));
}

TEST_F(ArrayLength, RedimThatMakesNoArrayRaisesAndChangesNothing) {
  OwnedArray array(ArrayOf<int64_t>(kArrayInt64, {1, 2, 3}));
  // -1 is the lowest bound accepted, so -2 is out of bounds. The large bound is a valid index, but
  // its byte size no longer fits a signed 32-bit length, hence the different exception.
  RedimArray(array.a, -2);
  RedimArray(array.a, INT32_MIN);
  RedimArray(array.a, 1 << 28);  // 2^31 bytes
  EXPECT_EQ(TakeRaised(), (Raised{"OutOfBoundsException", "OutOfBoundsException", "OutOfMemoryException"}));
  EXPECT_EQ(ElementsOf<int64_t>(array.a), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(array->bufferLength, 24);
}

TEST_F(ArrayLength, RedimOfNilIsReported) {
  // The slot is taken from the type's table since a null array cannot supply one. Redim answers
  // nil with an assertion report, while insert and remove raise exceptions for it.
  CallSlot<void>(ArrayTypedTable(kArrayInt32, 1)->redim, static_cast<Array*>(nullptr), 3);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/RuntimeArrayFoundation");
  EXPECT_EQ(Asserts().reports[0].condition, "array");
}

TEST_F(ArrayLength, ShrinkingAStringArrayReleasesTheDroppedStringsOnce) {
  OwnedString texts[5];
  OwnedArray array(CreateArray(1, kArrayString, 4));
  for (int i = 0; i < 5; ++i) {
    texts[i].s = MakeString("text" + std::to_string(i));
    SetElement(array.a, texts[i].s, i);
  }
  RedimArray(array.a, 1);
  // Each string has the test's reference and the array's. Bound 1 keeps indexes 0 and 1, so
  // strings 2 to 4 drop to one reference, not fewer.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i].s->count, i < 2 ? 2u : 1u) << i;
  // Growing again must show nil in the regained places, not the pointers that were dropped
  // earlier.
  RedimArray(array.a, 4);
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a),
            (std::vector<StringRecord*>{texts[0].s, texts[1].s, nullptr, nullptr, nullptr}));
  EXPECT_EQ(texts[0].s->count, 2u);
}

// A dropped object's destructor sees the array already at its new length.
TEST_F(ArrayLength, DroppedObjectsGoAfterTheArrayChanged) {
  // The finalizer is a plain function pointer, so its lambda cannot capture anything and has to
  // reach the array and the log through statics.
  static Array* watched;
  static std::vector<int32_t> boundsSeen;
  boundsSeen.clear();
  OwnedArray array(CreateArray(1, kArrayObject, 2));
  watched = array.a;
  RuntimeObjectHeader* objects[3];
  for (int i = 0; i < 3; ++i) {
    objects[i] = NewObject();
    SetElement(array.a, objects[i], i);
  }
  // After this the array holds the only reference to each object, so dropping an element destroys
  // it at once.
  for (RuntimeObjectHeader* object : objects) RuntimeUnlockObject(object);
  auto* noteBound = +[](RuntimeObjectHeader*) { boundsSeen.push_back(watched->upperBounds[0]); };
  // The three objects share a class, so setting the finalizer through the first one covers them
  // all.
  objects[0]->classPtr->finalizer = noteBound;
  RemoveElement(array.a, 1);
  RedimArray(array.a, 0);
  EXPECT_EQ(Destroyed(), (std::vector<RuntimeObjectHeader*>{objects[1], objects[2]}));
  // Removing index 1 leaves bound 1 before objects[1] is destroyed, and the Redim leaves bound 0
  // before objects[2] is.
  EXPECT_EQ(boundsSeen, (std::vector<int32_t>{1, 0}));
  // objects[0] is still alive in the array. Clearing the finalizer keeps its later destruction
  // from running the lambda.
  objects[0]->classPtr->finalizer = nullptr;
}

TEST_F(ArrayLength, AppendingGrowsByADoublingStep) {
  OwnedArray array(CreateArray(1, kArrayInt32, -1));
  InsertElement(array.a, 0, int32_t{0});
  EXPECT_EQ(array->bufferLength, 64);
  EXPECT_EQ(array->growthStep, 32);
  for (int32_t i = 1; i < 16; ++i) InsertElement(array.a, i, i);
  EXPECT_EQ(array->bufferLength, 64);
  // Sixteen elements fill the 64 bytes exactly. The seventeenth adds a step of 32 elements, 128
  // bytes, and doubles the step to 64.
  InsertElement(array.a, 16, int32_t{16});
  EXPECT_EQ(array->bufferLength, 192);
  EXPECT_EQ(array->growthStep, 64);
  std::vector<int32_t> expected(17);
  for (int32_t i = 0; i < 17; ++i) expected[i] = i;
  EXPECT_EQ(ElementsOf<int32_t>(array.a), expected);
  RemoveElement(array.a, 16);
  EXPECT_EQ(array->bufferLength, 64);
  EXPECT_EQ(array->growthStep, 16);
}

TEST_F(ArrayLength, TheGrowthStepStopsDoublingAt131072Elements) {
  OwnedArray array(CreateArray(1, kArrayUInt8, -1));
  // Setting the step by hand reaches the limit without thousands of inserts.
  array->growthStep = 65536;
  InsertElement(array.a, 0, uint8_t{1});
  EXPECT_EQ(array->growthStep, 131072);
  // Understating the length makes the next insert believe the buffer is full. It adds 131072
  // one-byte elements, and the step stays where it is.
  array->bufferLength = 1;
  InsertElement(array.a, 1, uint8_t{2});
  EXPECT_EQ(array->bufferLength, 1 + 131072);
  EXPECT_EQ(array->growthStep, 131072);
  EXPECT_EQ(ElementsOf<uint8_t>(array.a), (std::vector<uint8_t>{1, 2}));
}

// Values travel in their natural width; each kind keeps its bits.
template <typename T>
void ExpectInsertAndRemove(ArrayElementType type, T a, T b, T c) {
  // The inserts give a, then b a, then b c a, then b c a a, covering the front, the middle and the
  // end. Removing index 1 and then index 0 leaves a a.
  OwnedArray array(CreateArray(1, type, -1));
  InsertElement(array.a, 0, a);
  InsertElement(array.a, 0, b);
  InsertElement(array.a, 1, c);
  InsertElement(array.a, 3, a);
  std::vector<T> elements = ElementsOf<T>(array.a);
  ASSERT_EQ(elements.size(), 4u) << type;
  // Comparing bytes rather than values also catches a changed bit pattern that would still compare
  // equal.
  EXPECT_EQ(std::memcmp(&elements[0], &b, sizeof(T)), 0) << type;
  EXPECT_EQ(std::memcmp(&elements[1], &c, sizeof(T)), 0) << type;
  EXPECT_EQ(std::memcmp(&elements[2], &a, sizeof(T)), 0) << type;
  RemoveElement(array.a, 1);
  RemoveElement(array.a, 0);
  elements = ElementsOf<T>(array.a);
  ASSERT_EQ(elements.size(), 2u) << type;
  EXPECT_EQ(std::memcmp(&elements[0], &a, sizeof(T)), 0) << type;
  // The inserts left spare room, and removal must have trimmed it to the two elements left.
  EXPECT_EQ(array->bufferLength, static_cast<int32_t>(2 * sizeof(T))) << type;
}

TEST_F(ArrayLength, InsertAndRemoveKeepEveryKindsBits) {
  ExpectInsertAndRemove<int32_t>(kArrayInt32, -5, INT32_MIN, 77);
  ExpectInsertAndRemove<float>(kArraySingle, 1.5f, -0.25f, 3e38f);
  ExpectInsertAndRemove<double>(kArrayDouble, 1e300, -2.5, 0.125);
  ExpectInsertAndRemove<uint8_t>(kArrayUInt8, 255, 1, 128);
  ExpectInsertAndRemove<int8_t>(kArrayInt8, -128, 127, -1);
  ExpectInsertAndRemove<uint16_t>(kArrayUInt16, 65535, 2, 40000);
  ExpectInsertAndRemove<int16_t>(kArrayInt16, -32768, 3, -2);
  ExpectInsertAndRemove<uint32_t>(kArrayUInt32, 0xFFFFFFFFu, 4, 0x80000000u);
  // The low half of 1 << 40 is zero, so an insert that carried only 32 bits would store 0.
  ExpectInsertAndRemove<uint64_t>(kArrayUInt64, ~uint64_t{0}, 5, uint64_t{1} << 40);
  ExpectInsertAndRemove<int64_t>(kArrayInt64, INT64_MIN, 6, -(int64_t{1} << 40));
  ExpectInsertAndRemove<uint32_t>(kArrayPtr, 0xDEADBEEF, 7, 0x80000000u);
  ExpectInsertAndRemove<uint32_t>(kArrayColor, 0x00FF8000, 8, 0xFFFFFFFF);
  ExpectInsertAndRemove<int64_t>(kArrayCurrency, 15000, -9, INT64_MAX);
  ExpectInsertAndRemove<int8_t>(kArrayBoolean, -1, 1, 0);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayLength, InsertOutsideZeroToPastTheEndRaisesAndChangesNothing) {
  OwnedArray array(ArrayOf<int32_t>(kArrayInt32, {1, 2}));
  // With two elements, 0 to 2 are valid places for an insert, 2 being an append. INT32_MAX checks
  // an index that cannot be increased by one without overflowing.
  InsertElement(array.a, 3, int32_t{9});
  InsertElement(array.a, -1, int32_t{9});
  InsertElement(array.a, INT32_MAX, int32_t{9});
  EXPECT_EQ(TakeRaised(), Raised(3, "OutOfBoundsException"));
  EXPECT_EQ(ElementsOf<int32_t>(array.a), (std::vector<int32_t>{1, 2}));
  // A refused insert must not have grown the buffer first.
  EXPECT_EQ(array->bufferLength, 8);
  InsertElement(array.a, 2, int32_t{3});
  EXPECT_EQ(ElementsOf<int32_t>(array.a), (std::vector<int32_t>{1, 2, 3}));
  CallSlot<void>(ArrayTypedTable(kArrayInt32, 1)->insert, static_cast<Array*>(nullptr), 0, 1);
  EXPECT_EQ(TakeRaised(), Raised(1, "NilObjectException"));
}

TEST_F(ArrayLength, RemoveOutsideTheElementsRaisesAndChangesNothing) {
  OwnedArray array(ArrayOf<int16_t>(kArrayInt16, {4, 5}));
  RemoveElement(array.a, 2);
  RemoveElement(array.a, -1);
  // Removing from a nil array raises the same exception as a bad index, where insert raises
  // NilObjectException.
  CallSlot<void>(ArrayTypedTable(kArrayInt16, 1)->remove, static_cast<Array*>(nullptr), 0);
  EXPECT_EQ(TakeRaised(), Raised(3, "OutOfBoundsException"));
  EXPECT_EQ(ElementsOf<int16_t>(array.a), (std::vector<int16_t>{4, 5}));
}

TEST_F(ArrayLength, RemovingTheLastElementLeavesAnEmptyArrayThatGrowsAgain) {
  OwnedArray array(ArrayOf<double>(kArrayDouble, {2.5}));
  RemoveElement(array.a, 0);
  EXPECT_EQ(array->upperBounds[0], -1);
  EXPECT_EQ(array->bufferLength, 0);
  EXPECT_EQ(array->growthStep, 16);
  InsertElement(array.a, 0, 4.5);
  EXPECT_EQ(ElementsOf<double>(array.a), (std::vector<double>{4.5}));
  EXPECT_EQ(array->bufferLength, 128);
  RemoveElement(array.a, 0);
  // The removed 4.5 must not reappear in the regrown array, whose elements both read zero.
  RedimArray(array.a, 1);
  EXPECT_EQ(ElementsOf<double>(array.a), (std::vector<double>{0, 0}));
}

TEST_F(ArrayLength, StringsInsertedAreHeldAndRemovedOnesReleasedOnce) {
  OwnedString first(MakeString("first"));
  OwnedString second(MakeString("second"));
  OwnedArray array(CreateArray(1, kArrayString, -1));
  InsertElement(array.a, 0, first.s);
  InsertElement(array.a, 0, second.s);
  InsertElement(array.a, 2, first.s);
  InsertElement(array.a, 1, static_cast<StringRecord*>(nullptr));
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a),
            (std::vector<StringRecord*>{second.s, nullptr, first.s, first.s}));
  // One reference is the test's and two belong to the places that hold the string, since each
  // place counts separately.
  EXPECT_EQ(first.s->count, 3u);
  EXPECT_EQ(second.s->count, 2u);
  RemoveElement(array.a, 2);
  // Index 1 holds nil, so this removal releases nothing and both counts stay as they were.
  RemoveElement(array.a, 1);
  EXPECT_EQ(first.s->count, 2u);
  EXPECT_EQ(second.s->count, 2u);
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a), (std::vector<StringRecord*>{second.s, first.s}));
}

TEST_F(ArrayLength, ObjectsInsertedThroughACastWrapperAreClassChecked) {
  RuntimeClass* other = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  other->instanceSize = 24;
  RuntimeObjectHeader* fitting = NewObject();
  RuntimeObjectHeader* foreign = RuntimeNewObject(other);
  OwnedArray array(CreateArray(1, kArrayObject, -1));
  // The wrapper accepts only objects that fit its class but works on the wrapped array, so the
  // results are read from the array itself.
  OwnedArray wrapper(RuntimeCreateArrayCastWrapper(array.a, fitting->classPtr));
  InsertElement(wrapper.a, 0, fitting);
  InsertElement(wrapper.a, 0, foreign);
  // Nil fits any class and is stored. Only the foreign object raises, and its count below shows
  // that the array took no reference to it.
  InsertElement(wrapper.a, 1, static_cast<RuntimeObjectHeader*>(nullptr));
  EXPECT_EQ(TakeRaised(), Raised(1, "IllegalCastException"));
  EXPECT_EQ(ElementsOf<RuntimeObjectHeader*>(array.a), (std::vector<RuntimeObjectHeader*>{fitting, nullptr}));
  EXPECT_EQ(foreign->refCount, 1);
  RemoveElement(wrapper.a, 0);
  RedimArray(wrapper.a, 2);
  EXPECT_EQ(ElementsOf<RuntimeObjectHeader*>(array.a), (std::vector<RuntimeObjectHeader*>(3, nullptr)));
  EXPECT_EQ(fitting->refCount, 1);
  // The array has already let go of fitting, so these are the last references. The foreign object
  // has to go before its class is destroyed.
  RuntimeUnlockObject(fitting);
  RuntimeUnlockObject(foreign);
  RuntimeDestroyClass(other);
}

// The members fill eight bytes without padding. The equality operator is what lets whole vectors
// of points be compared.
struct Point {
  int32_t x;
  int16_t y;
  int16_t z;
  bool operator==(const Point& other) const { return x == other.x && y == other.y && z == other.z; }
};

TEST_F(ArrayLength, StructuresAreInsertedAsCopiesAndRemovedWhole) {
  StructureArray* record = RuntimeCreateStructureArray(nullptr, 1, sizeof(Point), -1);
  Array* array = AsArray(record);
  Point source{1, 2, 3};
  // Structures are passed by address and copied, so changing source afterwards leaves the stored
  // element alone.
  InsertElement(array, 0, &source);
  source.x = 99;
  EXPECT_EQ(ElementsOf<Point>(array), (std::vector<Point>{{1, 2, 3}}));
  InsertElement(array, 1, &source);
  // An element of the array itself, though the insert grows and moves the storage.
  for (int i = 0; i < 20; ++i) {
    InsertElement(array, 0, CallSlot<Point*>(array->methodTable->get, array, record->upperBounds[0]));
  }
  // Two elements and twenty inserts outgrow the first 16 places. The source also shifts by one on
  // each insert at the front, so reading it too late would copy the neighbour: with {1, 2, 3} and
  // {99, 2, 3}, the old address would then hold {1, 2, 3}.
  std::vector<Point> elements = ElementsOf<Point>(array);
  ASSERT_EQ(elements.size(), 22u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(elements[i], (Point{99, 2, 3})) << i;
  EXPECT_EQ(elements[20], (Point{1, 2, 3}));
  EXPECT_EQ(elements[21], (Point{99, 2, 3}));
  RemoveElement(array, 20);
  // After the first removal 20 is the last index, so 22 raises and the length stays at 21
  // elements.
  RemoveElement(array, 22);
  EXPECT_EQ(TakeRaised(), Raised(1, "OutOfBoundsException"));
  EXPECT_EQ(record->bufferLength, static_cast<int32_t>(21 * sizeof(Point)));
  EXPECT_EQ(ElementsOf<Point>(array)[20], (Point{99, 2, 3}));
  RuntimeUnlockArray(array);
}

// What the record must show after each operation, kept beside a plain vector.
struct LengthModel {
  // The starting values are those of an empty array: no buffer and a step of 16 elements.
  std::vector<int32_t> elements;
  int32_t bufferLength = 0;
  int32_t growthStep = 16;

  void Insert(int32_t index, int32_t value) {
    const int32_t needed = static_cast<int32_t>(elements.size() + 1) * 4;
    if (needed > bufferLength) {
      // One step is enough because an insert adds one element and the step is at least 16.
      // Doubling from 65536 gives 131072, where the condition stops it.
      bufferLength += 4 * growthStep;
      if (growthStep <= 131071) growthStep *= 2;
    }
    elements.insert(elements.begin() + index, value);
  }
  void Exact() {
    bufferLength = static_cast<int32_t>(elements.size()) * 4;
    growthStep = 16;
  }
  void Remove(int32_t index) {
    elements.erase(elements.begin() + index);
    Exact();
  }
  // A bound of -1 empties the vector. The real array keeps its spare room when the bound does not
  // change, so this matches it only for a new bound or a buffer that already fits exactly.
  void Redim(int32_t upperBound) {
    elements.resize(upperBound + 1, 0);
    Exact();
  }
};

// Long runs of appends, pops and one-step Redims, past the last doubling of
// the step, with a few jumps between: the record and its elements match the model.
TEST_F(ArrayLength, LongRunsOfLengthChangesKeepTheRecordsLengths) {
  OwnedArray array(CreateArray(1, kArrayInt32, -1));
  LengthModel model;
  // A fixed seed makes every run perform the same operations, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    // Unsigned arithmetic wraps without undefined behaviour. The shift drops the low bits, which
    // repeat quickly in such a generator. The result runs from 0 to range - 1, so range must not
    // be zero.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  // A failed ASSERT inside the lambda returns from the lambda only, so the test carries on after
  // it.
  auto check = [&](const char* after, int step) {
    ASSERT_EQ(array->upperBounds[0] + 1, static_cast<int32_t>(model.elements.size())) << after << " " << step;
    ASSERT_EQ(array->bufferLength, model.bufferLength) << after << " " << step;
    ASSERT_EQ(array->growthStep, model.growthStep) << after << " " << step;
  };
  for (int round = 0; round < 6; ++round) {
    const int appends = 1 + next(300000);
    for (int i = 0; i < appends; ++i) {
      // The bound is read before the insert because the insert changes it, and the model needs the
      // same index.
      const int32_t ub = array->upperBounds[0];
      InsertElement(array.a, ub + 1, int32_t{i ^ round});
      model.Insert(ub + 1, i ^ round);
      // Comparing now and then during the run shows a mismatch near the append that caused it.
      if (i % 4099 == 0) check("append", i);
    }
    check("appends", round);
    // The emptiness test also protects next from a range of zero.
    for (int i = next(1000); i > 0 && !model.elements.empty(); --i) {
      const int32_t at = next(static_cast<uint32_t>(model.elements.size()));
      RemoveElement(array.a, at);
      model.Remove(at);
    }
    check("removes", round);
    for (int i = next(100000); i > 0 && !model.elements.empty(); --i) {
      const int32_t ub = array->upperBounds[0];
      RemoveElement(array.a, ub);
      model.Remove(ub);
    }
    check("pops", round);
    // Each step of one fits the buffer exactly and resets the growth step, so no spare room builds
    // up as it does with inserts.
    for (int i = next(100000); i > 0; --i) {
      const int32_t ub = array->upperBounds[0];
      RedimArray(array.a, ub + 1);
      model.Redim(ub + 1);
    }
    check("redims up", round);
    // The target lies between -1 and the current last index, so this Redim can empty the array but
    // not lengthen it.
    const int32_t target = next(static_cast<uint32_t>(model.elements.size() + 1)) - 1;
    RedimArray(array.a, target);
    model.Redim(target);
    check("redim down", round);
    ASSERT_EQ(ElementsOf<int32_t>(array.a), model.elements) << round;
  }
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(ArrayLength, InsertAndRemoveLeaveAStructureArrayOfTwoDimensionsAlone) {
  StructureArray* record = RuntimeCreateStructureArray(nullptr, 2, sizeof(Point), 1, 1);
  Array* array = AsArray(record);
  const Point point{5, 6, 7};
  InsertElement(array, 0, &point);
  RemoveElement(array, 0);
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "1 == array->dimensions");
  EXPECT_EQ(Asserts().reports[1].condition, "1 == array->dimensions");
  // Bounds 1 and 1 make four elements, all still zero, so neither call stored or moved anything.
  EXPECT_EQ(ElementsOf<Point>(array), std::vector<Point>(4));
  EXPECT_EQ(record->upperBounds[0], 1);
  RuntimeUnlockArray(array);
}

}  // namespace
}  // namespace kq::test
