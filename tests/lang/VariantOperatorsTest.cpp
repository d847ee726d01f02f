/*
 * Checks the variant operators against tables of expected outcomes: the common type of two type
 * codes, arithmetic and logic, comparison, hashing, the numeric test and the copy into a
 * structure. A case holds functions that make its operands, so the loop builds them inside the
 * running test, hands them to OwnedVariant, calls the operator and compares what comes back.
 * Describe turns a result into text with its class in front, and Raised gives the exceptions
 * recorded since it was last asked. The fixture compares the number of live objects before and
 * after a TEST_F, so a variant made there has to be released before the test ends.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/objects/ObjectClassDefinition.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"
#include "lang/VariantTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

using Make = std::function<RuntimeObjectHeader*()>;
using Binary = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);

// Makes a String variant from UTF-8 bytes. The caller receives a reference it must release, which
// the tests do by passing the result straight to an OwnedVariant.
RuntimeObjectHeader* Text(const char* text) {
  OwnedString s(MakeString(text, kEncodingUTF8));
  return StringToVariant(s.s);
}

// "Int32:3", "Double:2.5", "String:123", "nil".
std::string Describe(RuntimeObjectHeader* v) {
  // A null pointer has no class to ask for a name, so it is answered before ClassNameOf reads
  // through it.
  if (!v) return "nil";
  std::string kind = ClassNameOf(v);
  // Drops the eight characters of the prefix, so "_VariantInt32" becomes "Int32". A class without
  // the prefix keeps its full name.
  if (kind.rfind("_Variant", 0) == 0) kind = kind.substr(8);
  // Floating values are printed here rather than through VariantToString, because 17 significant
  // digits tell any two different doubles apart. The format also keeps the sign of zero and spells
  // out infinity, which gives the expected texts "Double:-0" and "Double:inf".
  if (kind == "Double" || kind == "Single") {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", VariantToDouble(v));
    return kind + ":" + text;
  }
  // The remaining classes go through the conversion under test elsewhere, so the expected texts
  // carry its formatting: a Ptr of 0x1010 reads "00001010" and a Boolean reads "True" or "False".
  OwnedString text(VariantToString(v));
  return kind + ":" + BytesOf(text.s);
}

// Adds a recorder of raised exceptions to the leak check. The recorder is a member, so it is in
// place before a test body runs and goes away with the test object.
class VariantOperators : public VariantFixture {
 protected:
  RecordRaises raises;

  // Joins the class names of the recorded exceptions with commas, so no exception gives "" and two
  // would give "A,B". The tables rely on Take emptying the record: a case that expects "" can
  // directly follow one that raised, and would otherwise see the earlier name.
  std::string Raised() {
    std::string names;
    for (const RaisedException& e : RecordRaises::Take()) names += (names.empty() ? "" : ",") + e.className;
    return names;
  }
};

// The Part's table, row by row as written there.
const char* const kPartTable[] = {
    "1 | 1 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0",
    "2 | 0 | 2 | 3 | 5 | 5 | 6 | 3 | 8 | - | 2 | 2 | 2 | 8 | 8 | 8 | 8 | - | 2 | 26 | -",
    "3 | 0 | 3 | 3 | 5 | 5 | 6 | 3 | 8 | - | 3 | 3 | 3 | 8 | 8 | 8 | 8 | - | 3 | 3 | -",
    "4 | 0 | 5 | 5 | 4 | 5 | 6 | 5 | 8 | - | 4 | 4 | 4 | 8 | 8 | 8 | 8 | - | - | - | -",
    "5 | 0 | 5 | 5 | 5 | 5 | 5 | 5 | 8 | - | 5 | 5 | 5 | 8 | 8 | 8 | 8 | - | - | - | -",
    "6 | 0 | 6 | 6 | 6 | 5 | 6 | - | 8 | - | - | - | 6 | 8 | 8 | 8 | 8 | - | - | - | -",
    "7 | 0 | 3 | 3 | 5 | 5 | - | 7 | 8 | 9 | - | - | 3 | 8 | 8 | 8 | 8 | - | - | - | -",
    "8 | 0 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | - | 8 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | 8",
    "9 | 0 | - | - | - | - | - | 9 | - | 9 | - | - | - | - | - | - | - | - | - | - | -",
    "11 | 0 | 2 | 3 | 4 | 5 | - | - | 8 | - | 11 | 16 | 17 | 8 | 8 | 8 | 8 | - | - | - | -",
    "16 | 0 | 2 | 3 | 4 | 5 | - | - | 8 | - | 16 | 16 | 16 | 8 | 8 | 8 | 8 | - | - | - | -",
    "17 | 0 | 2 | 3 | 4 | 5 | 6 | 3 | 8 | - | 17 | 16 | 17 | 8 | 8 | 8 | 8 | - | - | - | -",
    "18 | 0 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | - | 8 | 8 | 8 | 18 | 8 | 8 | 8 | - | - | 26 | -",
    "19 | 0 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | - | 8 | 8 | 8 | 8 | 19 | 8 | 8 | - | - | 26 | -",
    "20 | 0 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | - | 8 | 8 | 8 | 8 | 8 | 20 | 8 | - | - | 26 | -",
    "21 | 0 | 8 | 8 | 8 | 8 | 8 | 8 | 8 | - | 8 | 8 | 8 | 8 | 8 | 8 | 21 | - | - | 26 | -",
    "22 | 0 | - | - | - | - | - | - | 8 | - | - | - | - | - | - | - | - | 22 | - | - | -",
    "23 | 0 | 2 | 3 | - | - | - | - | 8 | - | - | - | - | - | - | - | - | - | 23 | - | -",
    "26 | 0 | 26 | 3 | - | - | - | - | 8 | - | - | - | - | 26 | 26 | 26 | 26 | - | - | 26 | -",
    "36 | 0 | - | - | - | - | - | - | 8 | - | - | - | - | - | - | - | - | - | - | - | 36",
};
// The type codes that head the result columns, in the order of the cells in a row of kPartTable. A
// row begins with its own code, so the result for kColumns[i] sits in cell i + 1. Adding a type
// means a new row, a new entry here and a new cell in the existing rows, as well as new counts in
// the test below.
const int32_t kColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 17, 18, 19, 20, 21, 22, 23, 26, 36};

// Splits a row at its bars into numbers, the row's own code first. "4 | 0 | 5 | 5 | 4" starts the
// list 4, 0, 5, 5, 4.
std::vector<int32_t> ParseRow(const std::string& row) {
  std::vector<int32_t> cells;
  std::istringstream in(row);
  std::string cell;
  while (std::getline(in, cell, '|')) {
    // Only leading blanks have to go, because the test for a dash looks at the first character.
    // std::stoi stops at a trailing blank by itself.
    cell.erase(0, cell.find_first_not_of(' '));
    // The dash is caught before std::stoi, which would throw on it, and becomes -1, the value
    // expected from VariantResultType where two types have nothing in common.
    cells.push_back(cell.rfind('-', 0) == 0 ? -1 : std::stoi(cell));
  }
  return cells;
}

// Looks up each row code with each column code. As the same codes head rows and columns, a pair of
// different types is checked in both orders. In the row for 4, column index 1 is code 2 and cell 2
// holds 5, so 4 with 2 must give 5.
TEST(VariantResultTypes, EveryCellOfTheTable) {
  for (const char* row : kPartTable) {
    const std::vector<int32_t> cells = ParseRow(row);
    // One row code and twenty results. The assertion ends the test on a malformed row, before the
    // loop below could index past the end of the cells.
    ASSERT_EQ(cells.size(), 21u) << row;
    for (size_t column = 0; column < 20; ++column) {
      EXPECT_EQ(VariantResultType(cells[0], kColumns[column]), cells[column + 1])
          << cells[0] << " with " << kColumns[column];
    }
  }
}

// Codes from 0x1000 up stand for arrays and are handled apart from the table: two equal codes give
// that code, while an array with a scalar gives no common type.
TEST(VariantResultTypes, ArraysHaveNoCommonTypeAndStrangeCodesAreReported) {
  EXPECT_EQ(VariantResultType(0x1002, 0x1002), 0x1002);
  EXPECT_EQ(VariantResultType(0x1002, 2), kNoCommonType);
  EXPECT_EQ(VariantResultType(2, 0x1008), kNoCommonType);
  // Checked between the two groups on purpose: an array that meets a scalar is an ordinary outcome
  // and leaves no report, whereas the codes 10 and 37, which head no row of the table, leave one
  // report per call.
  EXPECT_TRUE(Asserts().reports.empty());
  EXPECT_EQ(VariantResultType(10, 2), kNoCommonType);
  EXPECT_EQ(VariantResultType(2, 37), kNoCommonType);
  EXPECT_EQ(Asserts().reports.size(), 2u);
}

// A binary operator with its operands and outcome. The operands are stored as functions because
// the tables are built before any test runs; variants made at that point would exist before SetUp
// takes its count, and releasing them in a test would upset the comparison in TearDown.
struct OperatorCase {
  const char* name;
  Binary op;
  Make a;
  Make b;
  const char* expected;  // Describe of the result
  const char* raised;    // exception class names, comma-separated
};

// Lets a table name the nil operand in the same way as one that has to be made.
RuntimeObjectHeader* Nil() { return nullptr; }

// An instance of the plain object class, used where an operand has no number or text to convert
// to. Each call makes a new object, so two calls give two identities.
RuntimeObjectHeader* PlainObject() { return ObjectDefinitionNewInstance(ObjectClassDefinition()); }

// Currency operands are given in ten-thousandths: 15000 is 1.5, so adding Int32 2 gives 3.5. The
// operators whose names end in Right compute b op a, so VariantSubtractRight with 3 and 10 gives
// 7. The Int64 Mod case needs the full width: 2^40 leaves 2 when divided by 7, so -(2^40) - 4
// leaves -6, while its low 32 bits alone are -4 and would leave -4. In the cases with a plain
// object, False And and True Or are settled by the Boolean, so no conversion is tried and nothing
// is raised.
const OperatorCase kOperatorCases[] = {
    {"Int32 + Double", &VariantAdd, [] { return Int32ToVariant(2); }, [] { return DoubleToVariant(0.5); }, "Double:2.5",
     ""},
    {"Int32 + Int64", &VariantAdd, [] { return Int32ToVariant(2); }, [] { return Int64ToVariant(1ll << 40); },
     "Int64:1099511627778", ""},
    {"Single + Double", &VariantAdd, [] { return SingleToVariant(1.5f); }, [] { return DoubleToVariant(0.25); },
     "Double:1.75", ""},
    {"Int32 + Currency", &VariantAdd, [] { return Int32ToVariant(2); }, [] { return CurrencyToVariant(15000); },
     "Currency:3.5", ""},
    {"Currency + Double", &VariantAdd, [] { return CurrencyToVariant(15000); }, [] { return DoubleToVariant(1); },
     "Double:2.5", ""},
    {"String + Int32 concatenates", &VariantAdd, [] { return Text("12"); }, [] { return Int32ToVariant(3); },
     "String:123", ""},
    {"AddRight swaps", &VariantAddRight, [] { return Text("12"); }, [] { return Int32ToVariant(3); }, "String:312", ""},
    {"Int32 + Int32 wraps", &VariantAdd, [] { return Int32ToVariant(INT32_MAX); }, [] { return Int32ToVariant(1); },
     "Int32:-2147483648", ""},
    {"Ptr + Int32", &VariantAdd, [] { return PtrToVariant(0x1000); }, [] { return Int32ToVariant(16); }, "Ptr:00001010",
     ""},
    {"Int32 + Object", &VariantAdd, [] { return Int32ToVariant(1); }, &PlainObject, "nil", "TypeMismatchException"},
    {"Boolean + Boolean", &VariantAdd, [] { return BooleanToVariant(1); }, [] { return BooleanToVariant(1); }, "nil",
     "TypeMismatchException"},
    {"nil + Int32", &VariantAdd, &Nil, [] { return Int32ToVariant(1); }, "nil", "NilObjectException"},
    {"String - Int32 subtracts Doubles", &VariantSubtract, [] { return Text("12"); }, [] { return Int32ToVariant(3); },
     "Double:9", ""},
    {"SubtractRight swaps", &VariantSubtractRight, [] { return Int32ToVariant(3); }, [] { return Int32ToVariant(10); },
     "Int32:7", ""},
    {"Currency * Currency", &VariantMultiply, [] { return CurrencyToVariant(25000); },
     [] { return CurrencyToVariant(-40000); }, "Currency:-10", ""},
    {"String * String", &VariantMultiply, [] { return Text("1.5"); }, [] { return Text("4"); }, "Double:6", ""},
    {"nil * Int32", &VariantMultiply, [] { return Int32ToVariant(1); }, &Nil, "nil", "NilObjectException"},
    {"Int32 / Int32 is Double", &VariantDivide, [] { return Int32ToVariant(7); }, [] { return Int32ToVariant(2); },
     "Double:3.5", ""},
    {"Double / 0", &VariantDivide, [] { return DoubleToVariant(1); }, [] { return Int32ToVariant(0); }, "Double:inf",
     ""},
    {"DivideRight swaps", &VariantDivideRight, [] { return Int32ToVariant(4); }, [] { return Int32ToVariant(2); },
     "Double:0.5", ""},
    {"Currency / Currency", &VariantDivide, [] { return CurrencyToVariant(70000); },
     [] { return CurrencyToVariant(20000); }, "Currency:3.5", ""},
    {"7 \\ 2", &VariantIntegerDivide, [] { return Int32ToVariant(7); }, [] { return Int32ToVariant(2); }, "Int32:3",
     ""},
    {"-7 \\ 2", &VariantIntegerDivide, [] { return Int32ToVariant(-7); }, [] { return Int32ToVariant(2); }, "Int32:-3",
     ""},
    {"7 \\ 0", &VariantIntegerDivide, [] { return Int32ToVariant(7); }, [] { return Int32ToVariant(0); }, "Int32:0",
     ""},
    {"Int32 MIN \\ -1", &VariantIntegerDivide, [] { return Int32ToVariant(INT32_MIN); },
     [] { return Int32ToVariant(-1); }, "Int32:-2147483648", ""},
    {"Int64 \\ 0", &VariantIntegerDivide, [] { return Int64ToVariant(7); }, [] { return Int32ToVariant(0); }, "Int64:0",
     ""},
    {"Int64 MIN \\ -1", &VariantIntegerDivide, [] { return Int64ToVariant(INT64_MIN); },
     [] { return Int64ToVariant(-1); }, "Int64:-9223372036854775808", ""},
    {"Currency \\ Int32 is Int64", &VariantIntegerDivide, [] { return CurrencyToVariant(95000); },
     [] { return Int32ToVariant(2); }, "Int64:4", ""},
    {"IntegerDivideRight swaps", &VariantIntegerDivideRight, [] { return Int32ToVariant(2); },
     [] { return Int32ToVariant(9); }, "Int32:4", ""},
    {"nil \\ Int32", &VariantIntegerDivide, &Nil, [] { return Int32ToVariant(1); }, "nil", "NilObjectException"},
    {"Double 7.9 Mod 3", &VariantModulo, [] { return DoubleToVariant(7.9); }, [] { return Int32ToVariant(3); },
     "Int32:1", ""},
    {"-7 Mod 3 keeps the dividend's sign", &VariantModulo, [] { return Int32ToVariant(-7); },
     [] { return Int32ToVariant(3); }, "Int32:-1", ""},
    {"Int64 Mod", &VariantModulo, [] { return Int64ToVariant(-(1ll << 40) - 4); }, [] { return Int32ToVariant(7); },
     "Int64:-6", ""},
    {"nil Mod 5", &VariantModulo, &Nil, [] { return Int32ToVariant(5); }, "Int32:0", ""},
    {"Mod 0", &VariantModulo, [] { return Int32ToVariant(5); }, [] { return Int32ToVariant(0); }, "Int32:0", ""},
    {"Int64 Mod 0", &VariantModulo, [] { return Int64ToVariant(5); }, [] { return Int64ToVariant(0); }, "Int64:0", ""},
    {"Int32 MIN Mod -1", &VariantModulo, [] { return Int32ToVariant(INT32_MIN); }, [] { return Int32ToVariant(-1); },
     "Int32:0", ""},
    {"ModuloRight swaps", &VariantModuloRight, [] { return Int32ToVariant(4); }, [] { return Int32ToVariant(10); },
     "Int32:2", ""},
    {"2 ^ 10", &VariantPower, [] { return Int32ToVariant(2); }, [] { return Int32ToVariant(10); }, "Int32:1024", ""},
    {"2 ^ 40 out of Int32", &VariantPower, [] { return Int32ToVariant(2); }, [] { return Int32ToVariant(40); },
     "Int32:-2147483648", ""},
    {"Int64 2 ^ 40", &VariantPower, [] { return Int64ToVariant(2); }, [] { return Int32ToVariant(40); },
     "Int64:1099511627776", ""},
    {"Int64 2 ^ 70 out of range", &VariantPower, [] { return Int64ToVariant(2); }, [] { return Int32ToVariant(70); },
     "Int64:-9223372036854775808", ""},
    {"Double ^ 0.5", &VariantPower, [] { return DoubleToVariant(2.25); }, [] { return DoubleToVariant(0.5); },
     "Double:1.5", ""},
    {"Single ^ Single", &VariantPower, [] { return SingleToVariant(3); }, [] { return SingleToVariant(2); }, "Single:9",
     ""},
    {"Ptr ^ Int32", &VariantPower, [] { return PtrToVariant(16); }, [] { return Int32ToVariant(2); }, "Ptr:00000100",
     ""},
    {"PowerRight swaps", &VariantPowerRight, [] { return Int32ToVariant(3); }, [] { return Int32ToVariant(2); },
     "Int32:8", ""},
    {"Currency ^ Int32", &VariantPower, [] { return CurrencyToVariant(10000); }, [] { return Int32ToVariant(2); },
     "nil", "TypeMismatchException"},
    {"Int32 And", &VariantAnd, [] { return Int32ToVariant(12); }, [] { return Int32ToVariant(10); }, "Int32:8", ""},
    {"Int64 Or", &VariantOr, [] { return Int64ToVariant(1ll << 40); }, [] { return Int32ToVariant(1); },
     "Int64:1099511627777", ""},
    {"Int32 XOr", &VariantXOr, [] { return Int32ToVariant(12); }, [] { return Int32ToVariant(10); }, "Int32:6", ""},
    {"Boolean And", &VariantAnd, [] { return BooleanToVariant(1); }, [] { return BooleanToVariant(0); },
     "Boolean:False", ""},
    {"False And an object converts nothing", &VariantAnd, [] { return BooleanToVariant(0); }, &PlainObject,
     "Boolean:False", ""},
    {"True Or an object converts nothing", &VariantOr, [] { return BooleanToVariant(1); }, &PlainObject, "Boolean:True",
     ""},
    {"String XOr Boolean", &VariantXOr, [] { return Text("true"); }, [] { return BooleanToVariant(1); },
     "Boolean:False", ""},
    {"nil Or nil", &VariantOr, &Nil, &Nil, "Boolean:False", ""},
};

TEST_F(VariantOperators, ResultsAndRaisesOfEveryOperator) {
  for (const OperatorCase& c : kOperatorCases) {
    SCOPED_TRACE(c.name);
    // The operands stay with their holders across the call, so an operator must not release them.
    // The result gets a holder of its own, and an operator that returned a borrowed operand would
    // upset the fixture's count.
    OwnedVariant a(c.a());
    OwnedVariant b(c.b());
    OwnedVariant result(c.op(a.v, b.v));
    EXPECT_EQ(Describe(result.v), c.expected);
    // Asked once per case so that a raise is charged to the case that caused it. The whole text is
    // compared, so raising the same exception twice fails too.
    EXPECT_EQ(Raised(), c.raised);
  }
}

// The one-operand counterpart of OperatorCase, with the same meaning for the expected text and the
// exception names.
struct UnaryCase {
  const char* name;
  RuntimeObjectHeader* (*op)(RuntimeObjectHeader*);
  Make a;
  const char* expected;
  const char* raised;
};

// Negate keeps the operand's numeric type, wraps at the lowest Int32, and turns text and nil into
// a Double; nil counts as 0.0, so its negation prints as -0. Not has two meanings: for the
// integers it flips the bits, 5 becoming -6, and for the other operands here it reads a truth
// value first, so a Double of 2 counts as True and gives False.
TEST_F(VariantOperators, NegateAndNot) {
  const UnaryCase cases[] = {
      {"-Int32", &VariantNegate, [] { return Int32ToVariant(5); }, "Int32:-5", ""},
      {"-Int32 MIN wraps", &VariantNegate, [] { return Int32ToVariant(INT32_MIN); }, "Int32:-2147483648", ""},
      {"-Int64", &VariantNegate, [] { return Int64ToVariant(1ll << 40); }, "Int64:-1099511627776", ""},
      {"-Single", &VariantNegate, [] { return SingleToVariant(1.5f); }, "Single:-1.5", ""},
      {"-Currency", &VariantNegate, [] { return CurrencyToVariant(25000); }, "Currency:-2.5", ""},
      {"-String is Double", &VariantNegate, [] { return Text("4.5"); }, "Double:-4.5", ""},
      {"-nil is Double", &VariantNegate, &Nil, "Double:-0", ""},
      {"-Ptr", &VariantNegate, [] { return PtrToVariant(4); }, "nil", "TypeMismatchException"},
      {"Not 0", &VariantNot, [] { return Int32ToVariant(0); }, "Int32:-1", ""},
      {"Not Int32 is the complement", &VariantNot, [] { return Int32ToVariant(5); }, "Int32:-6", ""},
      {"Not Int64", &VariantNot, [] { return Int64ToVariant(0); }, "Int64:-1", ""},
      {"Not True", &VariantNot, [] { return BooleanToVariant(1); }, "Boolean:False", ""},
      {"Not nil", &VariantNot, &Nil, "Boolean:True", ""},
      {"Not Double reads a Boolean", &VariantNot, [] { return DoubleToVariant(2); }, "Boolean:False", ""},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant a(c.a());
    OwnedVariant result(c.op(a.v));
    EXPECT_EQ(Describe(result.v), c.expected);
    EXPECT_EQ(Raised(), c.raised);
  }
}

// The expected number is the order of a relative to b: -1 when a comes first, 0 when they tie, 1
// when a comes last.
struct CompareCase {
  const char* name;
  Make a;
  Make b;
  int32_t expected;
  const char* raised;
};

RuntimeObjectHeader* WindowPtr(uint32_t value) { return WindowPtrToVariant(value); }

// Fixes orders that are easy to get wrong. True comes before False, and nil comes after Int32 0
// instead of being taken for zero. NaN comes after numbers and ties with itself, so values that
// include it can still be sorted. Text ignores case, also when one side is a Structure. The pair 0
// and 2^32 differs only above the low 32 bits, so narrowing to Int32 would wrongly make it a tie.
// WindowPtr 1 against 0xF0000000 requires an unsigned comparison, as the second value is negative
// when read as signed.
TEST_F(VariantOperators, CompareInTheCommonType) {
  const CompareCase cases[] = {
      {"nil with Int32 0", &Nil, [] { return Int32ToVariant(0); }, 1, ""},
      {"Int32 0 with nil", [] { return Int32ToVariant(0); }, &Nil, -1, ""},
      {"nil with nil", &Nil, &Nil, 0, ""},
      {"True with False", [] { return BooleanToVariant(1); }, [] { return BooleanToVariant(0); }, -1, ""},
      {"abc with ABC", [] { return Text("abc"); }, [] { return Text("ABC"); }, 0, ""},
      {"abc with abd", [] { return Text("abc"); }, [] { return Text("abd"); }, -1, ""},
      {"Int32 5 with Double 5.0", [] { return Int32ToVariant(5); }, [] { return DoubleToVariant(5); }, 0, ""},
      {"Int64 0 with Int64 2^32", [] { return Int64ToVariant(0); }, [] { return Int64ToVariant(1ll << 32); }, -1, ""},
      {"Int32 -1 with UInt32 max", [] { return Int32ToVariant(-1); }, [] { return UInt32ToVariant(0xFFFFFFFFu); }, 0,
       ""},
      {"Currency with Currency", [] { return CurrencyToVariant(-5); }, [] { return CurrencyToVariant(5); }, -1, ""},
      {"Double 2 with Double 1", [] { return DoubleToVariant(2); }, [] { return DoubleToVariant(1); }, 1, ""},
      {"NaN with 1", [] { return DoubleToVariant(NAN); }, [] { return Int32ToVariant(1); }, 1, ""},
      {"1 with NaN", [] { return Int32ToVariant(1); }, [] { return DoubleToVariant(NAN); }, -1, ""},
      {"NaN with NaN", [] { return DoubleToVariant(NAN); }, [] { return SingleToVariant(NAN); }, 0, ""},
      {"+0 with -0", [] { return DoubleToVariant(0.0); }, [] { return DoubleToVariant(-0.0); }, 0, ""},
      {"WindowPtr with itself", [] { return WindowPtr(0x10); }, [] { return WindowPtr(0x10); }, 0, ""},
      {"WindowPtrs far apart", [] { return WindowPtr(0x00000001); }, [] { return WindowPtr(0xF0000000); }, -1, ""},
      {"two Structures", [] { return PluginStructureToVariant("ab", 2); },
       [] { return PluginStructureToVariant("ab", 2); }, 0, "TypeMismatchException"},
      {"Structure with String", [] { return PluginStructureToVariant("ab", 2); }, [] { return Text("AB"); }, 0, ""},
  };
  // A raise does not excuse the return value: two Structures must give 0 and also raise, so both
  // are checked in each round.
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant a(c.a());
    OwnedVariant b(c.b());
    EXPECT_EQ(VariantCompare(a.v, b.v), c.expected);
    EXPECT_EQ(Raised(), c.raised);
  }
}

// VariantCompare returns 0 for two Structures after raising, the same number as for a tie.
// VariantEqual therefore cannot rest on that 0 alone and has to answer false for this pair, even
// though the bytes are identical.
TEST_F(VariantOperators, ARaisingComparisonIsNeverEqual) {
  OwnedVariant a(PluginStructureToVariant("ab", 2));
  OwnedVariant b(PluginStructureToVariant("ab", 2));
  EXPECT_FALSE(VariantEqual(a.v, b.v));
  EXPECT_EQ(Raised(), "TypeMismatchException");
  // The counterpart without a raise: different box classes are equal when their values agree in
  // the common type, here Double.
  OwnedVariant five(Int32ToVariant(5));
  OwnedVariant fiveDouble(DoubleToVariant(5));
  EXPECT_TRUE(VariantEqual(five.v, fiveDouble.v));
}

// Where two values share no type, the comparison must still give a usable order: 0 for an object
// with itself, something else for two distinct ones, and the opposite sign when the sides are
// swapped. No case here may raise.
TEST_F(VariantOperators, ObjectsAndUnrelatedValuesAreEqualOnlyToThemselves) {
  OwnedVariant first(PlainObject());
  OwnedVariant second(PlainObject());
  OwnedVariant number(Int32ToVariant(1));
  OwnedVariant osType(OSTypeToVariant(1));
  OwnedVariant single(SingleToVariant(1));
  EXPECT_EQ(VariantCompare(first.v, first.v), 0);
  // Which object comes first is not fixed from run to run, so the test keeps whatever sign it got
  // and only asks that the swapped call gives its negative.
  const int32_t order = VariantCompare(first.v, second.v);
  EXPECT_NE(order, 0);
  EXPECT_EQ(VariantCompare(second.v, first.v), -order);
  EXPECT_NE(VariantCompare(first.v, number.v), 0);
  EXPECT_EQ(VariantCompare(number.v, first.v), -VariantCompare(first.v, number.v));
  // OSType and Single share no type: equal hashes do not make them equal.
  EXPECT_FALSE(VariantEqual(osType.v, single.v));
  EXPECT_EQ(VariantCompare(osType.v, single.v), -VariantCompare(single.v, osType.v));
  EXPECT_EQ(Raised(), "");
}

// Records at two addresses more than 2^31 apart, each a copy of a real object's header.
TEST_F(VariantOperators, CompareOfObjectsFarApartIsAntisymmetric) {
  // Supplies a header with a valid class to copy into the raw pages, so that VariantCompare can
  // tell what kind of object each record is. It must stay alive while the copies are in use, as
  // they do not hold references of their own.
  OwnedVariant real(PlainObject());
  const size_t page = 4096;
  // The addresses are only hints. Without MAP_FIXED the system may place a page elsewhere, which
  // is why the distance is measured afterwards. If both hints are taken, the pages lie 0xA0000000
  // apart.
  void* low =
      mmap(reinterpret_cast<void*>(0x10000000), page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  void* high =
      mmap(reinterpret_cast<void*>(0xB0000000), page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(low, MAP_FAILED);
  ASSERT_NE(high, MAP_FAILED);
  const uintptr_t distance = reinterpret_cast<uintptr_t>(high) - reinterpret_cast<uintptr_t>(low);
  // The order is tested along with the distance because the unsigned subtraction wraps when high
  // lies below low and would then look like a huge gap. Both pages are unmapped first, since
  // GTEST_SKIP returns from the test.
  if (reinterpret_cast<uintptr_t>(high) < reinterpret_cast<uintptr_t>(low) || distance <= 0x80000000u) {
    munmap(low, page);
    munmap(high, page);
    GTEST_SKIP() << "no addresses 2^31 apart";
  }
  std::memcpy(low, real.v, sizeof(RuntimeObjectHeader));
  std::memcpy(high, real.v, sizeof(RuntimeObjectHeader));
  auto* a = static_cast<RuntimeObjectHeader*>(low);
  auto* b = static_cast<RuntimeObjectHeader*>(high);
  // Fails for a comparison that subtracts addresses and keeps 32 bits. With the hinted addresses,
  // low minus high is -0xA0000000, which leaves 0x60000000, a positive number, and so the wrong
  // order.
  EXPECT_EQ(VariantCompare(a, b), -1);
  EXPECT_EQ(VariantCompare(b, a), 1);
  // The records are raw memory that the runtime did not allocate, so they are unmapped and never
  // given to an OwnedVariant, whose destructor would try to release them as objects.
  munmap(low, page);
  munmap(high, page);
}

// The hash is kept unsigned so that a table can write expected bit patterns directly, such as
// 0xFFFFFFFF.
struct HashCase {
  const char* name;
  Make v;
  uint32_t expected;
};

// h * 31 + each byte read as signed, over the capitals' UTF-8 bytes.
uint32_t TextHashModel(const std::string& capitals) {
  uint32_t h = 0;
  // The two inner casts extend the sign of a byte, so 0xC3 is added as 0xFFFFFFC3; only bytes from
  // 0x80 up are affected. The sum wraps modulo 2^32. For "ABC" it runs 65, 2081, 64578. The caller
  // passes text already in capitals, as the model does no case mapping.
  for (char c : capitals) h = h * 31 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  return h;
}

// Values that compare equal across types need equal hashes, so 1 as Int32, Int64-sized number,
// Double, Single, Currency or True hashes to 65536, which is 1 with its 16-bit halves exchanged.
// Likewise "abc" and "ABC" share a hash, because comparison ignores case.
TEST_F(VariantOperators, HashesOfTheBoxes) {
  double oneAndHalf = 1.5;
  uint32_t words[2];
  std::memcpy(words, &oneAndHalf, sizeof words);
  // The hash of a double with a fraction: one word with its halves exchanged, combined with the
  // other by exclusive or. On a little-endian machine 1.5 has the words 0 and 0x3FF80000, which
  // gives 0x3FF80000.
  const uint32_t fractionHash = ((words[0] << 16) | (words[0] >> 16)) ^ words[1];
  // The longer texts aim at code that maps case several bytes at a time. Ten letters leave a
  // remainder after two groups of four. The characters ` { @ [ stand directly beside the letter
  // ranges and must stay unchanged. The accented letter puts bytes above 0x7F between plain
  // letters, and its capital differs in the second byte, 0xA9 becoming 0x89.
  const HashCase cases[] = {
      {"nil", &Nil, 0},
      {"Int32 1", [] { return Int32ToVariant(1); }, 65536},
      {"Int32 -1", [] { return Int32ToVariant(-1); }, 0xFFFFFFFFu},
      {"UInt32 0x12345678", [] { return UInt32ToVariant(0x12345678); }, 0x56781234},
      {"Int64 2^32 + 1", [] { return Int64ToVariant((1ll << 32) + 1); }, 65536},
      {"Double 1.0", [] { return DoubleToVariant(1); }, 65536},
      {"Single 1.0", [] { return SingleToVariant(1); }, 65536},
      {"Currency 1", [] { return CurrencyToVariant(10000); }, 65536},
      {"Boolean True", [] { return BooleanToVariant(7); }, 65536},
      {"Double 1.5", [] { return DoubleToVariant(1.5); }, fractionHash},
      {"Currency 1.5", [] { return CurrencyToVariant(15000); }, fractionHash},
      {"String empty", [] { return Text(""); }, 0},
      {"String abc", [] { return Text("abc"); }, (65u * 31 + 66) * 31 + 67},
      {"String ABC", [] { return Text("ABC"); }, (65u * 31 + 66) * 31 + 67},
      {"CString abc", [] { return CStringToVariant("abc"); }, (65u * 31 + 66) * 31 + 67},
      {"String of words of letters and a tail", [] { return Text("aBcDeFgHiJ"); }, TextHashModel("ABCDEFGHIJ")},
      {"String with the case gap's edges", [] { return Text("`az{@AZ[~"); }, TextHashModel("`AZ{@AZ[~")},
      {"String with an accent between words", [] { return Text("ab\xC3\xA9" "cdefg\xC3\xA9"); },
       TextHashModel("AB\xC3\x89" "CDEFG\xC3\x89")},
      {"CString nil", [] { return CStringToVariant(nullptr); }, 0},
      {"PString nil", [] { return PStringToVariant(nullptr); }, 0},
      {"WindowPtr hashes its value", [] { return WindowPtr(0x12345678); }, 0x56781234},
      {"WindowPtr nil", [] { return WindowPtr(0); }, 0},
  };
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant v(c.v());
    // Compared as unsigned, so that a hash with its top bit set matches the bit pattern in the
    // table.
    EXPECT_EQ(static_cast<uint32_t>(VariantHash(v.v)), c.expected);
  }
  EXPECT_EQ(Raised(), "");
}

// The payload 5 is not a usable string reference, so the hash has to raise without reading through
// it. The 0 returned is also the hash of nil and of empty text, so only the raise tells them
// apart.
TEST_F(VariantOperators, HashOfAPlatformStringRaises) {
  OwnedVariant v(CFStringRefToVariant(5));
  EXPECT_EQ(VariantHash(v.v), 0);
  EXPECT_EQ(Raised(), "UnsupportedFormatException");
}

// Text counts as numeric only when it is a number as a whole, so "12a" fails. A comma may group
// digits but not lead, and a number in brackets after inf passes with three digits but not with
// two. Among the boxes the type decides: Int64 and Ptr pass, Boolean and Color do not, although
// they too hold a number.
TEST_F(VariantOperators, IsNumeric) {
  const struct {
    const char* name;
    Make v;
    bool expected;
  } cases[] = {
      {"nil", &Nil, false},
      {"NaN", [] { return Text("NaN"); }, true},
      {"inf(123)", [] { return Text("inf(123)"); }, true},
      {"inf(12)", [] { return Text("inf(12)"); }, false},
      {"12a", [] { return Text("12a"); }, false},
      {"1,234.5", [] { return Text("1,234.5"); }, true},
      {",12", [] { return Text(",12"); }, false},
      {"empty", [] { return Text(""); }, false},
      {"-3.5e2", [] { return CStringToVariant("-3.5e2"); }, true},
      {"Boolean", [] { return BooleanToVariant(1); }, false},
      {"Int64", [] { return Int64ToVariant(1); }, true},
      {"Ptr", [] { return PtrToVariant(1); }, true},
      {"Color", [] { return ColorToVariant(1); }, false},
      {"Object", &PlainObject, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant v(c.v());
    EXPECT_EQ(RuntimeIsNumeric(v.v), c.expected);
  }
}

TEST_F(VariantOperators, StructureFromVariantCopiesAtMostTheTextAndZeroFills) {
  OwnedVariant text(Text("abc"));
  // One byte more than the size passed below. The extra byte keeps its 0xEE filling unless the
  // copy runs over the end.
  uint8_t structure[6];
  std::memset(structure, 0xEE, sizeof structure);
  // With size 5 and three characters of text, the copy writes a, b, c and two zeros, and byte 5
  // stays 0xEE.
  EXPECT_TRUE(PluginStructureFromVariant(text.v, structure, 5));
  const uint8_t expected[6] = {'a', 'b', 'c', 0, 0, 0xEE};
  EXPECT_EQ(std::memcmp(structure, expected, sizeof structure), 0);
  std::memset(structure, 0xEE, sizeof structure);
  // With size 2 the text is cut after b. No terminating zero is added, so byte 2 must still be
  // 0xEE.
  EXPECT_TRUE(PluginStructureFromVariant(text.v, structure, 2));
  EXPECT_EQ(structure[1], 'b');
  EXPECT_EQ(structure[2], 0xEE);
  // Refilled once for the two failing calls that follow. Neither nil nor a plain object has text
  // to copy, and both must answer false, leave the first byte alone and raise nothing.
  std::memset(structure, 0xEE, sizeof structure);
  EXPECT_FALSE(PluginStructureFromVariant(nullptr, structure, 5));
  OwnedVariant object(PlainObject());
  EXPECT_FALSE(PluginStructureFromVariant(object.v, structure, 5));
  EXPECT_EQ(structure[0], 0xEE);
  EXPECT_EQ(Raised(), "");
}

}  // namespace
}  // namespace kq::test
