/*
 * Checks line ending replacement and the EndOfLine class: its fixed endings, its operators and its
 * objects. Replaced runs one text and ending through RuntimeReplaceLineEndings for the table test.
 * The other tests call the runtime entry points directly or walk the linked lists of the class
 * definition. They also pin down sharing: ending strings are handed out again with one more
 * reference, whereas objects are created anew.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/objects/ClassDefinition.h"
#include "lang/ArrayTestSupport.h"
#include "lang/EndOfLine.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using LineEndings = ArrayFixture;

std::string Replaced(const std::string& text, const std::string& lineEnding) {
  OwnedString source(MakeString(text));
  OwnedString ending(MakeString(lineEnding));
  OwnedString result(RuntimeReplaceLineEndings(source.s, ending.s));
  return BytesOf(result.s);
}

struct ReplaceCase {
  const char* text;
  const char* lineEnding;
  const char* expected;
};

// CR LF must be matched before a lone CR, or it would be replaced twice. So "\r\r\n\n" holds three
// endings: CR, CR LF and LF. An empty replacement deletes the endings.
TEST_F(LineEndings, ReplaceCountsCrLfAsOneAndLfCrAsTwo) {
  const ReplaceCase cases[] = {
      {"a\r\nb\rc\nd", "\r\n", "a\r\nb\r\nc\r\nd"},
      {"a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
      {"a\r\nb\rc\nd", "\r", "a\rb\rc\rd"},
      {"a\n\rb", "|", "a||b"},
      {"a\r\n\r\nb", "|", "a||b"},
      {"\r\r\n\n", "<EOL>", "<EOL><EOL><EOL>"},
      {"no endings", "\r\n", "no endings"},
      {"a\r\nb\rc\nd", "", "abcd"},
      {"\r\n\r\n", "", ""},
  };
  for (const ReplaceCase& c : cases) EXPECT_EQ(Replaced(c.text, c.lineEnding), c.expected) << c.text;
}

TEST_F(LineEndings, NilTextGivesNilAndTheSourceIsUntouched) {
  OwnedString ending(MakeString("\r\n"));
  EXPECT_EQ(RuntimeReplaceLineEndings(nullptr, ending.s), nullptr);

  OwnedString source(MakeString("x\ny", kEncodingUTF8));
  // The ending is made without a stated encoding, yet the result takes the source's UTF-8. The
  // source must keep its bytes, since other holders may share it.
  OwnedString result(RuntimeReplaceLineEndings(source.s, ending.s));
  EXPECT_EQ(BytesOf(source.s), "x\ny");
  EXPECT_EQ(BytesOf(result.s), "x\r\ny");
  EXPECT_EQ(StringEncoding(result.s), kEncodingUTF8);
}

TEST_F(LineEndings, FixedEndingsAreSharedStrings) {
  OwnedString mac(getMacEndOfLine(nullptr, 0));
  OwnedString windows(getWin32EndOfLine(nullptr, 0));
  OwnedString unix(getUNIXEndOfLine(nullptr, 0));
  EXPECT_EQ(BytesOf(mac.s), "\r");
  EXPECT_EQ(BytesOf(windows.s), "\r\n");
  EXPECT_EQ(BytesOf(unix.s), "\n");
  // The count is read here and compared relatively, because its absolute value depends on who else
  // holds the shared string.
  const uint32_t references = unix.s->count;
  OwnedString again(getUNIXEndOfLine(nullptr, 0));
  EXPECT_EQ(again.s, unix.s);
  EXPECT_EQ(unix.s->count, references + 1);
}

TEST_F(LineEndings, EndOfLineValueIsLf) {
  OwnedString eol(RuntimeEndOfLine());
  EXPECT_EQ(BytesOf(eol.s), "\n");
  EXPECT_EQ(StringEncoding(eol.s), kEncodingASCII);
}

TEST_F(LineEndings, AddingPutsLfOnTheSideOfTheEndOfLine) {
  OwnedString text(MakeString("abc"));
  OwnedString left(RuntimeEndOfLineAdd(nullptr, text.s));
  OwnedString right(RuntimeEndOfLineAddRight(nullptr, text.s));
  // A nil operand counts as empty text, leaving just the line ending.
  OwnedString alone(RuntimeEndOfLineAdd(nullptr, nullptr));
  EXPECT_EQ(BytesOf(left.s), "\nabc");
  EXPECT_EQ(BytesOf(right.s), "abc\n");
  EXPECT_EQ(BytesOf(alone.s), "\n");
}

// The receiver compares as LF, byte 0x0A. Tab (0x09) and nil therefore sort below it, and CR
// (0x0D) above; CR LF is already decided by its first byte. Only the sign of a nonzero result
// matters.
TEST_F(LineEndings, CompareIsThreeWayOnBytes) {
  OwnedString lf(MakeString("\n"));
  OwnedString cr(MakeString("\r"));
  OwnedString crlf(MakeString("\r\n"));
  OwnedString tab(MakeString("\t"));
  EXPECT_EQ(RuntimeEndOfLineCompare(nullptr, lf.s), 0);
  EXPECT_GT(RuntimeEndOfLineCompare(nullptr, nullptr), 0);
  EXPECT_GT(RuntimeEndOfLineCompare(nullptr, tab.s), 0);
  EXPECT_LT(RuntimeEndOfLineCompare(nullptr, cr.s), 0);
  EXPECT_LT(RuntimeEndOfLineCompare(nullptr, crlf.s), 0);
}

TEST_F(LineEndings, ClassDescribesThePropertiesAndOperators) {
  ObjectDefinition* definition = EndOfLineDefinition();
  EXPECT_EQ(BytesOf(definition->className), "EndOfLine");
  EXPECT_EQ(definition->objectSize, 28u);
  std::string properties;
  for (const InstanceVariable* item = definition->ivars; item; item = item->next) {
    properties += BytesOf(item->name) + (item->readOnly ? "(ro) " : " ");
  }
  // Comparing the whole string fixes the properties' number, order and read-only flag.
  EXPECT_EQ(properties, "Macintosh(ro) Windows(ro) UNIX(ro) ");
  std::string methods;
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    methods += BytesOf(method->name) + "=" + method->entry.function.exportName + " ";
  }
  // Methods are searched for singly, so their order and further entries don't matter. The trailing
  // space ends the name; without it, RuntimeEndOfLineAdd would also match inside
  // RuntimeEndOfLineAddRight.
  EXPECT_NE(methods.find("Operator_Convert=RuntimeEndOfLine "), std::string::npos);
  EXPECT_NE(methods.find("Operator_Add=RuntimeEndOfLineAdd "), std::string::npos);
  EXPECT_NE(methods.find("Operator_AddRight=RuntimeEndOfLineAddRight "), std::string::npos);
  EXPECT_NE(methods.find("Operator_Compare=RuntimeEndOfLineCompare "), std::string::npos);
}

TEST_F(LineEndings, EachEndOfLineObjectIsNew) {
  RuntimeObjectHeader* first = RuntimeGetEndOfLineObject();
  RuntimeObjectHeader* second = RuntimeGetEndOfLineObject();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The caller owns the single reference of a new object, so each one needs its own unlock below.
  EXPECT_EQ(first->refCount, 1);
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

}  // namespace
}  // namespace kq::test
