// Properties of run-time objects read and written by name in a plug-in's type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "plugins/PluginPropertyGetters.h"
#include "plugins/PluginPropertyInfo.h"
#include "plugins/PluginPropertySetters.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

// Has the shape of a property getter: the object and the entry's parameter, here a byte offset
// counted from the start of the header. Copying the bytes with memcpy avoids any demand on the
// field's alignment or declared type.
template <typename T>
T FieldGet(RuntimeObjectHeader* object, uint32_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<uint8_t*>(object) + offset, sizeof value);
  return value;
}

// The setter matching FieldGet. It stores the bare value, so a string or object put into a field
// gains no lock and must be kept alive by the test.
template <typename T>
void FieldSet(RuntimeObjectHeader* object, uint32_t offset, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(object) + offset, &value, sizeof value);
}

// Naming FieldGet<T> here makes the compiler create it and gives its address without a type. The T
// must agree with the signature text in the same row, because the caller picks the function type
// from that text.
template <typename T>
void* Getter() {
  return reinterpret_cast<void*>(&FieldGet<T>);
}
template <typename T>
void* Setter() {
  return reinterpret_cast<void*>(&FieldSet<T>);
}

// One row of the table from which ValuesClass fills a property entry. The offset becomes the
// entry's parameter, which the accessors receive as their second argument; a null setter makes the
// property read-only.
struct PropertyRow {
  const char* name;
  const char* signature;
  uint32_t offset;
  void* getter;
  void* setter;
};

// Offset of the first byte after the header. ValuesObject::data starts exactly there, as a byte
// array needs no padding before it.
constexpr uint32_t kData = sizeof(RuntimeObjectHeader);

// Fields must not overlap and must end within the 72 data bytes; the last, Single, takes 64 to 67.
// String and pointer fields such as Name at 36 and Text at 40 have four bytes each, the size of a
// 32-bit pointer. Tests below repeat some offsets as numbers, such as kData + 24 for Ratio, so a
// moved field must be changed there too.
const PropertyRow kProperties[] = {
    {"Count", "i4", kData + 0, Getter<int32_t>(), Setter<int32_t>()},
    {"Small", "u2", kData + 4, Getter<uint16_t>(), Setter<uint16_t>()},
    {"Tiny", "i1", kData + 6, Getter<int8_t>(), Setter<int8_t>()},
    {"Big", "i8", kData + 8, Getter<int64_t>(), Setter<int64_t>()},
    {"Cash", "e", kData + 16, Getter<int64_t>(), Setter<int64_t>()},
    {"Ratio", "f8", kData + 24, Getter<double>(), Setter<double>()},
    {"Flag", "b", kData + 32, Getter<uint8_t>(), Setter<uint8_t>()},
    {"Name", "s", kData + 36, Getter<TULOstring>(), Setter<TULOstring>()},
    {"Text", "z", kData + 40, Getter<void*>(), Setter<void*>()},
    {"ReadOnly", "i4", kData + 44, Getter<int32_t>(), nullptr},
    {"Shape", "o<KqPropShape>", kData + 48, Getter<RuntimeObjectHeader*>(), Setter<RuntimeObjectHeader*>()},
    {"Anything", "o<Object>", kData + 52, Getter<RuntimeObjectHeader*>(), Setter<RuntimeObjectHeader*>()},
    {"Wide", "u8", kData + 56, Getter<uint64_t>(), Setter<uint64_t>()},
    {"Single", "f4", kData + 64, Getter<float>(), Setter<float>()},
};
constexpr uint32_t kPropertyCount = sizeof(kProperties) / sizeof(kProperties[0]);

int32_t gAssigned = 0;
// Stores into a global and not into the object, which lets a test see that the method ran and not
// a field setter.
void AssignReadOnly(RuntimeObjectHeader*, int32_t value) { gAssigned = value; }
double AreaMethod(RuntimeObjectHeader*) { return 12.5; }

