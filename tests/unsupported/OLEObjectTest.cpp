// OLEObject raises OLEException from every call that would reach an object,
// and works its operators on the value it holds; OLEParameter keeps what it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "unsupported/OLEObject.h"
#include "unsupported/OLEParameter.h"

namespace kq::test {
namespace {

// Owns one reference of an object.
struct Held {
  RuntimeObjectHeader* object;
  // Takes over the caller's reference and adds none, so a borrowed pointer must be locked before
  // it is handed in.
  explicit Held(RuntimeObjectHeader* taken) : object(taken) {}
  // A copy would release the same reference a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Runs for null as well, as when a getter under test returns nothing.
  ~Held() { RuntimeUnlockObject(object); }
};

// The caller owns the result. The ID string is only needed during the constructor call and is let
// go on return.
RuntimeObjectHeader* NewOLEObject(const char* programID) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(OLEObjectClassDefinition());
  OwnedString id(MakeString(programID));
  OLEObjectProgramIDConstructor(object, id.s);
  return object;
}

// Take also empties the record, so this belongs after each single call: two raising calls in a row
// would count as 2 and fail. The size is asserted before raised[0] is read, and that assertion
// leaves only this helper, not the test that called it.
void ExpectOneOLEException(const std::string& what) {
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u) << what;
  EXPECT_EQ(raised[0].className, "OLEException") << what;
  EXPECT_EQ(raised[0].message, "OLE not supported on this platform.") << what;
  EXPECT_EQ(raised[0].errorNumber, 1) << what;
}

TEST(OLEObjects, ConstructsAndEveryCallRaisesOLEException) {
  // Has to exist before the first call that may raise, and to live until the last check.
  RecordRaises raises;
  Held object(NewOLEObject("x"));
  EXPECT_TRUE(RecordRaises::Take().empty());
  OwnedString run(MakeString("Run"));
  EXPECT_EQ(OLEObjectInvoke(object.object, run.s), nullptr);
  ExpectOneOLEException("Invoke");
  OLEObjectInvokeNoReturnValue(object.object, run.s);
  ExpectOneOLEException("Invoke without a result");
  EXPECT_EQ(OLEObjectPropertyGetter(object.object, run.s), nullptr);
  ExpectOneOLEException("Value");
  OLEObjectPropertySetter(object.object, run.s, nullptr);
  ExpectOneOLEException("Value set");
  // The exception among these calls: it answers null and raises nothing.
  EXPECT_EQ(OLEObjectTypeName(object.object), nullptr);
  EXPECT_TRUE(RecordRaises::Take().empty());
}

TEST(OLEObjects, ValueArrayRaisesAndHandsBackAnEmptyVariantArray) {
  RecordRaises raises;
  Held object(NewOLEObject("x"));
  OwnedString name(MakeString("Items"));
  // Round 0 takes the plain getter, round 1 the one with parameters, given null for them.
  for (int withParameters = 0; withParameters < 2; ++withParameters) {
    Array* array = withParameters ? OLEObjectPropertyArrayWithParametersGetter(object.object, name.s, nullptr)
                                  : OLEObjectPropertyArrayGetter(object.object, name.s);
    ExpectOneOLEException("ValueArray");
    // The raise doesn't stop the getter from returning an array. Its upper bound of -1 means no
    // elements, yet it is still an object that the caller has to release.
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(RuntimeUBound(array), -1);
    RuntimeUnlockArray(array);
  }
}

// The name is never looked at, so no name, however odd, reads past its text.
TEST(OLEObjects, LookupOfAnyMemberNameRaisesTheSameException) {
  RecordRaises raises;
  Held object(NewOLEObject("x"));
  // Empty, nothing but underscores, a trailing underscore, and 10000 characters of either kind:
  // the shapes most likely to upset code that searches a name for a separator.
  const std::string names[] = {"", "_", "__", "Visible_", std::string(10000, 'a'), std::string(10000, '_')};
  for (const std::string& text : names) {
    OwnedString name(MakeString(text));
    // Each of the three entry points is checked on its own, so a missing raise in one can't be
    // covered by another.
    OLEObjectNoReturnOperatorLookup(object.object, name.s, nullptr);
    // Eight characters keep the long names out of a failure message; substr from 0 is valid on the
    // empty name too.
    ExpectOneOLEException("lookup of " + text.substr(0, 8));
    EXPECT_EQ(OLEObjectOperatorLookup(object.object, name.s, nullptr), nullptr);
    ExpectOneOLEException("lookup with a result of " + text.substr(0, 8));
    OLEObjectOperatorLookupSetterWithParameters(object.object, name.s, nullptr, nullptr);
    ExpectOneOLEException("assignment to " + text.substr(0, 8));
  }
  // A null string pointer, which is a different case from the empty name in the list.
  OLEObjectOperatorLookup(object.object, nullptr, nullptr);
  ExpectOneOLEException("lookup of nil");
}

// Puts the type number before the text, so that two results which print alike but differ in type
// don't compare as equal.
std::string Described(RuntimeObjectHeader* v) {
  OwnedString text(VariantToString(v));
  return std::to_string(VarType(v)) + ":" + BytesOf(text.s);
}

using Operation = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);

