/*
 * Parses the declaration texts that plug-ins give for their methods and checks the name,
 * parameters, result type and kind that come out. Types are resolved during the parse, so a class
 * named in a text has to exist beforehand. Intrinsic and array types are shared records, which
 * lets tests compare them by address. A text that does not parse gives false and leaves no
 * parameters behind.
 */
#include "plugins/PluginDeclaration.h"

#include <gtest/gtest.h>

#include "kernel/objects/ClassDefBuilder.h"
#include "plugins/PluginTestSupport.h"
#include "plugins/PluginTypes.h"

namespace kq {
namespace {

// Valid just for intrinsic types. A class type is an ObjectDefinition and is compared by address
// instead.
const char* TypeNameOf(const void* type) { return static_cast<const IntrinsicTypeRecord*>(type)->name; }

TEST(PluginDeclaration, FunctionWithParametersAndResult) {
  ParsedDeclaration d;
  ASSERT_TRUE(PluginParseMethodDeclaration("Function Area(w As Integer, h As integer) As Double", &d));
  EXPECT_EQ(d.name, "Area");
  // The text is kept as written, with "integer" in lower case, while the type found for it is the
  // same record as for "Integer".
  EXPECT_EQ(d.parameterText, "w As Integer, h As integer");
  ASSERT_EQ(d.parameterCount, 2u);
  EXPECT_STREQ(d.parameters[0].name, "w");
  EXPECT_EQ(d.parameters[0].type, &kIntegerType);
  EXPECT_STREQ(d.parameters[1].name, "h");
  EXPECT_EQ(d.parameters[1].type, &kIntegerType);
  EXPECT_STREQ(TypeNameOf(d.returnType), "Double");
  EXPECT_EQ(d.returnTypeText, "Double");
  EXPECT_EQ(d.Kind(), 0u);
}

TEST(PluginDeclaration, KindsFromExtendsAndAssigns) {
  // Extends counts just on the first parameter and Assigns just on the last. In any other place
  // the text still parses, but the word adds nothing to the kind, as the last two cases show.
  const struct {
    const char* text;
    uint32_t kind;
  } cases[] = {
      {"Sub Value(Assigns v As String)", kMethodAssigns},
      {"Sub Value()", 0},
      {"Sub Grow(Extends c As Integer, by As Integer)", kMethodExtends},
      {"Sub Both(Extends c As Integer, Assigns v As Boolean)", kMethodExtends | kMethodAssigns},
      {"Sub Late(c As Integer, Extends v As Boolean)", 0},
      {"Sub Early(Assigns c As Integer, v As Boolean)", 0},
  };
  for (const auto& c : cases) {
    ParsedDeclaration d;
    ASSERT_TRUE(PluginParseMethodDeclaration(c.text, &d)) << c.text;
    EXPECT_EQ(d.Kind(), c.kind) << c.text;
  }
}

TEST(PluginDeclaration, ModifiersArraysDefaultsAndTypes) {
  // The class is needed before the parse, because databasecursor below is an alias that resolves
  // to it.
  test::TestIntrinsicClass("RecordSet");
  ParsedDeclaration d;
  ASSERT_TRUE(PluginParseMethodDeclaration(
      "Sub F(ByRef x() As Integer, ByVal y As int64 = -1, z As databasecursor, c As Color = &cFF0000,)", &d));
  // The comma before the closing parenthesis does not start a fifth parameter.
  ASSERT_EQ(d.parameterCount, 4u);
  EXPECT_EQ(d.parameters[0].byRef, 1);
  // Asking for the array type of the same element again gives the same address, so the parser's
  // result can be compared with a new request.
  EXPECT_EQ(d.parameters[0].type, PluginArrayType(&kIntegerType));
  EXPECT_EQ(d.parameters[0].hasDefault, 0);
  EXPECT_EQ(d.parameters[1].byRef, 0);
  EXPECT_STREQ(TypeNameOf(d.parameters[1].type), "Int64");
  EXPECT_EQ(d.parameters[1].hasDefault, 1);
  EXPECT_EQ(d.parameters[2].type, test::TestIntrinsicClass("RecordSet"));
  EXPECT_STREQ(TypeNameOf(d.parameters[3].type), "Color");
  EXPECT_EQ(d.parameters[3].hasDefault, 1);
}

TEST(PluginDeclaration, ArrayResultAndNoParentheses) {
  ParsedDeclaration items;
  // The parentheses after String belong to the result type; the empty pair after the name is the
  // parameter list.
  ASSERT_TRUE(PluginParseMethodDeclaration("Function Items() As String()", &items));
  EXPECT_EQ(items.returnType, PluginArrayType(&kStringType));
  EXPECT_EQ(items.returnTypeText, "String()");
  EXPECT_EQ(items.parameterCount, 0u);
  EXPECT_EQ(items.parameterText, "");

  ParsedDeclaration count;
  // Sub or Function may be missing, and so may the parentheses. What follows the two slashes is
  // not read.
  ASSERT_TRUE(PluginParseMethodDeclaration("Count As Boolean // the rest is a note", &count));
  EXPECT_EQ(count.name, "Count");
  EXPECT_EQ(count.returnType, &kBooleanType);

  ParsedDeclaration draw;
  EXPECT_TRUE(PluginParseMethodDeclaration("Super.Draw(g As Single)", &draw));
  // The qualifier before the dot is dropped from the name. The first text of the next test has a
  // space in place of the dot and fails.
  EXPECT_EQ(draw.name, "Draw");
}

TEST(PluginDeclaration, TextsThatDoNotParse) {
  const char* texts[] = {
      "Super Draw(g As Integer)", "Sub F(x As NoSuchType)", "Sub F(x Integer)", "Sub F(x() y)", "Sub F(x( As Integer)",
      "Sub F(x As Integer",       "Sub F(x As Integer =",   "Sub F(x As Integer) As", "Sub F() As 12", "Sub",
      "Sub 12()",                 "Sub F(ByRef ByVal x As Integer)", "",
  };
  for (const char* text : texts) {
    ParsedDeclaration d;
    EXPECT_FALSE(PluginParseMethodDeclaration(text, &d)) << text;
    // Some of these texts fail after a good first parameter, and even then the caller must find no
    // partial list.
    EXPECT_EQ(d.parameters, nullptr) << text;
  }
  ParsedDeclaration none;
  EXPECT_FALSE(PluginParseMethodDeclaration(nullptr, &none));
}

}  // namespace
}  // namespace kq
