/*
 * Checks the typed field getters and setters by writing into a raw object at chosen byte offsets
 * and reading back values, neighbouring bytes and reference counts. The fixture builds a 64-byte
 * holder object, and the tests pass it with an offset to a setter, then to the matching getter.
 * Number tests look for stray writes and wrong extension; object, array and string tests count
 * references. TearDown compares the live object count with the one taken in SetUp, so a test has
 * to give back its references and store nil in its reference fields before it ends.
 */
#include "kernel/objects/FieldAccessors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/OwnedString.h"

namespace kq {
namespace {

constexpr uint32_t kHolderSize = 64;
constexpr uint8_t kUntouched = 0xAA;

// An object whose field bytes start as kUntouched, so a test sees exactly
// which bytes a setter wrote.
class FieldAccessors : public ::testing::Test {
 protected:
  void SetUp() override {
    mLiveAtStart = RuntimeLiveObjectCount();
    mClass = NewClass("Holder");
    mHolder = RuntimeNewObject(mClass);
    // The fill starts behind the header, because the class pointer and reference count there are
    // still needed by the setters and by the final unlock.
    std::memset(Bytes() + kObjectHeaderSize, kUntouched, kHolderSize - kObjectHeaderSize);
  }
  void TearDown() override {
    // The holder goes before its class, and the live count is read last, when nothing the test
    // made should remain.
    RuntimeUnlockObject(mHolder);
    for (RuntimeClass* c : mClasses) RuntimeDestroyClass(c);
    EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart) << "objects leaked";
  }

  RuntimeClass* NewClass(const char* name) {
    RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    c->name = StringFromLiteral(name);
    c->instanceSize = kHolderSize;
    mClasses.push_back(c);
    return c;
  }

  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(mHolder); }

  // Copies the bytes instead of dereferencing a T pointer, since the offsets used here are mostly
  // unaligned. It reads the field without the getter, so a setter and getter that share a mistake
  // do not hide it.
  template <typename T>
  T Raw(uint32_t offset) {
    T value;
    std::memcpy(&value, Bytes() + offset, sizeof value);
    return value;
  }

  // Reference fields start out nil.
  void ClearPointerField(uint32_t offset) { std::memset(Bytes() + offset, 0, sizeof(void*)); }

  uint32_t mLiveAtStart = 0;
  std::vector<RuntimeClass*> mClasses;
  RuntimeClass* mClass = nullptr;
  RuntimeObjectHeader* mHolder = nullptr;
};

struct NarrowCase {
  const char* name;
  int32_t (*getter)(RuntimeObjectHeader*, uint32_t);
  void (*setter)(RuntimeObjectHeader*, uint32_t, int32_t);
  uint32_t width;
  int32_t stored;
  int32_t read;
};

TEST_F(FieldAccessors, IntegerFieldsKeepTheirWidthAndExtendAsDeclared) {
  // Stored and read values differ where the field is narrower than the int32_t passed in. 0x1FF in
  // a byte leaves 0xFF and reads as 255; 0x18000 in a short leaves 0x8000, whose sign bit makes it
  // -32768.
  const NarrowCase cases[] = {
      {"byte keeps the low byte, zero-extended", &byteGetter, &byteSetter, 1, 0x1FF, 0xFF},
      {"bool sign-extends its byte", &boolGetter, &boolSetter, 1, 0xFF, -1},
      {"bool true", &boolGetter, &boolSetter, 1, 1, 1},
      {"short keeps the low 16 bits, sign-extended", &shortGetter, &shortSetter, 2, 0x18000, -32768},
      {"short positive", &shortGetter, &shortSetter, 2, 0x7FFF, 0x7FFF},
      {"int", &intGetter, &intSetter, 4, -5, -5},
  };
  for (const NarrowCase& c : cases) {
    for (uint32_t offset : {25u, 26u, 27u, 28u}) {
      SCOPED_TRACE(testing::Message() << c.name << " at offset " << offset);
      // The previous round wrote where this round expects untouched bytes: an int at 25 covers 25
      // to 28, and the next round checks byte 25 as the guard before offset 26.
      std::memset(Bytes() + kObjectHeaderSize, kUntouched, kHolderSize - kObjectHeaderSize);
      c.setter(mHolder, offset, c.stored);
      EXPECT_EQ(c.getter(mHolder, offset), c.read);
      EXPECT_EQ(Bytes()[offset - 1], kUntouched);
      EXPECT_EQ(Bytes()[offset + c.width], kUntouched);
    }
  }
}

TEST_F(FieldAccessors, WideFieldsRoundTripAtUnalignedOffsets) {
  // The three fields leave a guard byte after each: the int64 fills 25 to 32, the single 35 to 38
  // and the double 41 to 48, so 33, 39 and 49 must keep the fill value. The int64 value needs more
  // than 32 bits, so a lost upper half would show.
  int64Setter(mHolder, 25, -0x123456789ALL);
  singleSetter(mHolder, 35, -2.5f);
  doubleSetter(mHolder, 41, 1e300);
  EXPECT_EQ(int64Getter(mHolder, 25), -0x123456789ALL);
  EXPECT_EQ(singleGetter(mHolder, 35), -2.5f);
  EXPECT_EQ(doubleGetter(mHolder, 41), 1e300);
  EXPECT_EQ(Raw<int64_t>(25), -0x123456789ALL);
  EXPECT_EQ(Bytes()[33], kUntouched);
  EXPECT_EQ(Bytes()[39], kUntouched);
  EXPECT_EQ(Bytes()[49], kUntouched);
}