// A subclass is given as many method slots as its super has. The name matters as well: the Shape
// property's signature, o<KqPropShape>, refers to its class by it.
RuntimeClass* NamedClass(const char* name, RuntimeClass* super = nullptr) {
  RuntimeClass* c = RuntimeNewClass(super, super ? super->methods.count : 0, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral(name);
  return c;
}

// The class is built on the first call and then shared by every ValuesObject, so its table must
// not be altered by a test. It is not destroyed, which keeps anything remembered about it valid.
RuntimeClass* ValuesClass() {
  static RuntimeClass* c = [] {
    RuntimeClass* made = RuntimeNewClass(nullptr, 2, 0, 0, 0, kPropertyCount, 0);
    made->name = StringFromLiteral("KqPropValues");
    for (uint32_t i = 0; i < kPropertyCount; ++i) {
      RuntimePropertyEntry& entry = made->properties.items[i];
      entry.name = StringFromLiteral(kProperties[i].name);
      entry.signature = StringFromLiteral(kProperties[i].signature);
      entry.parameter = kProperties[i].offset;
      entry.getter = kProperties[i].getter;
      entry.setter = kProperties[i].setter;
    }
    // In these signatures the result stands between the percent signs and the parameters after the
    // second: "ReadOnly%%i4" returns nothing and takes an Int32, "Area%f8%" returns a Double and
    // takes nothing. The flag marks ReadOnly as a method called by assignment.
    made->methods.items[0] = {StringFromLiteral("ReadOnly"), {kRuntimeMethodAssigns},
                              StringFromLiteral("ReadOnly%%i4"), reinterpret_cast<void*>(&AssignReadOnly), 0};
    made->methods.items[1] = {StringFromLiteral("Area"), {}, StringFromLiteral("Area%f8%"),
                              reinterpret_cast<void*>(&AreaMethod), 0};
    return made;
  }();
  return c;
}

// An object on the stack, outside the run-time's allocation. The header must stay the first
// member, since the accessors add their offsets to its address. The data starts as zeros.
struct ValuesObject {
  RuntimeObjectHeader header{};
  uint8_t data[72]{};
  ValuesObject() { header.classPtr = ValuesClass(); }
  RuntimeObjectHeader* Self() { return &header; }
};

// A class of one property, Value, at the start of the data.
RuntimeClass* ClassWithValue(const char* signature, void* getter, void* setter) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 1, 0);
  // Old and new classes get the same name, so neither the class name nor the property name can
  // tell them apart in the test below.
  c->name = StringFromLiteral("KqPropReused");
  c->properties.items[0] = {StringFromLiteral("Value"), {}, StringFromLiteral(signature), kData, getter, setter, {}};
  return c;
}

// What was found in a destroyed class is not taken for a class made later at
// its address, whose Value is an Integer where the old one's was a String.
TEST(PluginPropertyAccess, ADestroyedClassIsForgotten) {
  RuntimeClass* gone = ClassWithValue("s", Getter<TULOstring>(), Setter<TULOstring>());
  ValuesObject object;
  object.header.classPtr = gone;
  TULOstring text = nullptr;
  // This first lookup is what makes the library remember Value as a String for this class address.
  ASSERT_TRUE(TULOGetPropValueString(object.Self(), "Value", &text));
  // calloc, which makes classes, takes nothing from the allocator's per-thread
  // cache (seven blocks of a size): that cache is filled first, so the class's
  // memory goes where calloc looks.
  std::vector<void*> fillers;
  // All seven blocks are taken before any is freed, which gives seven different ones; freeing each
  // at once could hand the same block out seven times. The size is that of a class with one
  // property and no other tables.
  for (int i = 0; i < 7; ++i) fillers.push_back(std::malloc(sizeof(RuntimeClass) + sizeof(RuntimePropertyEntry)));
  for (void* filler : fillers) std::free(filler);
  RuntimeDestroyClass(gone);
  std::vector<RuntimeClass*> others;
  RuntimeClass* reused = nullptr;
  // Classes that land elsewhere are kept until the loop ends. Destroyed at once, their memory
  // could be handed out again in place of the block wanted.
  for (int i = 0; i < 16 && !reused; ++i) {
    RuntimeClass* c = ClassWithValue("i4", Getter<int32_t>(), Setter<int32_t>());
    if (c == gone) {
      reused = c;
    } else {
      others.push_back(c);
    }
  }
  for (RuntimeClass* c : others) RuntimeDestroyClass(c);
  if (!reused) GTEST_SKIP() << "the allocator never gave the destroyed class's memory out again";
  object.header.classPtr = reused;
  FieldSet<int32_t>(object.Self(), kData, 42);
  int32_t value = 0;
  // A stale answer would turn both results round: the Integer read would be refused and the String
  // read accepted, with 42 taken for a string pointer.
  EXPECT_TRUE(TULOGetPropValueInt(object.Self(), "Value", &value));
  EXPECT_EQ(value, 42);
  EXPECT_FALSE(TULOGetPropValueString(object.Self(), "Value", &text));
  RuntimeDestroyClass(reused);
}