TEST(OLEObjects, OperatorsAreTheVariantOperationsOfTheHeldValue) {
  OwnedString twelve(MakeString("12"));
  // An integer, a double and a number held as text, so the operators also meet operands of mixed
  // type. The elements are built in place, which is why the deleted copy constructor doesn't
  // matter.
  Held values[] = {Held(Int32ToVariant(7)), Held(DoubleToVariant(2.5)), Held(StringToVariant(twelve.s))};
  Held operand(Int32ToVariant(2));
  // Pairs each operator with the variant function it must agree with. heldOnTheLeft gives the
  // operand order: with 7 held and operand 2, Subtract is 7 - 2 = 5, while SubtractRight is 2 - 7
  // = -5.
  const struct {
    const char* name;
    Operation member;
    Operation variant;
    bool heldOnTheLeft;
  } operators[] = {
      {"Add", &OLEObjectOperatorAdd, &VariantAdd, true},
      {"Subtract", &OLEObjectOperatorSubtract, &VariantSubtract, true},
      {"Multiply", &OLEObjectOperatorMultiply, &VariantMultiply, true},
      {"Divide", &OLEObjectOperatorDivide, &VariantDivide, true},
      {"IntegerDivide", &OLEObjectOperatorIntegerDivide, &VariantIntegerDivide, true},
      {"Modulo", &OLEObjectOperatorModulo, &VariantModulo, true},
      {"SubtractRight", &OLEObjectOperatorSubtractRight, &VariantSubtract, false},
      {"DivideRight", &OLEObjectOperatorDivideRight, &VariantDivide, false},
      {"ModuloRight", &OLEObjectOperatorModuloRight, &VariantModulo, false},
      {"And", &OLEObjectOperatorAnd, &VariantAnd, true},
      {"Or", &OLEObjectOperatorOr, &VariantOr, true},
  };
  for (Held& value : values) {
    Held object(NewOLEObject("x"));
    auto* record = reinterpret_cast<OLEObjectRecord*>(object.object);
    // The value is written straight into the record, past any setter, so the reference the record
    // needs is added by hand with the lock below.
    record->holdsValue = 1;
    record->value = value.object;
    RuntimeLockObject(value.object);
    const std::string held = Described(value.object);
    for (const auto& o : operators) {
      RecordRaises raises;
      Held got(o.member(object.object, operand.object));
      // Taken before the variant function runs, or its raises would be mixed with those of the
      // member.
      const bool memberRaised = !RecordRaises::Take().empty();
      Held want(o.heldOnTheLeft ? o.variant(value.object, operand.object) : o.variant(operand.object, value.object));
      // Some pairings may raise; what counts is that both sides do or neither does.
      EXPECT_EQ(!RecordRaises::Take().empty(), memberRaised) << o.name << " " << held;
      // With a null result there is nothing to describe, and the comparison of raises is the whole
      // check.
      if (want.object) {
        EXPECT_EQ(Described(got.object), Described(want.object)) << o.name << " " << held;
      }
    }
    Held negated(OLEObjectOperatorNegate(object.object));
    Held negatedValue(VariantNegate(value.object));
    EXPECT_EQ(Described(negated.object), Described(negatedValue.object)) << held;
    EXPECT_EQ(OLEObjectOperatorCompare(object.object, operand.object), VariantCompare(value.object, operand.object))
        << held;
    Held converted(OLEObjectOperatorConvert(object.object));
    // The same object, not an equal one. Held releases it afterwards, so the operator has to
    // return a reference of its own.
    EXPECT_EQ(converted.object, value.object);
    // Undoes the lock and empties the record before the object itself is released at the end of
    // the round, so the value isn't left to its cleanup.
    RuntimeUnlockObject(value.object);
    record->value = nullptr;
    record->holdsValue = 0;
  }
}

// Holding nothing, the object stands for itself.
TEST(OLEObjects, ConvertAndCompareUseTheObjectWhenItHoldsNothing) {
  Held object(NewOLEObject("x"));
  Held converted(OLEObjectOperatorConvert(object.object));
  // Both Helds now release this one object, so the conversion must have added a reference.
  EXPECT_EQ(converted.object, object.object);
  EXPECT_EQ(OLEObjectOperatorCompare(object.object, object.object), 0);
}

TEST(OLEParameters, KeepTheLastValueOrArray) {
  Held parameter(ObjectDefinitionNewInstance(OLEParameterClassDefinition()));
  auto* record = reinterpret_cast<OLEParameterRecord*>(parameter.object);
  Held value(Int32ToVariant(5));
  OLEParameterValueSetter(parameter.object, 0, value.object);
  Held read(OLEParameterValueGetter(parameter.object, 0));
  EXPECT_EQ(read.object, value.object);
  EXPECT_EQ(record->isArray, 0);
  // One dimension, two dimensions and no array at all.
  Array* arrays[] = {CreateArray(1, kArrayObject, 3), CreateArray(2, kArrayObject, 1, 2), nullptr};
  for (Array* array : arrays) {
    OLEParameterValueArraySetter(parameter.object, 0, array);
    EXPECT_EQ(record->valueArray, array);
    // Holds for the null array too: the flag tells which setter ran last, not whether there is
    // anything to read.
    EXPECT_EQ(record->isArray, 1);
    // Gives up the test's own reference only after the pointers are compared.
    RuntimeUnlockArray(array);
  }
  // Even a null value turns the parameter back from array to value, and the getter then returns
  // that null.
  OLEParameterValueSetter(parameter.object, 0, nullptr);
  EXPECT_EQ(record->isArray, 0);
  Held cleared(OLEParameterValueGetter(parameter.object, 0));
  EXPECT_EQ(cleared.object, nullptr);
}

}  // namespace
}  // namespace kq::test
