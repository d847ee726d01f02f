/*
 * These tests walk the class descriptions that BoxedClassDefinition and VariantClassDefinition
 * return and compare them with tables written out here. Methods and properties hang on linked
 * lists, so small helpers flatten a method list into a vector of strings, and one comparison then
 * covers names, order, repeats and length. A second helper does the same for result types, which
 * lets names and results be checked as parallel lists. The definitions are shared, not owned:
 * asking twice must give the same pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/TypeText.h"
#include "lang/BoxedClasses.h"
#include "lang/Variant.h"
#include "lang/VariantOperators.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using Texts = std::vector<std::string>;

// Follows the next links, so the vector keeps the order of the list, and a name with several
// overloads appears once for each of them. The definition must not be null, as it is dereferenced
// at once.
Texts MethodNames(const ObjectDefinition* definition) {
  Texts names;
  for (const ObjectMethod* m = definition->methods; m; m = m->next) names.push_back(BytesOf(m->name));
  return names;
}

// Walks the same list as MethodNames, so index i in both vectors speaks of the same method. A
// method without a result, such as Destructor, gives an empty text.
Texts ReturnTypes(const ObjectDefinition* definition) {
  Texts types;
  for (const ObjectMethod* m = definition->methods; m; m = m->next) types.push_back(BytesOf(m->returnType));
  return types;
}

// Gives the first method whose name matches byte for byte, or nullptr. For an overloaded name such
// as Operator_Convert that is only the first overload, so use it for names that occur once.
const ObjectMethod* MethodNamed(const ObjectDefinition* definition, const std::string& name) {
  for (const ObjectMethod* m = definition->methods; m; m = m->next) {
    if (BytesOf(m->name) == name) return m;
  }
  return nullptr;
}

// Result types of the Operator_Convert overloads, in the order the class must list them. The order
// counts, because the vectors are compared element by element.
const Texts kIntegerResults = {"Integer", "UInt32", "Int64", "UInt64", "Boolean", "Single",
                               "Double",  "Color",  "String", "Currency", "Ptr"};
// The integer list without Ptr.
const Texts kFloatResults = {"Integer", "UInt32", "Int64", "UInt64", "Boolean",
                             "Single",  "Double", "Color", "String", "Currency"};
// The integer list without Currency and Ptr; the Color box uses it too.
const Texts kBooleanResults = {"Integer", "UInt32", "Int64", "UInt64", "Boolean",
                               "Single",  "Double", "Color", "String"};
// The integer list without Color and Ptr.
const Texts kCurrencyResults = {"Integer", "UInt32", "Int64", "UInt64", "Boolean",
                                "Single",  "Double", "String", "Currency"};

// Takes the first list by value, so the shared constants stay unchanged when a row extends them.
Texts Plus(Texts list, const Texts& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

struct BoxedClassCase {
  BoxedKind kind;
  const char* name;
  // Compared with objectSize. The rows hold 28 for Int32 and 32 for Int64, which is 4 and 8 more
  // than the 24 expected of Variant itself.
  uint32_t size;
  Texts convertResults;
  void* destructor;  // nil: the class holds no reference
  // Compared with the finalizer of the definition itself, not with a method on the list; null in
  // the rows that have no destructor either.
  void* finalizer;
};

// Each row gives only the conversion results; the loop derives the full method list from them.
// Conversions come first, then Operator_Hash, then Destructor if the class has one. The Int32 box
// therefore has 11 + 1 = 12 methods and the String box 15 + 1 + 1 = 17.
TEST(BoxedClasses, NamesSizesAndMethodsInOrder) {
  auto* stringDestructor = reinterpret_cast<void*>(&StringObjectDestructor);
  auto* structureDestructor = reinterpret_cast<void*>(&StructureObjectDestructor);
  const BoxedClassCase cases[] = {
      {kBoxedInt32, "_VariantInt32", 28, kIntegerResults, nullptr, nullptr},
      {kBoxedUInt32, "_VariantUInt32", 28, kIntegerResults, nullptr, nullptr},
      {kBoxedInt64, "_VariantInt64", 32, kIntegerResults, nullptr, nullptr},
      {kBoxedUInt64, "_VariantUInt64", 32, kIntegerResults, nullptr, nullptr},
      {kBoxedSingle, "_VariantSingle", 28, kFloatResults, nullptr, nullptr},
      {kBoxedDouble, "_VariantDouble", 32, kFloatResults, nullptr, nullptr},
      {kBoxedCurrency, "_VariantCurrency", 32, kCurrencyResults, nullptr, nullptr},
      {kBoxedString, "_VariantString", 28,
       Plus(kIntegerResults, {"CString", "WString", "PString", "CFStringRef"}), stringDestructor,
       reinterpret_cast<void*>(&StringObjectFinalizer)},
      {kBoxedBoolean, "_VariantBoolean", 28, kBooleanResults, nullptr, nullptr},
      {kBoxedColor, "_VariantColor", 28, kBooleanResults, nullptr, nullptr},
      {kBoxedCString, "_VariantCString", 28, Plus(kIntegerResults, {"CString"}), nullptr, nullptr},
      {kBoxedWString, "_VariantWString", 28, Plus(kIntegerResults, {"WString"}), nullptr, nullptr},
      {kBoxedPString, "_VariantPString", 28, Plus(kIntegerResults, {"PString"}), nullptr, nullptr},
      {kBoxedCFStringRef, "_VariantCFStringRef", 28, Plus(kIntegerResults, {"CFStringRef"}), nullptr, nullptr},
      {kBoxedWindowPtr, "_VariantWindowPtr", 28, {"String", "WindowPtr"}, nullptr, nullptr},
      {kBoxedOSType, "_VariantOSType", 28, {"Integer", "UInt32", "Int64", "UInt64", "String", "OSType"}, nullptr,
       nullptr},
      {kBoxedPtr, "_VariantPtr", 28, {"Integer", "UInt32", "Int64", "UInt64", "String", "Ptr"}, nullptr, nullptr},
      {kBoxedStructure, "_VariantStructure", 32, {"String"}, structureDestructor,
       reinterpret_cast<void*>(&StructureObjectFinalizer)},
  };
  for (const BoxedClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectDefinition* definition = BoxedClassDefinition(c.kind);
    ASSERT_NE(definition, nullptr);
    // The second call must return the same object, not an equal copy.
    EXPECT_EQ(BoxedClassDefinition(c.kind), definition);
    EXPECT_EQ(BytesOf(definition->className), c.name);
    EXPECT_EQ(definition->objectSize, c.size);
    EXPECT_EQ(definition->super, nullptr);
    EXPECT_EQ(definition->ivars, nullptr);
    EXPECT_EQ(definition->hooks, nullptr);
    EXPECT_EQ(definition->finalizer.toc, c.finalizer);

    // All conversions share one name and differ only in the result type, so the name is repeated
    // once per result. The Structure box ends up with Operator_Convert, Operator_Hash, Destructor
    // against String, Integer and an empty text.
    Texts names(c.convertResults.size(), "Operator_Convert");
    names.push_back("Operator_Hash");
    Texts results = Plus(c.convertResults, {"Integer"});
    // Both vectors must grow together here, or the results would no longer line up with the names.
    if (c.destructor) {
      names.push_back("Destructor");
      results.push_back("");
    }
    EXPECT_EQ(MethodNames(definition), names);
    EXPECT_EQ(ReturnTypes(definition), results);
    // The lookup gives nullptr for a class without a destructor, so the comparison below checks
    // its absence as well as its address.
    const ObjectMethod* destructor = MethodNamed(definition, "Destructor");
    EXPECT_EQ(destructor ? destructor->entry.function.toc : nullptr, c.destructor);
    EXPECT_NE(MethodNamed(definition, "Operator_Hash")->entry.function.toc, nullptr);
  }
}

// Tries one value at each end. A test of the upper bound alone on a signed value would let -1
// through and index before the table.
TEST(BoxedClasses, KindOutsideTheEnumerationHasNoClass) {
  EXPECT_EQ(BoxedClassDefinition(kBoxedKindCount), nullptr);
  EXPECT_EQ(BoxedClassDefinition(static_cast<BoxedKind>(-1)), nullptr);
}

// The properties are instance variables that carry a getter but no setter. The expected table and
// the linked list are walked in step, so order is checked too.
TEST(VariantClass, FourReadOnlyPropertiesInOrder) {
  const ObjectDefinition* definition = VariantClassDefinition();
  EXPECT_EQ(VariantClassDefinition(), definition);
  EXPECT_EQ(BytesOf(definition->className), "Variant");
  EXPECT_EQ(definition->objectSize, 24u);
  const struct {
    const char* name;
    const char* type;
    void* getter;
  } expected[] = {
      {"Type", "Integer", reinterpret_cast<void*>(&VarType)},
      {"IsNumeric", "Boolean", reinterpret_cast<void*>(&RuntimeIsNumeric)},
      {"IsNull", "Boolean", reinterpret_cast<void*>(&IsNull)},
      {"Hash", "Integer", reinterpret_cast<void*>(&VariantHash)},
  };
  const InstanceVariable* item = definition->ivars;
  for (const auto& e : expected) {
    // Has to be an ASSERT: with a list that is too short, the next lines would dereference null.
    ASSERT_NE(item, nullptr) << e.name;
    EXPECT_EQ(BytesOf(item->name), e.name);
    OwnedString type(TypeName(item->type));
    EXPECT_EQ(BytesOf(type.s), e.type);
    EXPECT_EQ(item->getter, e.getter) << e.name;
    EXPECT_EQ(item->setter, nullptr);
    EXPECT_EQ(item->readOnly, 1u);
    item = item->next;
  }
  // After four steps the list must be used up, which catches a surplus property.
  EXPECT_EQ(item, nullptr);
}

// The expected lists are joined in the order of the definition: Equals, the twenty value
// accessors, Operator_Compare, the twenty operators, so 1 + 20 + 1 + 20 = 42.
TEST(VariantClass, FortyTwoMethodsWithTheirResultsAndOperands) {
  const ObjectDefinition* definition = VariantClassDefinition();
  const Texts operators = {"Operator_Add",        "Operator_Subtract",      "Operator_Multiply",
                           "Operator_Divide",     "Operator_IntegerDivide", "Operator_Modulo",
                           "Operator_Negate",     "Operator_Power",         "Operator_AddRight",
                           "Operator_SubtractRight", "Operator_MultiplyRight", "Operator_DivideRight",
                           "Operator_IntegerDivideRight", "Operator_ModuloRight", "Operator_PowerRight",
                           "Operator_And",        "Operator_AndRight",      "Operator_Or",
                           "Operator_OrRight",    "Operator_Not"};
  const Texts values = {"Int32Value",   "UInt32Value",  "Int64Value",       "UInt64Value",    "IntegerValue",
                        "ColorValue",   "SingleValue",  "DoubleValue",      "ObjectValue",    "StringValue",
                        "BooleanValue", "DateValue",    "CurrencyValue",    "PtrValue",       "CStringValue",
                        "WStringValue", "PStringValue", "CFStringRefValue", "WindowPtrValue", "OSTypeValue"};
  // Parallel to the accessor names above: entry i is the result type of accessor i. A new accessor
  // needs an entry at the same place in both lists.
  const Texts valueResults = {"Int32",   "UInt32", "Int64",   "UInt64",  "Integer",     "Color",     "Single",
                              "Double",  "Object", "String",  "Boolean", "Date",        "Currency",  "Ptr",
                              "CString", "WString", "PString", "CFStringRef", "WindowPtr", "OSType"};
  const Texts names = Plus(Plus({"Equals"}, values), Plus({"Operator_Compare"}, operators));
  EXPECT_EQ(names.size(), 42u);
  EXPECT_EQ(MethodNames(definition), names);
  // Every operator results in a Variant, whereas Equals gives a Boolean and Operator_Compare an
  // Integer.
  const Texts results = Plus(Plus({"Boolean"}, valueResults), Plus({"Integer"}, Texts(operators.size(), "Variant")));
  EXPECT_EQ(ReturnTypes(definition), results);

  for (const ObjectMethod* m = definition->methods; m; m = m->next) {
    const std::string name = BytesOf(m->name);
    SCOPED_TRACE(name);
    EXPECT_NE(m->entry.function.toc, nullptr);
    // Only the accessors contain "Value" in their names, so the search picks out exactly those
    // twenty. Together with Negate and Not they take no parameter; the others take one operand.
    const bool unary = name == "Operator_Negate" || name == "Operator_Not" || name.find("Value") != std::string::npos;
    // Stops the test on a wrong count, since parameters[0] is read next.
    ASSERT_EQ(m->entry.parameterCount, unary ? 0u : 1u);
    if (!unary) {
      // The operand type is compared by pointer, which works because the Variant definition is a
      // single shared object.
      EXPECT_EQ(m->entry.parameters[0].type, definition);
    }
  }
}

}  // namespace
}  // namespace kq::test