// Each case writes through a typed setter and reads back through the Int64 getter, so the expected
// number has passed through both conversions.
TEST(PluginPropertyAccess, SettersConvertToThePropertyType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    bool (*set)(RuntimeObjectHeader*);
    const char* property;
    int64_t stored;  // the field read back as a signed 64-bit number
  };
  // Fractions are cut toward zero and integers too wide for the field keep their low bits: 300 is
  // 0x12C, whose low byte 0x2C is 44, and 70000 keeps 70000 - 65536 = 4464. Signed sources are
  // sign-extended, so Int8 -1 fills UInt16 with 65535. Currency takes the 5 as its raw value,
  // without scaling.
  const Case cases[] = {
      {"2.9 to Integer", [](RuntimeObjectHeader* o) { return TULOSetPropValueDouble(o, "Count", 2.9); }, "Count", 2},
      {"-2.9 to Integer", [](RuntimeObjectHeader* o) { return TULOSetPropValueDouble(o, "Count", -2.9); }, "Count",
       -2},
      {"Int8 -1 to UInt16", [](RuntimeObjectHeader* o) { return TULOSetPropValueInt8(o, "Small", -1); }, "Small",
       65535},
      {"Int8 -1 to Int64", [](RuntimeObjectHeader* o) { return TULOSetPropValueInt8(o, "Big", -1); }, "Big", -1},
      {"Integer 5 to Currency", [](RuntimeObjectHeader* o) { return TULOSetPropValueInt(o, "Cash", 5); }, "Cash", 5},
      {"UInt32 max to Int64", [](RuntimeObjectHeader* o) { return TULOSetPropValueUInt32(o, "Big", 0xFFFFFFFFu); },
       "Big", 0xFFFFFFFFll},
      {"Integer 300 to Int8", [](RuntimeObjectHeader* o) { return TULOSetPropValueInt(o, "Tiny", 300); }, "Tiny", 44},
      {"70000.7 to UInt16", [](RuntimeObjectHeader* o) { return TULOSetPropValueDouble(o, "Small", 70000.7); },
       "Small", 70000 & 0xFFFF},
      {"Integer -3 to Double", [](RuntimeObjectHeader* o) { return TULOSetPropValueInt(o, "Ratio", -3); }, "Ratio",
       -3},
  };
  for (const Case& c : cases) {
    // A new object for each case starts from zeros, so no result can be left over from the case
    // before.
    ValuesObject object;
    ASSERT_TRUE(c.set(object.Self())) << c.what;
    int64_t stored = 0;
    ASSERT_TRUE(TULOGetPropValueInt64(object.Self(), c.property, &stored)) << c.what;
    EXPECT_EQ(stored, c.stored) << c.what;
  }
  ValuesObject object;
  // C++ leaves the conversion of NaN or an out-of-range double to an integer undefined, so the
  // result is fixed here: the lowest value of the field's type. FieldGet reads the stored bytes
  // without a second conversion.
  ASSERT_TRUE(TULOSetPropValueDouble(object.Self(), "Count", nan));
  EXPECT_EQ(FieldGet<int32_t>(object.Self(), kData), std::numeric_limits<int32_t>::min());
  ASSERT_TRUE(TULOSetPropValueDouble(object.Self(), "Big", 1e300));
  EXPECT_EQ(FieldGet<int64_t>(object.Self(), kData + 8), std::numeric_limits<int64_t>::min());
  // 1.8e19 lies above the signed 64-bit limit of about 9.22e18 but below 2^64, about 1.845e19, so
  // it comes through only if converted as unsigned.
  ASSERT_TRUE(TULOSetPropValueDouble(object.Self(), "Wide", 1.8e19));
  EXPECT_EQ(FieldGet<uint64_t>(object.Self(), kData + 56), 18000000000000000000ull);
  EXPECT_TRUE(TULOSetPropValueUInt8(object.Self(), "flag", 1));
  EXPECT_EQ(FieldGet<uint8_t>(object.Self(), kData + 32), 1);
  EXPECT_FALSE(TULOSetPropValueInt(object.Self(), "Flag", 1));  // Boolean is not a number here
}

