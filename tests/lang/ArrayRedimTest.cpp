/*
 * Checks that resizing an array keeps each element at its indices, although its place in the
 * buffer may change. Each test fills an array, calls RedimArray with new upper bounds and compares
 * the whole buffer, in which the first index varies fastest. Elements outside the new bounds are
 * dropped, with strings and objects released, and new places hold zero or nil. Bounds that make no
 * array raise an exception and must leave the old bounds and contents as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArrayRedim = ArrayFixture;

TEST_F(ArrayRedim, ElementsKeepTheirIndicesNotTheirPositions) {
  OwnedArray array(CreateArray(2, kArrayInt32, 2, 3));
  for (int32_t i = 0; i <= 2; ++i) {
    for (int32_t j = 0; j <= 3; ++j) SetElement(array.a, 10 * i + j, i, j);
  }
  RedimArray(array.a, 3, 2);
  EXPECT_EQ(array->upperBounds[0], 3);
  EXPECT_EQ(array->upperBounds[1], 2);
  EXPECT_EQ(array->bufferLength, 48);
  EXPECT_EQ(array->growthStep, 16);
  // Each group of four is one value of j. With three rows, (0, 1) was at position 3; with four it
  // is at 4, so the value 1 moves. Row 3 is new and zero, and the values with j = 3 are gone.
  EXPECT_EQ(ElementsOf<int32_t>(array.a), (std::vector<int32_t>{0, 10, 20, 0, 1, 11, 21, 0, 2, 12, 22, 0}));
  EXPECT_TRUE(TakeRaised().empty());
}

// Each kind moves its elements whole, in the two-dimensional and the general table alike.
TEST_F(ArrayRedim, EveryKindAndShapeMovesWholeElements) {
  const ArrayElementType types[] = {kArrayInt32,  kArraySingle, kArrayDouble, kArrayUInt8,    kArrayInt8,
                                    kArrayUInt16, kArrayInt16,  kArrayUInt32, kArrayUInt64,   kArrayInt64,
                                    kArrayPtr,    kArrayColor,  kArrayCurrency, kArrayBoolean};
  for (ArrayElementType type : types) {
    for (int32_t dimensions : {2, 3}) {
      // The last bound counts only for three dimensions. Either way there are four elements, 2 * 2
      // or 2 * 2 * 1, so the same bytes serve both shapes.
      OwnedArray array(CreateArray(dimensions, type, 1, 1, 0));
      const size_t size = ElementSizeOf(array.a);
      std::vector<uint8_t> bytes(4 * size);
      // Counting starts at 1 so that a kept byte can be told from the zeros of a new element.
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
      std::memcpy(array->buffer, bytes.data(), bytes.size());
      if (dimensions == 2) {
        RedimArray(array.a, 2, 0);
      } else {
        RedimArray(array.a, 2, 0, 0);
      }
      // (0, 0) and (1, 0) stay in place, (2, 0) is new.
      std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 2 * size);
      expected.resize(3 * size, 0);
      const auto* now = static_cast<const uint8_t*>(array->buffer);
      EXPECT_EQ(std::vector<uint8_t>(now, now + 3 * size), expected) << type << " " << dimensions;
      EXPECT_EQ(array->bufferLength, static_cast<int32_t>(3 * size));
    }
  }
}

TEST_F(ArrayRedim, DroppedStringsAreReleasedAndKeptOnesMoved) {
  OwnedString texts[4];
  OwnedArray array(CreateArray(2, kArrayString, 1, 1));
  for (int i = 0; i < 4; ++i) {
    texts[i].s = MakeString("text" + std::to_string(i));
    // Text i goes to (i % 2, i / 2), which is storage position i, so texts[0] is the one at (0,
    // 0).
    SetElement(array.a, texts[i].s, i % 2, i / 2);
  }
  RedimArray(array.a, 0, 0);
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a), (std::vector<StringRecord*>{texts[0].s}));
  // The kept text still has the test's count and the array's. A 1 for it would mean it was moved
  // and also released, and a 2 for the others a leak.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(texts[i].s->count, i == 0 ? 2u : 1u) << i;
}

TEST_F(ArrayRedim, DroppedObjectsGoInStorageOrder) {
  OwnedArray array(CreateArray(2, kArrayObject, 1, 1));
  RuntimeObjectHeader* objects[4];
  for (int i = 0; i < 4; ++i) {
    objects[i] = NewObject();
    SetElement(array.a, objects[i], i % 2, i / 2);
    // This leaves the array with the only count, so dropping an element destroys the object and
    // records it in Destroyed().
    RuntimeUnlockObject(objects[i]);
  }
  RedimArray(array.a, 0, 0);
  // The expected order is by position: (1, 0), (0, 1), (1, 1).
  EXPECT_EQ(Destroyed(), (std::vector<RuntimeObjectHeader*>{objects[1], objects[2], objects[3]}));
  EXPECT_EQ(objects[0]->refCount, 1);
}

TEST_F(ArrayRedim, TheSameBoundsRebuildTheSameContents) {
  OwnedArray array(CreateArray(3, kArrayInt16, 1, 2, 1));
  for (int16_t i = 0; i < 12; ++i) static_cast<int16_t*>(array->buffer)[i] = static_cast<int16_t>(i * 3);
  std::vector<int16_t> before = ElementsOf<int16_t>(array.a);
  RedimArray(array.a, 1, 2, 1);
  EXPECT_EQ(ElementsOf<int16_t>(array.a), before);
}

TEST_F(ArrayRedim, AnEmptyDimensionEmptiesTheArrayAndKeepsEveryBound) {
  OwnedString text(MakeString("held"));
  OwnedArray array(CreateArray(2, kArrayString, 1, 1));
  SetElement(array.a, text.s, 1, 1);
  // A bound of -1 means no elements, which is valid, unlike -2. The array lets go of its buffer
  // and its string but stores both bounds as given.
  RedimArray(array.a, 4, -1);
  EXPECT_EQ(array->buffer, nullptr);
  EXPECT_EQ(array->bufferLength, 0);
  EXPECT_EQ(array->upperBounds[0], 4);
  EXPECT_EQ(array->upperBounds[1], -1);
  EXPECT_EQ(text.s->count, 1u);
  RedimArray(array.a, 1, 2);
  // Nothing was left to carry over, so all 2 * 3 places are nil, even (1, 1), which once held the
  // text.
  EXPECT_EQ(ElementsOf<StringRecord*>(array.a), std::vector<StringRecord*>(6, nullptr));
}

TEST_F(ArrayRedim, ZeroDimensionsKeepTheirElement) {
  // With no dimensions there is still one element, reached without an index, and a redim without
  // bounds has to keep it.
  OwnedArray array(CreateArray(0, kArrayDouble));
  SetElement(array.a, 2.5);
  RedimArray(array.a);
  EXPECT_EQ(ElementsOf<double>(array.a), (std::vector<double>{2.5}));
}

TEST_F(ArrayRedim, BoundsThatMakeNoArrayRaiseAndChangeNothing) {
  OwnedArray array(CreateArray(2, kArrayUInt8, 1, 1));
  std::memset(array->buffer, 7, 4);
  RedimArray(array.a, 1, -2);
  // The count 65536 * 65536 would wrap to 0 in 32 bits and pass for an empty array. In the next
  // call even one bound plus 1 no longer fits an int32_t.
  RedimArray(array.a, 65535, 65535);  // 2^32 elements
  RedimArray(array.a, INT32_MAX, INT32_MAX);
  EXPECT_EQ(TakeRaised(), (Raised{"OutOfBoundsException", "OutOfMemoryException", "OutOfMemoryException"}));
  // The first call had a valid first bound, so all bounds must be judged before one is stored or
  // the buffer is touched.
  EXPECT_EQ(array->upperBounds[0], 1);
  EXPECT_EQ(array->upperBounds[1], 1);
  EXPECT_EQ(ElementsOf<uint8_t>(array.a), std::vector<uint8_t>(4, 7));
}

// Three bytes match none of the usual scalar widths, so these elements need a copy of arbitrary
// size. The comparison lets vectors of them be checked.
struct Triple {
  uint8_t bytes[3];
  bool operator==(const Triple& other) const { return std::memcmp(bytes, other.bytes, 3) == 0; }
};

TEST_F(ArrayRedim, StructureArraysOfEveryShapeKeepTheirBytes) {
  StructureArray* lineRecord = RuntimeCreateStructureArray(nullptr, 1, sizeof(Triple), 1);
  Array* line = AsArray(lineRecord);
  const Triple a{{1, 2, 3}};
  const Triple b{{4, 5, 6}};
  CallSlot<void>(line->methodTable->set, line, &a, 0);
  CallSlot<void>(line->methodTable->set, line, &b, 1);
  RedimArray(line, 3);
  EXPECT_EQ(ElementsOf<Triple>(line), (std::vector<Triple>{a, b, {}, {}}));
  EXPECT_EQ(lineRecord->bufferLength, 12);
  RuntimeUnlockArray(line);

  StructureArray* gridRecord = RuntimeCreateStructureArray(nullptr, 2, sizeof(Triple), 1, 0);
  Array* grid = AsArray(gridRecord);
  CallSlot<void>(grid->methodTable->set, grid, &b, 1, 0);
  RedimArray(grid, 0, 1);
  // The element b was at (1, 0), storage position 1, which is now (0, 1). A copy by position would
  // wrongly leave it there; by index it is dropped and both places are zero.
  EXPECT_EQ(ElementsOf<Triple>(grid), (std::vector<Triple>{{}, {}}));
  RedimArray(grid, 2, -2);
  EXPECT_EQ(TakeRaised(), Raised(1, "OutOfBoundsException"));
  EXPECT_EQ(gridRecord->upperBounds[1], 1);
  RuntimeUnlockArray(grid);
}

// Once its last element is removed a one-dimensional structure array holds a
// block of no bytes; growing it reads nothing from there.
TEST_F(ArrayRedim, AStructureArrayEmptiedByRemoveGrowsFromNothing) {
  Array* array = AsArray(RuntimeCreateStructureArray(nullptr, 1, sizeof(Triple), 0));
  RemoveElement(array, 0);
  RedimArray(array, 1);
  EXPECT_EQ(ElementsOf<Triple>(array), (std::vector<Triple>{{}, {}}));
  RuntimeUnlockArray(array);
}

}  // namespace
}  // namespace kq::test
