#include "lang/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;
using test::RecordRaises;

using Bytes = std::vector<uint8_t>;

// Holds one reference to a block and gives it back.
struct Block {
  MemoryBlockObject* object;
  explicit Block(MemoryBlockObject* taken) : object(taken) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { RuntimeUnlockObject(object ? &object->header : nullptr); }
  MemoryBlockObject* operator->() const { return object; }
  Bytes Contents() const { return Bytes(object->data, object->data + object->size); }
};

Block BlockOf(const Bytes& bytes) { return Block(NewOwnedMemoryBlock(bytes.data(), int32_t(bytes.size()), 1)); }

std::vector<std::string> RaisedClasses() {
  std::vector<std::string> names;
  for (const test::RaisedException& raised : RecordRaises::Take()) names.push_back(raised.className);
  return names;
}

const std::vector<std::string> kOutOfBounds = {"OutOfBoundsException"};
const std::vector<std::string> kNothing = {};

class MemoryBlockTest : public testing::Test {
 protected:
  RecordRaises mRaises;
};

// One typed accessor: writes value at offset 1 of a 12-byte block and reads it back.
struct TypedCase {
  const char* name;
  std::function<void(MemoryBlockObject*, int32_t)> write;
  std::function<bool(MemoryBlockObject*, int32_t)> readsBack;
  Bytes littleEndianBytes;
};

