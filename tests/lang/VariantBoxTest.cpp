/*
 * Checks how plain values, strings and structures are boxed into variant objects. Each test calls
 * a conversion function and looks at the result through its class, its reference count, its
 * VarType and the payload that follows the 24-byte object header. Boxes that hold strings own a
 * reference to them, so those tests follow the string's count from creation to the box's release.
 * Objects are not boxed at all but returned with one more reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "kernel/loader/RelocEntry.h"
#include "lang/Variant.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using Boxing = VariantFixture;

// The value's bytes as they lie in memory, so that payloads of different types can be compared
// with one memcmp.
template <typename T>
std::vector<uint8_t> Bytes(T value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

struct BoxCase {
  const char* className;
  uint32_t instanceSize;
  int32_t varType;
  // Called twice for a case, to show that two boxes share a class but not an object.
  std::function<RuntimeObjectHeader*()> make;
  std::vector<uint8_t> payload;
};

const char kCText[] = "text";
// Characters of 32 bits, ended by a zero.
const uint32_t kWText[] = {'w', 0};
// The first byte is the length, 2, and no zero ends the text.
const uint8_t kPText[] = {2, 'p', 's'};

TEST_F(Boxing, EveryScalarGetsItsClassPayloadAndVarType) {
  // An instance size is the 24-byte header plus the payload, 28 for four bytes and 32 for eight;
  // the Boolean also takes 28, though only its one byte is compared. Signed and unsigned integers
  // of one width share a VarType and differ only in class. Adding 0 turns the text arrays into
  // pointers, so the payload expected is the address, not the characters.
  const BoxCase cases[] = {
      {"_VariantInt32", 28, 2, [] { return Int32ToVariant(-5); }, Bytes<int32_t>(-5)},
      {"_VariantUInt32", 28, 2, [] { return UInt32ToVariant(0xFFFFFFFFu); }, Bytes<uint32_t>(0xFFFFFFFFu)},
      {"_VariantInt64", 32, 3, [] { return Int64ToVariant(INT64_MIN); }, Bytes<int64_t>(INT64_MIN)},
      {"_VariantUInt64", 32, 3, [] { return UInt64ToVariant(UINT64_MAX); }, Bytes<uint64_t>(UINT64_MAX)},
      {"_VariantSingle", 28, 4, [] { return SingleToVariant(1.5f); }, Bytes<float>(1.5f)},
      {"_VariantDouble", 32, 5, [] { return DoubleToVariant(-0.25); }, Bytes<double>(-0.25)},
      {"_VariantCurrency", 32, 6, [] { return CurrencyToVariant(-123450000); }, Bytes<int64_t>(-123450000)},
      {"_VariantBoolean", 28, 11, [] { return BooleanToVariant(0x80); }, Bytes<uint8_t>(0x80)},
      {"_VariantColor", 28, 16, [] { return ColorToVariant(0xFF8000); }, Bytes<uint32_t>(0xFF8000)},
      {"_VariantCString", 28, 18, [] { return CStringToVariant(kCText); }, Bytes(kCText + 0)},
      {"_VariantWString", 28, 19, [] { return WStringToVariant(kWText); }, Bytes(kWText + 0)},
      {"_VariantPString", 28, 20, [] { return PStringToVariant(kPText); }, Bytes(kPText + 0)},
      {"_VariantCFStringRef", 28, 21, [] { return CFStringRefToVariant(0x1234); }, Bytes<uint32_t>(0x1234)},
      {"_VariantWindowPtr", 28, 22, [] { return WindowPtrToVariant(0x8000000u); }, Bytes<uint32_t>(0x8000000u)},
      {"_VariantOSType", 28, 23, [] { return OSTypeToVariant(0x54455854); }, Bytes<uint32_t>(0x54455854)},
      {"_VariantPtr", 28, 26, [] { return PtrToVariant(0xDEADBEEF); }, Bytes<uint32_t>(0xDEADBEEF)},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.className);
    OwnedVariant box(c.make());
    ASSERT_NE(box.v, nullptr);
    EXPECT_EQ(ClassNameOf(box.v), c.className);
    EXPECT_EQ(box.v->classPtr->instanceSize, c.instanceSize);
    EXPECT_EQ(box.v->refCount, 1);
    EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(box.v) + 24, c.payload.data(), c.payload.size()), 0);
    EXPECT_EQ(VarType(box.v), c.varType);
    EXPECT_FALSE(IsNull(box.v));
    EXPECT_FALSE(VariantIsArray(box.v));
    // -1 means the variant is not an array.
    EXPECT_EQ(VariantGetArrayElementType(box.v), -1);
    OwnedVariant second(c.make());
    EXPECT_EQ(second.v->classPtr, box.v->classPtr);
    EXPECT_NE(second.v, box.v);
  }
}

TEST_F(Boxing, StringBoxHoldsOneReferenceUntilItIsDestroyed) {
  OwnedString text(MakeString("hello"));
  // Released by hand rather than through OwnedVariant, since the count must be read again after
  // the box is gone.
  RuntimeObjectHeader* box = StringToVariant(text.s);
  EXPECT_EQ(PayloadOf<TULOstring>(box), text.s);
  // One reference belongs to the test and one to the box.
  EXPECT_EQ(text.s->count, 2u);
  EXPECT_EQ(VarType(box), 8);
  RuntimeUnlockObject(box);
  EXPECT_EQ(text.s->count, 1u);
}

TEST_F(Boxing, EmptyStringBoxIsNotNull) {
  OwnedVariant box(StringToVariant(nullptr));
  ASSERT_NE(box.v, nullptr);
  // An empty string is a null pointer, so VarType and IsNull can't judge by the payload and must
  // go by the box itself.
  EXPECT_EQ(PayloadOf<TULOstring>(box.v), nullptr);
  EXPECT_EQ(VarType(box.v), 8);
  EXPECT_FALSE(IsNull(box.v));
}

TEST_F(Boxing, DestructorReleasesTheStringOnceAndTheFinalizerFindsNothingLeft) {
  OwnedString text(MakeString("once"));
  RuntimeObjectHeader* box = StringToVariant(text.s);
  // Running the destructor early brings the count from 2 to 1 and clears the payload. The later
  // release of the box finds null there; a pointer left behind would be released again and take
  // away the test's own reference.
  StringObjectDestructor(box);
  EXPECT_EQ(PayloadOf<TULOstring>(box), nullptr);
  EXPECT_EQ(text.s->count, 1u);
  RuntimeUnlockObject(box);
  EXPECT_EQ(text.s->count, 1u);
}

TEST_F(Boxing, StructureBoxRetainsTypeNameAndBytes) {
  OwnedString name(MakeString("Point"));
  // The length is given because the bytes contain zeros.
  OwnedString bytes(MakeString(std::string("\x01\x00\x02\x00", 4)));
  RuntimeObjectHeader* box = StructureToVariant(name.s, bytes.s);
  auto* structure = reinterpret_cast<VariantStructureBox*>(box);
  EXPECT_EQ(ClassNameOf(box), "_VariantStructure");
  // The header's 24 bytes and two four-byte pointers.
  EXPECT_EQ(box->classPtr->instanceSize, 32u);
  EXPECT_EQ(structure->typeName, name.s);
  EXPECT_EQ(structure->bytes, bytes.s);
  EXPECT_EQ(name.s->count, 2u);
  EXPECT_EQ(bytes.s->count, 2u);
  EXPECT_EQ(VarType(box), 36);
  RuntimeUnlockObject(box);
  EXPECT_EQ(name.s->count, 1u);
  EXPECT_EQ(bytes.s->count, 1u);
}

TEST_F(Boxing, StructureDestructorClearsBothStrings) {
  OwnedString name(MakeString("Point"));
  OwnedString bytes(MakeString("ab"));
  RuntimeObjectHeader* box = StructureToVariant(name.s, bytes.s);
  StructureObjectDestructor(box);
  auto* structure = reinterpret_cast<VariantStructureBox*>(box);
  // Both pointers must be cleared for the same reason as in a string box: releasing the box
  // afterwards must not lower the counts again.
  EXPECT_EQ(structure->typeName, nullptr);
  EXPECT_EQ(structure->bytes, nullptr);
  EXPECT_EQ(name.s->count, 1u);
  RuntimeUnlockObject(box);
  EXPECT_EQ(name.s->count, 1u);
  EXPECT_EQ(bytes.s->count, 1u);
}

TEST_F(Boxing, PluginStructureCopiesTheBytesAndHasNoTypeName) {
  uint8_t raw[] = {0, 1, 2, 0xFF, 0};
  OwnedVariant box(PluginStructureToVariant(raw, sizeof raw));
  auto* structure = reinterpret_cast<VariantStructureBox*>(box.v);
  EXPECT_EQ(structure->typeName, nullptr);
  ASSERT_EQ(StringLength(structure->bytes), sizeof raw);
  // Changing the source after boxing shows that the box has its own copy; its first byte is still
  // 0 below.
  raw[0] = 9;
  EXPECT_EQ(BytesOf(structure->bytes), std::string("\x00\x01\x02\xFF\x00", 5));
  EXPECT_EQ(VarType(box.v), 36);
}

TEST_F(Boxing, PluginStructureWithoutBytesIsEmpty) {
  const uint8_t raw[] = {1, 2};
  // A null pointer, a negative length and a zero length each still give a box, only with a null
  // string in it.
  for (RuntimeObjectHeader* made :
       {PluginStructureToVariant(nullptr, 8), PluginStructureToVariant(raw, -1), PluginStructureToVariant(raw, 0)}) {
    OwnedVariant box(made);
    ASSERT_NE(box.v, nullptr);
    EXPECT_EQ(reinterpret_cast<VariantStructureBox*>(box.v)->bytes, nullptr);
  }
}

TEST_F(Boxing, ObjectsAreTheirOwnVariants) {
  OwnedVariant object(Int32ToVariant(1));
  for (auto toVariant : {&ObjectToVariant, &DateToVariant}) {
    RuntimeObjectHeader* v = toVariant(object.v);
    EXPECT_EQ(v, object.v);
    EXPECT_EQ(object.v->refCount, 2);
    // Gives back the added reference, so the next pass starts from a count of 1 again.
    RuntimeUnlockObject(v);
    EXPECT_EQ(toVariant(nullptr), nullptr);
  }
}

TEST_F(Boxing, ExportedUnderBothSpellings) {
  // The older lower-case names and Int32ToVariant are looked up as text, and the entry must lead
  // to the very same function, so intToVariant and Int32ToVariant are two names for one address.
  const struct {
    const char* name;
    void* function;
  } exports[] = {
      {"intToVariant", reinterpret_cast<void*>(&Int32ToVariant)},
      {"Int32ToVariant", reinterpret_cast<void*>(&Int32ToVariant)},
      {"doubleToVariant", reinterpret_cast<void*>(&DoubleToVariant)},
      {"booleanToVariant", reinterpret_cast<void*>(&BooleanToVariant)},
      {"colorToVariant", reinterpret_cast<void*>(&ColorToVariant)},
      {"stringToVariant", reinterpret_cast<void*>(&StringToVariant)},
  };
  for (const auto& e : exports) {
    OwnedString name(MakeString(e.name));
    const RelocEntry* entry = RelocEntryLookup(name.s);
    ASSERT_NE(entry, nullptr) << e.name;
    EXPECT_EQ(entry->code, e.function) << e.name;
  }
}

}  // namespace
}  // namespace kq::test