// Fields are filled directly, so only the getter converts. Asked for as UInt16, -3 becomes 65536 -
// 3 = 65533; the Double 2.9 is cut to 2; Currency hands out its raw 10000. Names match in any
// case.
TEST(PluginPropertyAccess, GettersConvertFromThePropertyType) {
  ValuesObject object;
  FieldSet<int32_t>(object.Self(), kData, -3);
  FieldSet<int64_t>(object.Self(), kData + 16, 10000);
  FieldSet<double>(object.Self(), kData + 24, 2.9);
  FieldSet<uint8_t>(object.Self(), kData + 32, 1);
  uint16_t small = 0;
  EXPECT_TRUE(TULOGetPropValueUInt16(object.Self(), "COUNT", &small));
  EXPECT_EQ(small, 65533);
  double count = 0;
  EXPECT_TRUE(TULOGetPropValueDouble(object.Self(), "count", &count));
  EXPECT_EQ(count, -3);
  int64_t cash = 0;
  EXPECT_TRUE(TULOGetPropValueInt64(object.Self(), "Cash", &cash));
  EXPECT_EQ(cash, 10000);
  int32_t ratio = 0;
  EXPECT_TRUE(TULOGetPropValueInt(object.Self(), "Ratio", &ratio));
  EXPECT_EQ(ratio, 2);
  uint8_t flag = 0;
  EXPECT_TRUE(TULOGetPropValueUInt8(object.Self(), "Flag", &flag));
  EXPECT_EQ(flag, 1);
  // The 7 is a marker: a refused read must leave the caller's variable as it was.
  int32_t notNumber = 7;
  EXPECT_FALSE(TULOGetPropValueInt(object.Self(), "Flag", &notNumber));
  EXPECT_FALSE(TULOGetPropValueInt(object.Self(), "Name", &notNumber));
  EXPECT_EQ(notNumber, 7);
  EXPECT_FALSE(TULOGetPropValueInt(nullptr, "Count", &notNumber));
  EXPECT_FALSE(TULOGetPropValueInt(object.Self(), nullptr, &notNumber));
}

// Strings and C strings are not converted into each other, in contrast to the numbers above. The
// accessors store bare pointers, so the same addresses must come back, and text has to outlive the
// reads.
TEST(PluginPropertyAccess, StringsAndPointersOnlyOfTheirOwnType) {
  ValuesObject object;
  test::OwnedString text(test::MakeString("kq"));
  EXPECT_FALSE(TULOSetPropValueString(object.Self(), "Text", text.s));
  EXPECT_FALSE(TULOSetPropValueCString(object.Self(), "Name", object.data));
  EXPECT_TRUE(TULOSetPropValueString(object.Self(), "Name", text.s));
  EXPECT_TRUE(TULOSetPropValueCString(object.Self(), "Text", object.data));
  TULOstring name = nullptr;
  EXPECT_TRUE(TULOGetPropValueString(object.Self(), "name", &name));
  EXPECT_EQ(name, text.s);
  void* pointer = nullptr;
  EXPECT_TRUE(TULOGetPropValueCString(object.Self(), "Text", &pointer));
  EXPECT_EQ(pointer, object.data);
  // A C string property is not readable as a plain pointer either, though both values are
  // addresses.
  EXPECT_FALSE(TULOGetPropValuePtr(object.Self(), "Text", &pointer));
  EXPECT_FALSE(TULOGetPropValueString(object.Self(), "Name", nullptr));
}