std::vector<TypedCase> TypedCases() {
  return {
      {"Long", [](MemoryBlockObject* b, int32_t o) { memorySetLong(b, o, -2); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetLong(b, o) == -2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"Short", [](MemoryBlockObject* b, int32_t o) { memorySetShort(b, o, 0x18001); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetShort(b, o) == -32767 && memoryGetUShort(b, o) == 0x8001; },
       {0x01, 0x80}},
      {"Byte", [](MemoryBlockObject* b, int32_t o) { memorySetByte(b, o, 0x1F0); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetByte(b, o) == 0xF0; }, {0xF0}},
      {"CurrecyValue", [](MemoryBlockObject* b, int32_t o) { memorySetCurrency(b, o, 12345678); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetCurrency(b, o) == 12345678; },
       {0x4E, 0x61, 0xBC, 0x00, 0, 0, 0, 0}},
      {"Int64Value", [](MemoryBlockObject* b, int32_t o) { memorySetInt64(b, o, -0x0102030405060708LL); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetInt64(b, o) == -0x0102030405060708LL; },
       {0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}},
      {"UInt64Value", [](MemoryBlockObject* b, int32_t o) { memorySetUInt64(b, o, 0xF102030405060708ULL); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetUInt64(b, o) == 0xF102030405060708ULL; },
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0xF1}},
      {"UInt32Value", [](MemoryBlockObject* b, int32_t o) { memorySetUInt32(b, o, 0xF1020304); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetUInt32(b, o) == 0xF1020304; }, {0x04, 0x03, 0x02, 0xF1}},
      {"Int16Value", [](MemoryBlockObject* b, int32_t o) { memorySetInt16(b, o, -2); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetInt16(b, o) == -2 && memoryGetUInt16(b, o) == 0xFFFE; },
       {0xFE, 0xFF}},
      {"UInt16Value", [](MemoryBlockObject* b, int32_t o) { memorySetUInt16(b, o, 0x1F00E); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetUInt16(b, o) == 0xF00E; }, {0x0E, 0xF0}},
      {"Int8Value", [](MemoryBlockObject* b, int32_t o) { memorySetInt8(b, o, -128); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetInt8(b, o) == -128 && memoryGetUInt8(b, o) == 128; },
       {0x80}},
      {"UInt8Value", [](MemoryBlockObject* b, int32_t o) { memorySetUInt8(b, o, 0x1FF); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetUInt8(b, o) == 255 && memoryGetInt8(b, o) == -1; },
       {0xFF}},
      {"SingleValue", [](MemoryBlockObject* b, int32_t o) { memorySetSingle(b, o, -1.5f); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetSingle(b, o) == -1.5f; }, {0x00, 0x00, 0xC0, 0xBF}},
      {"DoubleValue", [](MemoryBlockObject* b, int32_t o) { memorySetDouble(b, o, 2.5); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetDouble(b, o) == 2.5; },
       {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
      {"BooleanValue", [](MemoryBlockObject* b, int32_t o) { memorySetBoolean(b, o, 0x100 | 0xFF); },
       [](MemoryBlockObject* b, int32_t o) { return memoryGetBoolean(b, o); }, {0x01}},
  };
}

TEST_F(MemoryBlockTest, TypedValuesInBothByteOrders) {
  for (const TypedCase& c : TypedCases()) {
    for (uint8_t littleEndian : {1, 0}) {
      Block block(newMemoryBlock(12));
      block->littleEndian = littleEndian;
      c.write(block.object, 1);
      Bytes expected(12, 0);
      for (size_t i = 0; i < c.littleEndianBytes.size(); ++i) {
        const size_t at = littleEndian ? i : c.littleEndianBytes.size() - 1 - i;
        expected[1 + at] = c.littleEndianBytes[i];
      }
      EXPECT_EQ(block.Contents(), expected) << c.name << " little endian " << int(littleEndian);
      EXPECT_TRUE(c.readsBack(block.object, 1)) << c.name << " little endian " << int(littleEndian);
    }
  }
  EXPECT_EQ(RaisedClasses(), kNothing);
}

TEST_F(MemoryBlockTest, LongStoresItsBytesInTheBlocksOrder) {
  Block block(newMemoryBlock(4));
  EXPECT_EQ(block->littleEndian, 1);
  memorySetLong(block.object, 0, 0x01020304);
  EXPECT_EQ(block.Contents(), (Bytes{4, 3, 2, 1}));
  block->littleEndian = 0;
  memorySetLong(block.object, 0, 0x01020304);
  EXPECT_EQ(block.Contents(), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(memoryGetLong(block.object, 0), 0x01020304);
}

// Every accessor keeps to an owned block's bytes and raises when asked beyond them.
TEST_F(MemoryBlockTest, OwnedBlocksTestEveryOffset) {
  for (const TypedCase& c : TypedCases()) {
    const int32_t width = int32_t(c.littleEndianBytes.size());
    for (int32_t offset : {-1, 12 - width + 1, 12, INT32_MAX}) {
      Block block(newMemoryBlock(12));
      c.write(block.object, offset);
      EXPECT_EQ(RaisedClasses(), kOutOfBounds) << c.name << " write at " << offset;
      EXPECT_EQ(block.Contents(), Bytes(12, 0)) << c.name;
      c.readsBack(block.object, offset);
      EXPECT_EQ(RaisedClasses(), kOutOfBounds) << c.name << " read at " << offset;
    }
    Block block(newMemoryBlock(12));
    c.write(block.object, 12 - width);
    EXPECT_TRUE(c.readsBack(block.object, 12 - width)) << c.name;
    Block empty(newMemoryBlock(0));
    c.readsBack(empty.object, 0);
    EXPECT_EQ(RaisedClasses(), kOutOfBounds) << c.name << " read from an empty block";
  }
}

TEST_F(MemoryBlockTest, BlocksFromAPtrAreNotBounded) {
  uint8_t foreign[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Block block(PtrToMemoryBlock(foreign + 4));
  EXPECT_EQ(block->owned, 0);
  EXPECT_EQ(memoryBlockGetSize(block.object, 0), -1);
  EXPECT_EQ(memoryBlockGetPtr(block.object), foreign + 4);
  EXPECT_EQ(memoryGetByte(block.object, -4), 1);
  memorySetShort(block.object, 2, 0x0A0B);
  EXPECT_EQ(foreign[6], 0x0B);
  EXPECT_EQ(foreign[7], 0x0A);
  EXPECT_EQ(RaisedClasses(), kNothing);
  EXPECT_EQ(MemoryBlockLeftB(block.object, 2), nullptr);

  Block nowhere(PtrToMemoryBlock(nullptr));
  memorySetLong(nowhere.object, 0, 1);
  EXPECT_EQ(memoryGetLong(nowhere.object, 0), 0);
  EXPECT_EQ(RaisedClasses(), (std::vector<std::string>{"OutOfBoundsException", "OutOfBoundsException"}));
}

TEST_F(MemoryBlockTest, ConstructorAndSize) {
  Block block(reinterpret_cast<MemoryBlockObject*>(ObjectDefinitionNewInstance(MemoryBlockClassDefinition())));
  EXPECT_EQ(block->littleEndian, 1);
  for (int32_t requested : {-5, 0}) {
    memoryBlockNewConstructor(block.object, requested);
    EXPECT_EQ(block->size, 0);
    EXPECT_EQ(block->owned, 1);
  }
  memoryBlockNewConstructor(block.object, 4);
  memorySetLong(block.object, 0, 0x04030201);
  memoryBlockSetSize(block.object, 0, 8);
  EXPECT_EQ(block.Contents(), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
  memoryBlockSetSize(block.object, 0, 2);
  EXPECT_EQ(block.Contents(), (Bytes{1, 2}));
  memoryBlockSetSize(block.object, 0, -1);
  EXPECT_EQ(RaisedClasses(), kOutOfBounds);
  EXPECT_EQ(block.Contents(), (Bytes{1, 2}));
  memoryBlockSetSize(block.object, 0, 0);
  EXPECT_EQ(memoryBlockGetSize(block.object, 0), 0);
  EXPECT_EQ(block->data, nullptr);

  uint8_t foreign[4] = {9, 9, 9, 9};
  Block wrapped(PtrToMemoryBlock(foreign));
  memoryBlockSetSize(wrapped.object, 0, 3);
  EXPECT_EQ(wrapped->owned, 1);
  EXPECT_EQ(wrapped.Contents(), (Bytes{0, 0, 0}));
  EXPECT_EQ(newMemoryBlock(-1), nullptr);
}

TEST_F(MemoryBlockTest, ConvertingFromAPtrAndBack) {
  uint8_t foreign[4] = {};
  Block block(newMemoryBlock(4));
  ConvertPtrToMemoryBlock(block.object, foreign);
  EXPECT_EQ(block->owned, 0);
  EXPECT_EQ(memoryBlockGetPtr(block.object), foreign);
  ConvertPtrToMemoryBlock(nullptr, foreign);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "self");
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "../Common/MemoryBlock");

  Block holder(newMemoryBlock(8));
  memorySetPtr(holder.object, 4, block.object);
  EXPECT_EQ(memoryGetUInt32(holder.object, 4), reinterpret_cast<uintptr_t>(foreign));
  Block pointed(memoryGetPtr(holder.object, 4));
  EXPECT_EQ(memoryBlockGetPtr(pointed.object), foreign);
  EXPECT_EQ(memoryGetPtr(holder.object, 0), nullptr);
  memorySetPtr(holder.object, 4, nullptr);
  EXPECT_EQ(memoryGetUInt32(holder.object, 4), 0u);
}

TEST_F(MemoryBlockTest, Colors) {
  const struct {
    int32_t bits;
    uint8_t littleEndian;
    uint32_t written;
    Bytes bytes;
    uint32_t read;
  } cases[] = {
      {24, 0, 0x112233, {0x11, 0x22, 0x33, 0}, 0x112233},
      {24, 1, 0x112233, {0x33, 0x22, 0x11, 0}, 0x112233},
      {32, 1, 0xAA112233, {0x33, 0x22, 0x11, 0xAA}, 0x112233},
      {32, 0, 0x112233, {0, 0x11, 0x22, 0x33}, 0x112233},
      {16, 1, 0xFFFFFF, {0xFF, 0x7F, 0, 0}, 0xF8F8F8},
      {16, 0, 0x84C6A5, {0x43, 0x14, 0, 0}, 0x80C0A0},
      {8, 1, 0x112233, {0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    Block block(newMemoryBlock(4));
    block->littleEndian = c.littleEndian;
    memorySetColor(block.object, 0, c.bits, c.written);
    EXPECT_EQ(block.Contents(), c.bytes) << c.bits << " " << int(c.littleEndian);
    EXPECT_EQ(memoryGetColor(block.object, 0, c.bits), c.read) << c.bits << " " << int(c.littleEndian);
  }
  Block block(newMemoryBlock(4));
  memorySetColor(block.object, 2, 24, 0x112233);
  EXPECT_EQ(memoryGetColor(block.object, 2, 24), 0u);
  EXPECT_EQ(RaisedClasses(), (std::vector<std::string>{"OutOfBoundsException", "OutOfBoundsException"}));
  EXPECT_EQ(memoryGetColor(block.object, 2, 16), 0u);
  EXPECT_EQ(RaisedClasses(), kNothing);
}

TEST_F(MemoryBlockTest, StringValuesAreBytes) {
  Block block(newMemoryBlock(6));
  block->data[5] = 0x7F;
  OwnedString abc(MakeString("abc"));
  memorySetString(block.object, 0, 5, abc.s);
  EXPECT_EQ(block.Contents(), (Bytes{'a', 'b', 'c', 0, 0, 0x7F}));
  OwnedString longer(MakeString("uvwxyz"));
  memorySetString(block.object, 1, 2, longer.s);
  EXPECT_EQ(block.Contents(), (Bytes{'a', 'u', 'v', 0, 0, 0x7F}));

  OwnedString read(memoryGetString(block.object, 0, 3, nullptr));
  EXPECT_EQ(BytesOf(read.s), "auv");
  EXPECT_EQ(StringEncoding(read.s), kEncodingUnspecified);
  TextEncodingObject* latin1 = EncodingsGetFromCode(kEncodingLatin1);
  OwnedString tagged(memoryGetString(block.object, 1, 2, latin1));
  EXPECT_EQ(StringEncoding(tagged.s), kEncodingLatin1);
  RuntimeUnlockObject(&latin1->header);
  OwnedString none(memoryGetString(block.object, 6, 0, nullptr));
  EXPECT_EQ(none.s, nullptr);
  EXPECT_EQ(RaisedClasses(), kNothing);

  memorySetString(block.object, 2, 5, abc.s);
  EXPECT_EQ(memoryGetString(block.object, 2, 5, nullptr), nullptr);
  memorySetString(block.object, 0, -1, abc.s);
  EXPECT_EQ(memoryGetString(block.object, 0, -1, nullptr), nullptr);
  EXPECT_EQ(RaisedClasses().size(), 4u);
  EXPECT_EQ(block.Contents(), (Bytes{'a', 'u', 'v', 0, 0, 0x7F}));
}

TEST_F(MemoryBlockTest, CStrings) {
  Block block(newMemoryBlock(6));
  OwnedString hi(MakeString("hi"));
  memorySetCString(block.object, 3, hi.s);
  EXPECT_EQ(block.Contents(), (Bytes{0, 0, 0, 'h', 'i', 0}));
  OwnedString read(memoryGetCString(block.object, 3));
  EXPECT_EQ(BytesOf(read.s), "hi");
  EXPECT_EQ(StringEncoding(read.s), kEncodingUnspecified);
  EXPECT_EQ(RaisedClasses(), kNothing);

  memorySetCString(block.object, 4, hi.s);
  EXPECT_EQ(RaisedClasses(), kOutOfBounds);
  std::memset(block->data, 'x', 6);
  EXPECT_EQ(memoryGetCString(block.object, 0), nullptr);
  EXPECT_EQ(memoryGetCString(block.object, 6), nullptr);
  EXPECT_EQ(RaisedClasses(), (std::vector<std::string>{"OutOfBoundsException", "OutOfBoundsException"}));

  char foreign[] = "outside";
  Block wrapped(PtrToMemoryBlock(foreign));
  OwnedString outside(memoryGetCString(wrapped.object, 3));
  EXPECT_EQ(BytesOf(outside.s), "side");
}

TEST_F(MemoryBlockTest, PascalStrings) {
  Block block(newMemoryBlock(5));
  OwnedString abc(MakeString("abc"));
  memorySetPString(block.object, 1, abc.s);
  EXPECT_EQ(block.Contents(), (Bytes{0, 3, 'a', 'b', 'c'}));
  OwnedString read(memoryGetPString(block.object, 1));
  EXPECT_EQ(BytesOf(read.s), "abc");
  EXPECT_EQ(RaisedClasses(), kNothing);
  memorySetPString(block.object, 2, abc.s);
  block->data[3] = 2;
  EXPECT_EQ(memoryGetPString(block.object, 3), nullptr);
  EXPECT_EQ(memoryGetPString(block.object, 5), nullptr);
  EXPECT_EQ(RaisedClasses().size(), 3u);

  Block large(newMemoryBlock(301));
  OwnedString text(MakeString(std::string(300, 'z')));
  memorySetPString(large.object, 0, text.s);
  EXPECT_EQ(large->data[0], 300 % 256);
  EXPECT_EQ(large->data[300], 'z');
}

TEST_F(MemoryBlockTest, WideStringsUseFourBytesPerUnit) {
  for (uint8_t littleEndian : {1, 0}) {
    Block block(newMemoryBlock(14));
    block->littleEndian = littleEndian;
    OwnedString text(MakeString("h\xC3\xA9", kEncodingUTF8));
    memorySetWString(block.object, 2, text.s);
    const Bytes little = {0, 0, 'h', 0, 0, 0, 0xE9, 0, 0, 0, 0, 0, 0, 0};
    const Bytes big = {0, 0, 0, 0, 0, 'h', 0, 0, 0, 0xE9, 0, 0, 0, 0};
    EXPECT_EQ(block.Contents(), littleEndian ? little : big);
    OwnedString read(memoryGetWString(block.object, 2));
    EXPECT_EQ(StringEncoding(read.s), kEncodingUTF16);
    EXPECT_EQ(BytesOf(read.s), std::string("h\0\xE9\0", 4));
  }
  EXPECT_EQ(RaisedClasses(), kNothing);

  Block block(newMemoryBlock(10));
  OwnedString text(MakeString("hi"));
  memorySetWString(block.object, 0, text.s);
  EXPECT_EQ(RaisedClasses(), kOutOfBounds);
  memorySetLong(block.object, 0, 'h');
  memorySetLong(block.object, 4, 'i');
  EXPECT_EQ(memoryGetWString(block.object, 0), nullptr);
  EXPECT_EQ(RaisedClasses(), kOutOfBounds);
  memorySetWString(block.object, 6, nullptr);
  EXPECT_EQ(memoryGetLong(block.object, 6), 0);
}

TEST_F(MemoryBlockTest, Slices) {
  const Bytes ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const struct {
    const char* name;
    std::function<MemoryBlockObject*(MemoryBlockObject*)> slice;
    Bytes bytes;  // empty: no block
  } cases[] = {
      {"MidB(-2, 5)", [](MemoryBlockObject* b) { return MemoryBlockMidB3(b, -2, 5); }, {0, 1, 2}},
      {"MidB(8, 5)", [](MemoryBlockObject* b) { return MemoryBlockMidB3(b, 8, 5); }, {8, 9}},
      {"MidB(10, 1)", [](MemoryBlockObject* b) { return MemoryBlockMidB3(b, 10, 1); }, {}},
      {"MidB(3, 0)", [](MemoryBlockObject* b) { return MemoryBlockMidB3(b, 3, 0); }, {}},
      {"MidB(-5, 5)", [](MemoryBlockObject* b) { return MemoryBlockMidB3(b, -5, 5); }, {}},
      {"MidB(7)", [](MemoryBlockObject* b) { return MemoryBlockMidB2(b, 7); }, {7, 8, 9}},
      {"LeftB(4)", [](MemoryBlockObject* b) { return MemoryBlockLeftB(b, 4); }, {0, 1, 2, 3}},
      {"LeftB(0)", [](MemoryBlockObject* b) { return MemoryBlockLeftB(b, 0); }, {}},
      {"RightB(3)", [](MemoryBlockObject* b) { return MemoryBlockRightB(b, 3); }, {7, 8, 9}},
      {"RightB(20)", [](MemoryBlockObject* b) { return MemoryBlockRightB(b, 20); }, ten},
  };
  Block block = BlockOf(ten);
  block->littleEndian = 0;
  for (const auto& c : cases) {
    Block slice(c.slice(block.object));
    if (c.bytes.empty()) {
      EXPECT_EQ(slice.object, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(slice.object, nullptr) << c.name;
    EXPECT_EQ(slice.Contents(), c.bytes) << c.name;
    EXPECT_EQ(slice->owned, 1) << c.name;
    EXPECT_EQ(slice->littleEndian, 0) << c.name;
  }
}

TEST_F(MemoryBlockTest, AddingJoinsTheBytes) {
  Block a = BlockOf({1, 2});
  Block b = BlockOf({3});
  Block sum(MemoryBlockAddOperator(a.object, b.object));
  EXPECT_EQ(sum.Contents(), (Bytes{1, 2, 3}));
  Block left(MemoryBlockAddOperator(nullptr, b.object));
  EXPECT_EQ(left.Contents(), (Bytes{3}));
  Block none(MemoryBlockAddOperator(nullptr, nullptr));
  EXPECT_EQ(none->size, 0);
}

TEST_F(MemoryBlockTest, StringConversions) {
  Block block = BlockOf({'a', 0, 'b'});
  OwnedString text(MemoryBlockToStringOperator(block.object));
  EXPECT_EQ(BytesOf(text.s), std::string("a\0b", 3));
  OwnedString word(MakeString("word"));
  MemoryBlockFromStringOperator(block.object, word.s);
  EXPECT_EQ(block.Contents(), (Bytes{'w', 'o', 'r', 'd'}));
  MemoryBlockFromStringOperator(block.object, nullptr);
  EXPECT_EQ(block->size, 0);
  EXPECT_EQ(block->owned, 1);
  EXPECT_EQ(MemoryBlockToStringOperator(block.object), nullptr);
}

TEST_F(MemoryBlockTest, Comparison) {
  Block a = BlockOf({1, 2});
  Block b = BlockOf({1, 5});
  Block prefix = BlockOf({1});
  Block same = BlockOf({1, 2});
  Block empty(newMemoryBlock(0));
  uint8_t foreign[2] = {1, 2};
  Block wrapped(PtrToMemoryBlock(foreign));
  Block alias(PtrToMemoryBlock(a->data));
  const struct {
    MemoryBlockObject* left;
    MemoryBlockObject* right;
    int32_t result;
  } cases[] = {
      {a.object, b.object, -3},       {b.object, a.object, 3},        {a.object, a.object, 0},
      {a.object, same.object, 0},     {prefix.object, a.object, -1},  {a.object, prefix.object, 1},
      {nullptr, empty.object, 0},     {empty.object, nullptr, 0},     {nullptr, a.object, -1},
      {a.object, nullptr, 1},         {wrapped.object, nullptr, -1},  {wrapped.object, empty.object, 0},
      {wrapped.object, a.object, -1}, {alias.object, a.object, 0},    {nullptr, nullptr, 0},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(MemoryBlockCompareOperator(cases[i].left, cases[i].right), cases[i].result) << "case " << i;
  }
}

TEST_F(MemoryBlockTest, ClassDefinition) {
  ObjectDefinition* definition = MemoryBlockClassDefinition();
  EXPECT_EQ(definition->objectSize, 36u);
  EXPECT_STREQ(definition->initializer.exportName, "MemoryBlockInitializer");
  EXPECT_STREQ(definition->finalizer.exportName, "MemoryBlockFinalizer");
  InstanceVariable* littleEndian = ObjectDefinitionGetIvars(definition);
  ASSERT_NE(littleEndian, nullptr);
  EXPECT_EQ(BytesOf(littleEndian->name), "LittleEndian");
  EXPECT_EQ(littleEndian->parameter, 33u);
  ASSERT_NE(littleEndian->next, nullptr);
  EXPECT_EQ(BytesOf(littleEndian->next->name), "Size");
  int methods = 0;
  for (ObjectMethod* method = definition->methods; method; method = method->next) {
    ++methods;
    if (BytesOf(method->name) == "Long") {
      EXPECT_STREQ(method->entry.secondFunction.exportName, "memorySetLong");
    }
  }
  EXPECT_EQ(methods, 33);
}

}  // namespace
}  // namespace kq
