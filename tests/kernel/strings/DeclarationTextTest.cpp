/*
 * Checks the text that describes methods and instance variables in the language's own declaration
 * syntax. The text is put together from parameter and type records, and falls back on a stored
 * declaration where there are none. The last tests use the same records to decide whether a method
 * can be called without arguments and to load methods from a static table. Returned strings carry
 * a reference, which the Text helper drops after copying the bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/strings/DeclarationText.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

const IntrinsicTypeRecord kBoolean{kTypeIntrinsic, "boolean"};
const IntrinsicTypeRecord kColor{kTypeIntrinsic, "Color"};
const ArrayTypeRecord kIntegers{kTypeArray, &kIntegerType, 1};

std::string Text(TULOstring taken) {
  test::OwnedString owned(taken);
  return test::BytesOf(owned.s);
}

// The vector is taken by value and outlives the call, so the pointer stored in the method stays
// valid. The method is otherwise zeroed and so has no stored declaration to fall back on.
std::string Declaration(std::vector<ClassParameterEntry> parameters, uint32_t kind = 0) {
  ObjectMethod method{};
  method.entry.parameters = parameters.data();
  method.entry.parameterCount = static_cast<uint32_t>(parameters.size());
  method.entry.kind = kind;
  return Text(DeclarationText(&method));
}

ClassParameterEntry Parameter(const char* name, const void* type) { return {name, type, 0, 0, 0, 0, {}}; }

// A separate flag marks the default, because the value 0 is itself a usable default: it stands for
// False, Nil or an empty string, depending on the type.
ClassParameterEntry WithDefault(const char* name, const void* type, uint32_t value) {
  ClassParameterEntry parameter = Parameter(name, type);
  parameter.hasDefault = 1;
  parameter.defaultValue = value;
  return parameter;
}

TEST(DeclarationText, ParametersWithTheirModifiersAndTypes) {
  ClassParameterEntry byRef = Parameter("count", &kIntegerType);
  byRef.byRef = 1;
  ClassParameterEntry rest = Parameter("values", &kIntegers);
  rest.paramArray = 1;
  EXPECT_EQ(Declaration({Parameter("s", &kStringType)}), "s As String");
  // An array parameter carries its parentheses after the name and shows the element type, whereas
  // the type alone is written "Integer()".
  EXPECT_EQ(Declaration({byRef, rest}), "ByRef count As Integer, ParamArray values() As Integer");
}

TEST(DeclarationText, ExtendsBeforeTheFirstAndAssignsBeforeTheLastByKind) {
  // Bit 1 of the kind puts Extends before the first parameter, and bit 2 puts Assigns before the
  // last. With a single parameter both words land on it, Extends first.
  std::vector<ClassParameterEntry> two{Parameter("a", &kIntegerType), Parameter("b", &kStringType)};
  EXPECT_EQ(Declaration(two, 1), "Extends a As Integer, b As String");
  EXPECT_EQ(Declaration(two, 2), "a As Integer, Assigns b As String");
  EXPECT_EQ(Declaration(two, 3), "Extends a As Integer, Assigns b As String");
  EXPECT_EQ(Declaration({Parameter("v", &kIntegerType)}, 3), "Extends Assigns v As Integer");
}

TEST(DeclarationText, DefaultValuesAsTheLanguageWritesThem) {
  // The default value below holds the address of this string in a 32-bit word, so the string must
  // outlive the cases, and the code needs 32-bit pointers.
  test::OwnedString space(StringFromLiteral(" "));
  test::ScratchDefinition window("Window");
  // The parameter's type decides how the same 32-bit word is written. A color is padded to eight
  // hex digits, so 0xFF00A0 gives &h00FF00A0, and an Integer is read as signed, so 0xFFFFFFFB
  // gives -5.
  const struct {
    ClassParameterEntry parameter;
    const char* text;
  } cases[] = {
      {WithDefault("d", &kStringType, reinterpret_cast<uint32_t>(space.s)), "d As String=\" \""},
      {WithDefault("d", &kStringType, 0), "d As String=\"\""},
      {WithDefault("on", &kBoolean, 1), "on As boolean=True"},
      {WithDefault("on", &kBoolean, 0), "on As boolean=False"},
      {WithDefault("c", &kColor, 0xFF00A0), "c As Color=&h00FF00A0"},
      {WithDefault("w", &window.d, 0), "w As Window=Nil"},
      {WithDefault("n", &kIntegerType, static_cast<uint32_t>(-5)), "n As Integer=-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Declaration({c.parameter}), c.text);
}

TEST(DeclarationText, WithoutParametersTheStoredTextOrNothing) {
  ObjectMethod method{};
  EXPECT_EQ(Text(DeclarationText(&method)), "");
  method.declaration = StringFromLiteral("x As Integer");
  EXPECT_EQ(Text(DeclarationText(&method)), "x As Integer");
  // Text has dropped only the reference it was handed; the one stored in the method is still the
  // test's to release.
  StringRelease(method.declaration);
}

TEST(DeclarationText, TypeRecordTextFallsBackToTheStoredText) {
  test::OwnedString stored(StringFromLiteral("Variant"));
  // A type record wins over the stored text, which is used only when the record is null.
  EXPECT_EQ(Text(TypeRecordToText(&kIntegers, stored.s)), "Integer()");
  EXPECT_EQ(Text(TypeRecordToText(nullptr, stored.s)), "Variant");
}

TEST(DeclarationText, InstanceVariablesWithTheirScope) {
  InstanceVariable ivar{};
  ivar.name = StringFromLiteral("Left");
  ivar.type = &kIntegerType;
  EXPECT_EQ(Text(InstanceVariableDeclaration(&ivar)), "Left As Integer");
  ivar.access = kAccessProtected;
  EXPECT_EQ(Text(InstanceVariableDeclaration(&ivar)), "Protected Left As Integer");
  ivar.access = kAccessPrivateScope;
  // A stored declaration replaces the name and type, even though both are still set; only the
  // scope word is put before it.
  ivar.declaration = StringFromLiteral("Left(i As Integer) As Integer");
  EXPECT_EQ(Text(InstanceVariableDeclaration(&ivar)), "Private Left(i As Integer) As Integer");
  StringRelease(ivar.declaration);
  StringRelease(ivar.name);
}

TEST(DeclarationText, InstanceVariableWithoutTypeIsReported) {
  InstanceVariable ivar{};
  ivar.name = StringFromLiteral("Tag");
  // A missing type is reported, yet the text is still returned, with nothing after "As".
  EXPECT_EQ(Text(InstanceVariableDeclaration(&ivar)), "Tag As ");
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "varType");
  StringRelease(ivar.name);
}

TEST(DeclarationText, CallableWithoutArgumentsOnlyWhenEveryParameterHasADefault) {
  ClassParameterEntry optional[] = {WithDefault("a", &kIntegerType, 1), WithDefault("b", &kIntegerType, 2)};
  ClassParameterEntry mixed[] = {WithDefault("a", &kIntegerType, 1), Parameter("b", &kIntegerType)};
  ObjectMethod method{};
  // No parameters at all counts as callable. In the mixed list below, one parameter without a
  // default is enough to refuse.
  EXPECT_TRUE(MethodCallableWithoutArguments(&method));
  method.entry.parameters = optional;
  method.entry.parameterCount = 2;
  EXPECT_TRUE(MethodCallableWithoutArguments(&method));
  method.entry.parameters = mixed;
  EXPECT_FALSE(MethodCallableWithoutArguments(&method));
}

// Serves only to give the table a function address that the test can recognise.
void SeedFunction() {}
const ClassParameterEntry kSeedParameters[] = {{"value", &kIntegerType, 0, 1, 7, 0, {}}};
// The last two columns are a word of flag bits, spread over access and flags[] when the table is
// loaded, and a number that arrives in entry.extra.
const ClassMethodEntry kMethods[] = {
    {"Seed", &kIntegerType, kSeedParameters, 1, {reinterpret_cast<void*>(&SeedFunction), "SeedExport", {}}, {}, 0,
     0x4004, 9},
    {"Reset", nullptr, nullptr, 0, {}, {}, 0, 0x80C, 0},
};

TEST(DeclarationText, MethodsFromATableCarryTheirTextsFlagsAndEntry) {
  test::ScratchDefinition random("Random");
  random.d.staticTables = 1;
  ClassDefMethodsFromTable(&random.d, kMethods, 2);
  // The methods form a linked list in table order, ended by null.
  const ObjectMethod* seed = random.d.methods;
  ASSERT_NE(seed, nullptr);
  const ObjectMethod* reset = seed->next;
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->next, nullptr);
  EXPECT_EQ(test::BytesOf(seed->name), "Seed");
  EXPECT_EQ(test::BytesOf(seed->returnType), "Integer");
  // The declaration is written from the parameter table, default included, while the method is
  // being loaded.
  EXPECT_EQ(test::BytesOf(seed->declaration), "value As Integer=7");
  EXPECT_EQ(seed->entry.function.toc, reinterpret_cast<void*>(&SeedFunction));
  EXPECT_EQ(seed->entry.extra, 9u);
  EXPECT_EQ(seed->access, kAccessPrivateScope);
  EXPECT_EQ(seed->flags[0], 1);
  EXPECT_EQ(seed->flags[2], 0);
  EXPECT_EQ(test::BytesOf(reset->returnType), "");
  EXPECT_EQ(test::BytesOf(reset->declaration), "");
  EXPECT_EQ(reset->access, 0u);
  // With flags of 0 or 1, a sum of 3 means that all three are set.
  EXPECT_EQ(reset->flags[0] + reset->flags[1] + reset->flags[2], 3);
}

}  // namespace
}  // namespace kq