TEST_F(FieldAccessors, ObjectFieldHoldsOneReferenceAndTheGetterAddsOne) {
  constexpr uint32_t kField = 29;
  // A setter releases what the field held before. Without this the fill bytes would be taken for a
  // pointer to an old object.
  ClearPointerField(kField);
  RuntimeObjectHeader* first = RuntimeNewObject(NewClass("Item"));
  objSetter(mHolder, kField, first);
  // One reference is the test's from RuntimeNewObject, the other the field's. Storing the same
  // object again adds one and drops one, so the count stays at 2.
  EXPECT_EQ(first->refCount, 2);
  objSetter(mHolder, kField, first);
  EXPECT_EQ(first->refCount, 2) << "storing the same object again";

  RuntimeObjectHeader* got = objGetter(mHolder, kField);
  EXPECT_EQ(got, first);
  EXPECT_EQ(first->refCount, 3);
  RuntimeUnlockObject(got);

  RuntimeUnlockObject(first);  // the field's reference alone keeps it now
  uint32_t live = RuntimeLiveObjectCount();
  objSetter(mHolder, kField, nullptr);
  EXPECT_EQ(RuntimeLiveObjectCount(), live - 1) << "the old object is released";
  EXPECT_EQ(Raw<RuntimeObjectHeader*>(kField), nullptr);
  EXPECT_EQ(objGetter(mHolder, kField), nullptr);
}

// A finalizer receives just the dying object, so the holder to look at and the pointer found in it
// travel through these two globals.
RuntimeObjectHeader* gOwner = nullptr;
RuntimeObjectHeader* gSeenInField = nullptr;
constexpr uint32_t kOwnerField = 33;

void RecordOwnerField(RuntimeObjectHeader*) {
  std::memcpy(&gSeenInField, reinterpret_cast<uint8_t*>(gOwner) + kOwnerField, sizeof gSeenInField);
}

TEST_F(FieldAccessors, ReplacedObjectIsReleasedOnlyAfterTheNewOneIsStored) {
  ClearPointerField(kOwnerField);
  RuntimeClass* watched = NewClass("Watched");
  watched->finalizer = &RecordOwnerField;
  RuntimeObjectHeader* old = RuntimeNewObject(watched);
  RuntimeObjectHeader* replacement = RuntimeNewObject(NewClass("Replacement"));
  objSetter(mHolder, kOwnerField, old);
  // The field now has the last reference to old, so the next store into it runs the finalizer in
  // the middle of objSetter. What the finalizer reads from the field then tells the order of store
  // and release.
  RuntimeUnlockObject(old);
  gOwner = mHolder;

  objSetter(mHolder, kOwnerField, replacement);
  EXPECT_EQ(gSeenInField, replacement);

  objSetter(mHolder, kOwnerField, nullptr);
  RuntimeUnlockObject(replacement);
  gOwner = nullptr;
}

TEST_F(FieldAccessors, ArrayFieldCountsLikeAnObjectField) {
  constexpr uint32_t kField = 27;
  ClearPointerField(kField);
  Array* array = CreateArray(1, kArrayInt32, 3);
  arraySetter(mHolder, kField, array);
  // The second store of the same array must leave the count at 2, the test's reference and the
  // field's.
  arraySetter(mHolder, kField, array);
  EXPECT_EQ(array->header.refCount, 2);
  Array* got = arrayGetter(mHolder, kField);
  EXPECT_EQ(got, array);
  EXPECT_EQ(array->header.refCount, 3);
  RuntimeUnlockArray(got);
  RuntimeUnlockArray(array);
  uint32_t live = RuntimeLiveObjectCount();
  arraySetter(mHolder, kField, nullptr);
  EXPECT_EQ(RuntimeLiveObjectCount(), live - 1);
}

TEST_F(FieldAccessors, StringFieldsShareTheRecord) {
  using StringSetter = void (*)(RuntimeObjectHeader*, uint32_t, TULOstring);
  using StringGetter = TULOstring (*)(RuntimeObjectHeader*, uint32_t);
  const struct {
    const char* name;
    StringGetter getter;
    StringSetter setter;
  } cases[] = {
      {"stringSetter", &stringGetter, &stringSetter},
      {"SSToStringSetter", &StringToSSGetter, &SSToStringSetter},
  };
  constexpr uint32_t kField = 31;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPointerField(kField);
    test::OwnedString first(test::MakeString("first"));
    test::OwnedString second(test::MakeString("second"));
    c.setter(mHolder, kField, first.s);
    c.setter(mHolder, kField, first.s);
    EXPECT_EQ(first.s->count, 2u);
    c.setter(mHolder, kField, second.s);
    EXPECT_EQ(first.s->count, 1u) << "the old string is released";
    // The getter's result carries its own reference, which OwnedString gives back at the end of
    // the round. That makes 3 for second: the test's, the field's and this one.
    test::OwnedString got(c.getter(mHolder, kField));
    EXPECT_EQ(got.s, second.s);
    EXPECT_EQ(second.s->count, 3u);
    c.setter(mHolder, kField, nullptr);
    EXPECT_EQ(second.s->count, 2u);
    EXPECT_EQ(c.getter(mHolder, kField), nullptr);
  }
}

TEST_F(FieldAccessors, StringGetterGivesNilForANilFieldAddress) {
  // Offset 0 on a nil object makes the field's address itself nil.
  EXPECT_EQ(StringToSSGetter(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace kq