// When a property has no setter, or no property has the name, a method of that name is called. Its
// type must match exactly: an Integer property accepts an Int8, but the ReadOnly method taking an
// Int32 refuses one, and Area's Double is not cut down to an Integer.
TEST(PluginPropertyAccess, MethodsStandInForMissingAccessors) {
  ValuesObject object;
  gAssigned = 0;
  EXPECT_TRUE(TULOSetPropValueInt(object.Self(), "ReadOnly", 41));  // no setter: the Assigns method
  EXPECT_EQ(gAssigned, 41);
  EXPECT_FALSE(TULOSetPropValueInt8(object.Self(), "ReadOnly", 1));  // no method takes an Int8
  double area = 0;
  EXPECT_TRUE(TULOGetPropValueDouble(object.Self(), "area", &area));
  EXPECT_EQ(area, 12.5);
  int32_t noArea = 0;
  EXPECT_FALSE(TULOGetPropValueInt(object.Self(), "Area", &noArea));
}

// An object fits when the property's class is found by walking up from the object's own class, so
// a circle passes as a shape. Nil fits an object property of a given class, and Object takes an
// instance of an unrelated class. A number property refuses even nil.
TEST(PluginPropertyAccess, ObjectsByClassChainOrObject) {
  RuntimeClass* shape = NamedClass("KqPropShape");
  RuntimeClass* circle = NamedClass("KqPropCircle", shape);
  RuntimeClass* other = NamedClass("KqPropOther");
  // The objects are bare headers on the stack and the fields hold plain pointers, so nothing here
  // is unlocked.
  RuntimeObjectHeader circleObject{};
  circleObject.classPtr = circle;
  RuntimeObjectHeader otherObject{};
  otherObject.classPtr = other;
  ValuesObject object;
  EXPECT_TRUE(TULOSetPropValueObject(object.Self(), "Shape", nullptr));
  EXPECT_TRUE(TULOSetPropValueObject(object.Self(), "Shape", &circleObject));
  EXPECT_FALSE(TULOSetPropValueObject(object.Self(), "Shape", &otherObject));
  EXPECT_TRUE(TULOSetPropValueObject(object.Self(), "Anything", &otherObject));
  EXPECT_FALSE(TULOSetPropValueObject(object.Self(), "Count", nullptr));
  RuntimeObjectHeader* read = nullptr;
  EXPECT_TRUE(TULOGetPropValueObject(object.Self(), "Shape", &read));
  EXPECT_EQ(read, &circleObject);
  EXPECT_FALSE(TULOGetPropValueObject(object.Self(), "Count", &read));
}

TEST(PluginPropertyAccess, VariantsAnswerPseudoProperties) {
  RuntimeObjectHeader* variant = DoubleToVariant(5.0);
  int32_t type = 0;
  EXPECT_TRUE(TULOGetPropValueInt(variant, "Type", &type));
  EXPECT_EQ(type, VarType(variant));
  double value = 0;
  EXPECT_TRUE(TULOGetPropValueDouble(variant, "doublevalue", &value));
  EXPECT_EQ(value, 5.0);
  int32_t integer = 0;
  // Value follows the type asked for: the variant holding 5.0 answers an Integer request with 5.
  EXPECT_TRUE(TULOGetPropValueInt(variant, "Value", &integer));
  EXPECT_EQ(integer, 5);
  RuntimeObjectHeader* itself = nullptr;
  EXPECT_TRUE(TULOGetPropValueObject(variant, "ObjectValue", &itself));
  EXPECT_EQ(itself, variant);
  // ObjectValue returns the variant itself with a lock of its own, so it is unlocked here and once
  // more at the end for the lock from DoubleToVariant.
  RuntimeUnlockObject(itself);
  EXPECT_FALSE(TULOGetPropValueInt(variant, "NoSuchValue", &integer));
  RuntimeUnlockObject(variant);
}

