/*
 * Covers conversions where the variant holds an object rather than a boxed scalar. The first tests
 * use Date objects, which convert by way of their total seconds and can themselves be made from
 * numbers or text. The later ones build small runtime classes by hand and check that the
 * conversion finds the class's own Operator_Convert method, calls it, and raises when there is
 * none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "lang/Date.h"
#include "lang/VariantConvert.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

class VariantConvertObjects : public VariantFixture {
 protected:
  RecordRaises raises;
};

// Sets the time through the property setter and returns the header, the form in which the variant
// functions take an object.
RuntimeObjectHeader* NewDateAt(double seconds) {
  DateObject* date = NewDate();
  dateTotalSecondsSetter(date, 0, seconds);
  return &date->header;
}

double SecondsOf(RuntimeObjectHeader* date) {
  return dateTotalSecondsGetter(reinterpret_cast<DateObject*>(date), 0);
}

// Keeps the order in which exceptions were raised, so a test can compare a whole sequence.
std::vector<std::string> RaisedClasses() {
  std::vector<std::string> names;
  for (const RaisedException& raised : RecordRaises::Take()) names.push_back(raised.className);
  return names;
}

// 100.7 seconds read as 100 through Int32, Int64 and Color. Text comes from the SQL date form
// instead, and Currency has no fallback: it gives 0 and raises the one mismatch expected at the
// end.
TEST_F(VariantConvertObjects, DateFallsBackToTotalSeconds) {
  OwnedVariant date(NewDateAt(100.7));
  EXPECT_EQ(VariantToInt32(date.v), 100);
  EXPECT_EQ(VariantToInt64(date.v), 100);
  EXPECT_EQ(VariantToColor(date.v), 100u);
  // The Date keeps whole seconds.
  EXPECT_EQ(VariantToDouble(date.v), SecondsOf(date.v));
  EXPECT_TRUE(VariantToBoolean(date.v));
  OwnedString text(VariantToString(date.v));
  OwnedString sql(DateToSQLDateTime(reinterpret_cast<DateObject*>(date.v)));
  EXPECT_EQ(BytesOf(text.s), BytesOf(sql.s));
  EXPECT_EQ(VariantToCurrency(date.v), 0);
  EXPECT_EQ(RaisedClasses(), std::vector<std::string>{"TypeMismatchException"});
}

TEST_F(VariantConvertObjects, DateFromNumbersTextAndItself) {
  OwnedVariant fromInt(VariantToDate(OwnedVariant(Int32ToVariant(-1)).v));
  // Int32 -1 is taken as unsigned, so it becomes 0xFFFFFFFF = 4294967295 seconds instead of a time
  // before zero.
  EXPECT_EQ(SecondsOf(fromInt.v), 4294967295.0);
  OwnedVariant fromDouble(VariantToDate(OwnedVariant(DoubleToVariant(3e9)).v));
  EXPECT_EQ(SecondsOf(fromDouble.v), 3e9);
  OwnedVariant fromBoolean(VariantToDate(OwnedVariant(BooleanToVariant(1)).v));
  EXPECT_EQ(SecondsOf(fromBoolean.v), 1.0);
  OwnedVariant original(NewDateAt(99));
  OwnedVariant same(VariantToDate(original.v));
  // A Date is passed through as the same object, not copied.
  EXPECT_EQ(same.v, original.v);
  OwnedVariant text(StringToVariant(OwnedString(MakeString("2001-02-03 04:05:06")).s));
  OwnedVariant parsed(VariantToDate(text.v));
  ASSERT_NE(parsed.v, nullptr);
  OwnedString back(DateToSQLDateTime(reinterpret_cast<DateObject*>(parsed.v)));
  EXPECT_EQ(BytesOf(back.s), "2001-02-03 04:05:06");
  EXPECT_TRUE(RaisedClasses().empty());
}

// Nil raises here, unlike the scalar targets, which quietly give zero for it. Single and Int64
// boxes are refused although Int32 and Double are accepted.
TEST_F(VariantConvertObjects, DateRefusesNilAndOtherTypes) {
  EXPECT_EQ(VariantToDate(nullptr), nullptr);
  EXPECT_EQ(VariantToDate(OwnedVariant(SingleToVariant(1)).v), nullptr);
  EXPECT_EQ(VariantToDate(OwnedVariant(Int64ToVariant(1)).v), nullptr);
  EXPECT_EQ(RaisedClasses(),
            (std::vector<std::string>{"NilObjectException", "TypeMismatchException", "TypeMismatchException"}));
}

int gConvertCalls = 0;

int32_t ConvertToAnswer(RuntimeObjectHeader*) {
  ++gConvertCalls;
  return 42;
}

// Each entry points to ConvertToAnswer whatever its signature says. Objects of these classes must
// therefore not be converted to String in a test, or 42 would be used as a string pointer.
RuntimeMethodEntry Method(const char* name, const char* signature) {
  RuntimeMethodEntry entry{};
  entry.name = StringFromLiteral(name);
  entry.secondName = StringFromLiteral(signature);
  entry.function = reinterpret_cast<void*>(&ConvertToAnswer);
  return entry;
}

// A class as compiled code describes it; classes live as long as the process,
// as the conversion caches expect.
RuntimeClass* CompiledClass(const char* name, bool withIntegerConvert) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 2, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral(name);
  c->instanceSize = kObjectHeaderSize;
  c->methods.items[0] = Method("Operator_Convert", "Operator_Convert%s%o<Thing>");
  // The capitals show that the method is found regardless of case; the signature is what tells
  // this overload from the String one above.
  if (withIntegerConvert) c->methods.items[1] = Method("OPERATOR_CONVERT", "Operator_Convert%I4%o<Thing>");
  return c;
}

TEST_F(VariantConvertObjects, CompiledClassConvertsThroughItsOwnMethod) {
  static RuntimeClass* convertible = CompiledClass("ConvertibleThing", true);
  OwnedVariant object(RuntimeNewObject(convertible));
  // The counter is global, so it is reset before the conversion whose calls are counted.
  gConvertCalls = 0;
  EXPECT_EQ(VariantToInt32(object.v), 42);
  EXPECT_EQ(gConvertCalls, 1);
  // The found method is remembered per class, and the class owns no Double conversion.
  EXPECT_EQ(FindOperatorConvert(object.v, kToInt32), reinterpret_cast<void*>(&ConvertToAnswer));
  // The Integer method is not used as a detour to Double: the result is 0 and a mismatch is
  // raised.
  EXPECT_EQ(VariantToDouble(object.v), 0.0);
  EXPECT_EQ(RaisedClasses(), std::vector<std::string>{"TypeMismatchException"});
}

// Having some Operator_Convert is not enough. This class has only the String overload, so the
// Int32 conversion raises and gives 0.
TEST_F(VariantConvertObjects, ClassWithoutIntegerConvertRaisesTypeMismatch) {
  static RuntimeClass* plain = CompiledClass("PlainThing", false);
  OwnedVariant object(RuntimeNewObject(plain));
  EXPECT_EQ(VariantToInt32(object.v), 0);
  EXPECT_EQ(RaisedClasses(), std::vector<std::string>{"TypeMismatchException"});
}

}  // namespace
}  // namespace kq::test