// DateValue converts without raising: a number counts seconds, an object that
// is no Variant has no date.
TEST(PluginPropertyAccess, DateValueConvertsTheVariant) {
  // 86400 seconds are one day; the date must give the same total back. It arrives locked, and the
  // test releases it separately from the variant.
  RuntimeObjectHeader* seconds = DoubleToVariant(86400.0);
  RuntimeObjectHeader* date = nullptr;
  ASSERT_TRUE(TULOGetPropValueObject(seconds, "datevalue", &date));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(dateTotalSecondsGetter(reinterpret_cast<DateObject*>(date), 0), 86400.0);
  RuntimeUnlockObject(date);
  RuntimeUnlockObject(seconds);
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral("KqDatelessClass");
  // RuntimeNewObject allocates by this size, and an instance without fields still needs room for
  // its header.
  c->instanceSize = kObjectHeaderSize;
  RuntimeObjectHeader* other = RuntimeNewObject(c);
  // Cleared because it still holds the released date; only then does the nil check below show that
  // the refused call wrote nothing.
  date = nullptr;
  EXPECT_FALSE(TULOGetPropValueObject(other, "DateValue", &date));
  EXPECT_EQ(date, nullptr);
  RuntimeUnlockObject(other);
}

// A name the class lacks is searched once: the answer stays, even when the
// class's table changes later.
TEST(PluginPropertyAccess, LookupsAreRememberedPerClassAndName) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 1, 0);
  c->properties.items[0] = {StringFromLiteral("Width"), {}, StringFromLiteral("i4"), kData, Getter<int32_t>(),
                            Setter<int32_t>(), {}};
  RuntimeObjectHeader object{};
  object.classPtr = c;
  const PropertyInfo* width = PluginPropertyInfoLookup(&object, "Width", PropertyUse::kRead);
  ASSERT_NE(width, nullptr);
  // The same pointer comes back for another spelling and for writing, so one record serves reads
  // and writes of a name in any case.
  EXPECT_EQ(PluginPropertyInfoLookup(&object, "WIDTH", PropertyUse::kWrite), width);
  EXPECT_STREQ(StringCStringConst(&width->typeName), "Int32");
  // This miss has to come before the rename, since it is the answer expected to be kept.
  EXPECT_EQ(PluginPropertyInfoLookup(&object, "Height", PropertyUse::kRead), nullptr);
  // The table owns its name, so the old string is released before the new one takes its place.
  StringRelease(c->properties.items[0].name);
  c->properties.items[0].name = StringFromLiteral("Height");
  EXPECT_EQ(PluginPropertyInfoLookup(&object, "height", PropertyUse::kRead), nullptr);
}

// Plug-ins may keep every name they ask for in one buffer: the answer follows
// the text the buffer holds at each call, not its address.
TEST(PluginPropertyAccess, OneBufferForEveryName) {
  ValuesObject object;
  // Neighbouring rows differ where a careless comparison would fail: Countx and Coun are one
  // character longer and shorter than Count, and Count returns after a miss. The longest name has
  // 35 characters and fits the 48-byte buffer with its terminator.
  const struct {
    const char* name;
    uint32_t parameter;  // 0: the class has no such property
  } cases[] = {{"Count", kData + 0}, {"Small", kData + 4}, {"Countx", 0}, {"Count", kData + 0},
               {"ANameLongerThanTheRememberedOnesAre", 0}, {"Tiny", kData + 6}, {"Coun", 0}, {"Ratio", kData + 24}};
  char buffer[48];
  for (const auto& row : cases) {
    std::strcpy(buffer, row.name);
    const PropertyInfo* info = PluginPropertyInfoLookup(object.Self(), buffer, PropertyUse::kRead);
    // Zero can stand for a missing property because the real parameters start at kData, which is
    // past the header and so above zero.
    EXPECT_EQ(info ? info->parameter : 0, row.parameter) << row.name;
  }
}

}  // namespace
}  // namespace kq
