/*
 * Tests the styled text classes that programs see: their definitions and export names, then the
 * behaviour of text, runs, ranges, paragraphs and the printer. The definition tests walk the
 * linked lists of methods and properties and compare them with tables. The behaviour tests call
 * the exported functions directly on objects made by OwnedStyledText or from a class definition.
 * Errors are observed in two ways: raised exceptions are collected by RecordRaises, and nil
 * objects leave reports in Asserts. Positions and lengths count characters, not bytes.
 */
#include "text/StyledText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"
#include "text/Range.h"
#include "text/StyledTextPrinter.h"
#include "text/StyledTextTestSupport.h"

namespace kq::test {
namespace {

// Holds a new styled text for the length of a test, optionally filled with given runs of text and
// boldness.
struct OwnedStyledText : Owned<StyledTextObject> {
  OwnedStyledText() : Owned<StyledTextObject>(NewStyledText()) {}
  explicit OwnedStyledText(const std::vector<std::pair<std::string, bool>>& runs) : OwnedStyledText() {
    // Setting the text leaves a single run, which the next line removes, so the object ends up
    // with exactly the runs in the list. The pairs ab and cd give two runs and the text abcd.
    StyledTextSetter(h(), nullptr);
    RemoveStyledTextRun(h(), 0);
    for (const auto& [text, bold] : runs) {
      // The test's hold on the run ends with each pass of the loop, so the styled text has to keep
      // the run's content by itself.
      Owned<StyleRunObject> run(NewRunWithText(text, bold));
      AppendStyledTextRun(h(), run.h());
    }
  }
  std::string Text() const {
    OwnedString text(StyledTextGetter(h()));
    return BytesOf(text.s);
  }
};

// A missing definition is named nil, which lets the tables state that a class has no super class.
std::string DefinitionName(const ObjectDefinition* definition) {
  return definition ? BytesOf(definition->className) : "nil";
}

TEST(StyledTextClasses, DefinitionsHaveTheirNamesSizesAndSuperClasses) {
  // Registration comes first because the lookup at the end of the loop depends on it.
  StyledTextRegisterClasses();
  const struct Case {
    ObjectDefinition* definition;
    const char* name;
    uint32_t size;
    const char* super;
    bool registered;
  } cases[] = {
      {StyledTextClassDefinition(), "StyledText", 32, "nil", true},
      {StyleRunClassDefinition(), "StyleRun", 40, "nil", true},
      {ParagraphClassDefinition(), "Paragraph", 40, "Range", true},
      {RangeClassDefinition(), "Range", 36, "nil", true},
      {StyledTextPrinterClassDefinition(), "StyledTextPrinter", 52, "nil", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefinitionName(c.definition), c.name);
    // The sizes have to agree with the property offsets tested further down. Range ends with
    // Length at 32, giving 36, and Paragraph adds Alignment at 36, giving 40.
    EXPECT_EQ(c.definition->objectSize, c.size) << c.name;
    EXPECT_EQ(DefinitionName(c.definition->super), c.super) << c.name;
    OwnedString name(StringFromLiteral(c.name));
    // Compares the outcome with the expected flag, so it also fails if the printer class, which is
    // meant to stay unregistered, can be looked up.
    EXPECT_EQ(IntrinsicClassLookup(name.s) == c.definition, c.registered) << c.name;
  }
}

// A record without an export name reads as an empty string, which the tables use for an absent
// getter or setter.
std::string FunctionName(const ClassDefFunctionRecord& record) { return record.exportName ? record.exportName : ""; }

// The methods form a linked list and their order is part of what is checked, so a method inserted
// in the middle fails from that row on. Read-only entries and plain procedures have an empty
// setter, while ParagraphAlignment has a setter and no getter.
TEST(StyledTextClasses, StyledTextMethodsInTableOrder) {
  const struct Row {
    const char* name;
    const char* declaration;
    const char* returnType;
    const char* getter;
    const char* setter;
  } rows[] = {
      {"Text", "", "String", "StyledTextGetter", "StyledTextSetter"},
      {"Bold", "Start As Integer, Length As Integer=1", "Boolean", "StyledTextGetBold", "StyledTextSetBold"},
      {"Italic", "Start As Integer, Length As Integer=1", "Boolean", "StyledTextGetItalic", "StyledTextSetItalic"},
      {"Underline", "Start As Integer, Length As Integer=1", "Boolean", "StyledTextGetUnderline",
       "StyledTextSetUnderline"},
      {"Font", "Start As Integer, Length As Integer=1", "String", "StyledTextGetFont", "StyledTextSetFont"},
      {"Size", "Start As Integer, Length As Integer=1", "Integer", "StyledTextGetSize", "StyledTextSetSize"},
      {"TextColor", "Start As Integer, Length As Integer=1", "Color", "StyledTextGetColor", "StyledTextSetColor"},
      {"StyleRunCount", "", "Integer", "StyledTextRunCountGetter", ""},
      {"StyleRun", "Index As Integer", "StyleRun", "StyledTextRunGetter", ""},
      {"StyleRunRange", "Index As Integer", "Range", "TextRangeGetter", ""},
      {"InsertStyleRun", "Run As StyleRun, Index As Integer", "", "InsertStyledTextRun", ""},
      {"AppendStyleRun", "Run As StyleRun", "", "AppendStyledTextRun", ""},
      {"RemoveStyleRun", "Index As Integer", "", "RemoveStyledTextRun", ""},
      {"ParagraphCount", "", "Integer", "StyledTextParagraphCountGetter", ""},
      {"Paragraph", "Index As Integer", "Paragraph", "StyledTextParagraphGetter", ""},
      {"ParagraphAlignment", "Index As Integer", "Integer", "", "StyledTextSetAlignment"},
  };
  const ObjectMethod* method = StyledTextClassDefinition()->methods;
  for (const Row& row : rows) {
    // Ends the test if the list is shorter than the table, before the null entry is dereferenced.
    ASSERT_NE(method, nullptr) << row.name;
    EXPECT_EQ(BytesOf(method->name), row.name);
    EXPECT_EQ(BytesOf(method->declaration), row.declaration) << row.name;
    EXPECT_EQ(BytesOf(method->returnType), row.returnType) << row.name;
    EXPECT_EQ(FunctionName(method->entry.function), row.getter) << row.name;
    EXPECT_EQ(FunctionName(method->entry.secondFunction), row.setter) << row.name;
    EXPECT_EQ(method->entry.flags, 0x4u) << row.name;
    method = method->next;
  }
  // After the last row the list has to be finished, so an added method needs a row here too.
  EXPECT_EQ(method, nullptr);
}

// Each property is flattened to name, getter, setter and parameter. For the properties using
// intGetter or boolGetter the parameter is the field's offset in the object, as in StartPos at 24.
// EndPos and EOF have getters of their own, no setter and a parameter of 0.
TEST(StyledTextClasses, PropertiesOfStyleRunRangeParagraphAndPrinter) {
  const struct Row {
    ObjectDefinition* definition;
    std::vector<std::string> properties;  // name:getter:setter:offset
  } rows[] = {
      {StyleRunClassDefinition(),
       {"Bold:boolGetter:boolSetter:24", "Italic:boolGetter:boolSetter:25", "Underline:boolGetter:boolSetter:26",
        "TextColor:intGetter:intSetter:28", "Size:intGetter:intSetter:36"}},
      {RangeClassDefinition(),
       {"StartPos:intGetter:intSetter:24", "EndPos:RangeEndPosGetter::0", "Length:intGetter:intSetter:32"}},
      {ParagraphClassDefinition(), {"Alignment:intGetter:intSetter:36"}},
      {StyledTextPrinterClassDefinition(),
       {"EOF:styledPrinterEOF::0", "Width:intGetter:styledPrinterWidthSetter:28"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> properties;
    for (const InstanceVariable* p = row.definition->ivars; p; p = p->next) {
      // Null accessor names become empty strings, because a std::string cannot be built from a
      // null pointer.
      properties.push_back(BytesOf(p->name) + ":" + (p->getterName ? p->getterName : "") + ":" +
                           (p->setterName ? p->setterName : "") + ":" + std::to_string(p->parameter));
    }
    EXPECT_EQ(properties, row.properties) << DefinitionName(row.definition);
  }
}

// Looks functions up by their exported names after registration, so renaming one of them breaks
// this test. The printer's functions have to be found too, although its class is not registered.
TEST(StyledTextClasses, EveryFunctionIsInTheExportTable) {
  StyledTextRegisterClasses();
  for (const char* name :
       {"StyledTextGetter", "StyledTextSetAlignment", "TextRangeGetter", "InsertStyledTextRun", "StyleRunKQConstructor",
        "StyleRunKQDestructor", "StyleRunGetFont", "StyleRunSetFont", "StyleRunGetText", "StyleRunSetText",
        "RangeEndPosGetter", "styledPrinterEOF", "styledPrinterWidthSetter", "styledPrinterDrawBlock",
        "StyledTextDestructor", "StyledTextClassInitializer", "StyledTextClassFinalizer"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

// Even an empty text has one run and one paragraph, so index 0 is valid from the start.
TEST(StyledTextClass, NewObjectHoldsOneEmptyRun) {
  OwnedStyledText text;
  EXPECT_EQ(StyledTextRunCountGetter(text.h()), 1);
  EXPECT_EQ(text.Text(), "");
  EXPECT_EQ(StyledTextParagraphCountGetter(text.h()), 1);
}

// Builds up several styles over two runs first, so that there is something to clear. The colour
// covers characters 1 and 2 and thus crosses the boundary between the runs.
TEST(StyledTextClass, SettingTheTextLeavesOneRunWithClearedStyles) {
  OwnedStyledText text({{"ab", true}, {"cd", false}});
  OwnedString font(StringFromLiteral("Serif"));
  StyledTextSetFont(text.h(), 0, 4, font.s);
  StyledTextSetColor(text.h(), 1, 2, 0x00FF00);
  OwnedString replacement(MakeString("new text", kEncodingUTF8));
  StyledTextSetter(text.h(), replacement.s);
  EXPECT_EQ(text.Text(), "new text");
  // Stops unless exactly one run is left, since run 0 is examined next.
  ASSERT_EQ(StyledTextRunCountGetter(text.h()), 1);
  Owned<StyleRunObject> run(StyledTextRunGetter(text.h(), 0));
  ASSERT_NE(run.o, nullptr);
  EXPECT_EQ(TextOfRun(run.o), "new text");
  EXPECT_EQ(run.o->bold, 0);
  EXPECT_EQ(run.o->textColor, 0u);
  // The font is empty rather than Serif: the earlier name is cleared, not carried over to the new
  // text.
  EXPECT_EQ(BytesOf(StyleRunFont(run.o)), "");
}

// The second and third arguments are a start and a length. Over a mixed range the flags answer
// true when some character has the style: 0 to 6 is bold although just character 3 is. Sizes that
// differ give -1, and a size that was not set reads as 0.
TEST(StyledTextClass, StylesByStartAndLength) {
  OwnedStyledText text({{"abcdef", false}});
  StyledTextSetBold(text.h(), 3, 1, -1);  // any word but 0 is true
  StyledTextSetItalic(text.h(), 0, 6, true);
  // Clears italic on character 1 alone, so the styles on both sides of it have to stay intact.
  StyledTextSetItalic(text.h(), 1, 1, false);
  // Covers characters 2 and 3, which is why both report 14 while 1 and 5 report 0.
  StyledTextSetSize(text.h(), 2, 2, 14);
  StyledTextSetUnderline(text.h(), 5, 1, true);
  const struct Case {
    int32_t start, length;
    bool bold, italic, underline;
    int32_t size;
  } cases[] = {
      {3, 1, true, true, false, 14},  {2, 1, false, true, false, 14}, {1, 1, false, false, false, 0},
      {0, 6, true, true, true, -1},   {5, 1, false, true, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyledTextGetBold(text.h(), c.start, c.length), c.bold) << c.start;
    EXPECT_EQ(StyledTextGetItalic(text.h(), c.start, c.length), c.italic) << c.start;
    EXPECT_EQ(StyledTextGetUnderline(text.h(), c.start, c.length), c.underline) << c.start;
    EXPECT_EQ(StyledTextGetSize(text.h(), c.start, c.length), c.size) << c.start;
  }
  StyledTextSetBold(text.h(), 3, 1, false);
  EXPECT_FALSE(StyledTextGetBold(text.h(), 3, 1));
}

// Reading and removing accept 0 up to count - 1, and inserting also accepts count itself. With two
// runs, inserting at 3 raises, while inserting at 2 appends.
TEST(StyledTextClass, RunIndexesOutsideTheRunsRaiseAndChangeNothing) {
  RecordRaises raises;
  OwnedStyledText text({{"ab", false}, {"cd", true}});
  Owned<StyleRunObject> run(NewRunWithText("x"));
  // Counts the runs at the time of the call, so the cases use the current number and not one fixed
  // when the table was built.
  const auto runs = [&] { return StyledTextRunCountGetter(text.h()); };
  const struct Case {
    const char* what;
    // Calls without a result use the comma operator to answer true; for them the raise and the
    // unchanged text below are the actual check.
    std::function<bool()> call;  // true when it answered nil or did nothing visible
  } cases[] = {
      {"StyleRun -1", [&] { return StyledTextRunGetter(text.h(), -1) == nullptr; }},
      {"StyleRun count", [&] { return StyledTextRunGetter(text.h(), runs()) == nullptr; }},
      {"StyleRunRange -1", [&] { return TextRangeGetter(text.h(), -1) == nullptr; }},
      {"StyleRunRange count", [&] { return TextRangeGetter(text.h(), runs()) == nullptr; }},
      {"StyleRunRange INT32_MAX", [&] { return TextRangeGetter(text.h(), INT32_MAX) == nullptr; }},
      {"RemoveStyleRun count", [&] { return RemoveStyledTextRun(text.h(), runs()), true; }},
      {"RemoveStyleRun INT32_MIN", [&] { return RemoveStyledTextRun(text.h(), INT32_MIN), true; }},
      {"InsertStyleRun count + 1", [&] { return InsertStyledTextRun(text.h(), run.h(), runs() + 1), true; }},
      {"InsertStyleRun -1", [&] { return InsertStyledTextRun(text.h(), run.h(), -1), true; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.call()) << c.what;
    // Take also empties the record, so each case has to account for exactly one raise of its own.
    const std::vector<RaisedException> raised = RecordRaises::Take();
    ASSERT_EQ(raised.size(), 1u) << c.what;
    EXPECT_EQ(raised[0].className, "OutOfBoundsException") << c.what;
    EXPECT_EQ(text.Text(), "abcd") << c.what;
    EXPECT_EQ(runs(), 2) << c.what;
  }
  // The highest valid position, equal to the count, puts the new run at the end and raises
  // nothing.
  InsertStyledTextRun(text.h(), run.h(), 2);
  EXPECT_TRUE(RecordRaises::Take().empty());
  EXPECT_EQ(text.Text(), "abcdx");
  // Run 1 holds cd and is preceded by the two characters of ab, so it starts at 2, has length 2
  // and ends at 4.
  Owned<RangeObject> range(TextRangeGetter(text.h(), 1));
  ASSERT_NE(range.o, nullptr);
  EXPECT_EQ(range.o->startPos, 2);
  EXPECT_EQ(range.o->length, 2);
  EXPECT_EQ(RangeEndPosGetter(range.h(), 0), 4);
}

// A raise is recorded and the call returns, so both calls are made and leave one entry each.
TEST(StyledTextClass, NilRunsRaiseNilObjectExceptionAndChangeNothing) {
  RecordRaises raises;
  OwnedStyledText text({{"ab", false}});
  InsertStyledTextRun(text.h(), nullptr, 0);
  AppendStyledTextRun(text.h(), nullptr);
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].className, "NilObjectException");
  EXPECT_EQ(raised[1].className, "NilObjectException");
  EXPECT_EQ(text.Text(), "ab");
  EXPECT_EQ(StyledTextRunCountGetter(text.h()), 1);
}

// Line endings next to each other act as a single break: a, two returns and b make two paragraphs,
// the second starting at 3. A trailing ending opens no paragraph, but leading ones leave an empty
// first paragraph. In é, return, ü€, return, x the second paragraph starts at 2 with length 2,
// because multi-byte characters count once. An index past the last paragraph gives the last one,
// and a negative index gives an empty paragraph at 0.
TEST(StyledTextClass, ParagraphsAreCountedAndFoundByCharacters) {
  const struct Case {
    std::string text;
    int32_t count;
    int32_t index, start, length;
  } cases[] = {
      {"", 1, 0, 0, 0},
      {"\r", 1, 0, 0, 0},
      {"a", 1, 0, 0, 1},
      {"a\r\rb", 2, 1, 3, 1},
      {"a\r", 1, 0, 0, 1},
      {"\r\ra", 2, 1, 2, 1},
      {"ab\r\ncd\ne", 3, 1, 4, 2},
      {"\xC3\xA9\r\xC3\xBC\xE2\x82\xAC\r" "x", 3, 1, 2, 2},
      {"\xC3\xA9\r\xC3\xBC\xE2\x82\xAC\r" "x", 3, 2, 5, 1},
      {"one\rtwo", 2, 7, 4, 3},
      {"one\rtwo", 2, -1, 0, 0},
      {"one\rtwo", 2, INT32_MIN, 0, 0},
  };
  for (const Case& c : cases) {
    OwnedStyledText text({{c.text, false}});
    EXPECT_EQ(StyledTextParagraphCountGetter(text.h()), c.count) << c.text;
    Owned<ParagraphObject> paragraph(StyledTextParagraphGetter(text.h(), c.index));
    ASSERT_NE(paragraph.o, nullptr);
    EXPECT_EQ(paragraph.o->range.startPos, c.start) << c.text << " " << c.index;
    EXPECT_EQ(paragraph.o->range.length, c.length) << c.text << " " << c.index;
    // The end is stored in a field of its own, so it has to be kept in step with start and length.
    EXPECT_EQ(paragraph.o->range.end, c.start + c.length) << c.text << " " << c.index;
  }
}

// The paragraph break coincides with the boundary between the two runs, so aligning paragraph 1
// touches the second run and leaves the first at 0.
TEST(StyledTextClass, ParagraphAlignmentGoesOnTheRunsOfTheParagraph) {
  OwnedStyledText text({{"ab\r", false}, {"\xC3\xA9" "d", true}});
  StyledTextSetAlignment(text.h(), 1, 2);
  Owned<ParagraphObject> first(StyledTextParagraphGetter(text.h(), 0)), second(StyledTextParagraphGetter(text.h(), 1));
  EXPECT_EQ(first.o->alignment, 0);
  EXPECT_EQ(second.o->alignment, 2);
}

TEST(StyledTextClass, WithoutADelegateEverythingIsNeutral) {
  OwnedStyledText text;
  // Kept so that the object can get its delegate back before it is released at the end of the
  // test.
  StyledTextDelegate* own = text.o->delegate;
  text.o->delegate = nullptr;
  OwnedString value(StringFromLiteral("x"));
  StyledTextSetter(text.h(), value.s);
  StyledTextSetBold(text.h(), 0, 1, true);
  EXPECT_EQ(StyledTextGetter(text.h()), nullptr);
  EXPECT_FALSE(StyledTextGetBold(text.h(), 0, 1));
  // Without a delegate the counts are 0, unlike an empty text, which has one run and one
  // paragraph.
  EXPECT_EQ(StyledTextRunCountGetter(text.h()), 0);
  EXPECT_EQ(StyledTextParagraphCountGetter(text.h()), 0);
  EXPECT_EQ(StyledTextParagraphGetter(text.h(), 0), nullptr);
  EXPECT_EQ(StyledTextRunGetter(text.h(), 0), nullptr);
  text.o->delegate = own;
  // A missing delegate is tolerated silently; it is not reported the way a nil object is.
  EXPECT_TRUE(Asserts().reports.empty());
}

// Each function called with a nil object returns a neutral value and files one report. The
// conditions std, srd and data identify the three checks, in the order of the calls.
TEST(StyledTextClass, NilObjectsAreReported) {
  EXPECT_EQ(StyledTextGetter(nullptr), nullptr);
  EXPECT_EQ(StyleRunGetText(nullptr), nullptr);
  EXPECT_EQ(RangeEndPosGetter(nullptr, 0), 0);
  std::vector<std::string> conditions;
  for (const AssertReport& report : Asserts().reports) {
    conditions.push_back(report.condition);
    EXPECT_EQ(report.sourcePath, "../Common/KQStyledText");
  }
  EXPECT_EQ(conditions, (std::vector<std::string>{"std", "srd", "data"}));
}

TEST(StyleRunClass, EveryRunCarriesItsFontAndText) {
  Owned<StyleRunObject> made(ObjectDefinitionNewInstance(StyleRunClassDefinition()));
  OwnedString text(MakeString("words", kEncodingUTF8)), font(StringFromLiteral("Serif"));
  StyleRunSetText(made.h(), text.s);
  StyleRunSetFont(made.h(), font.s);
  OwnedString gotText(StyleRunGetText(made.h())), gotFont(StyleRunGetFont(made.h()));
  EXPECT_EQ(BytesOf(gotText.s), "words");
  EXPECT_EQ(BytesOf(gotFont.s), "Serif");
  // The constructor's argument becomes the text, so the font string now replaces words as the
  // run's text.
  StyleRunKQConstructor(made.h(), font.s);
  OwnedString constructed(StyleRunGetText(made.h()));
  EXPECT_EQ(BytesOf(constructed.s), "Serif");
  // Compiled code may end the record itself before the finalizer runs.
  StyleRunKQDestructor(made.h());
  // After the destructor a setter has no effect and the getter answers null. The object is still
  // released when the test ends, so its finalizer has to cope with a record that is already gone.
  StyleRunSetText(made.h(), text.s);
  EXPECT_EQ(StyleRunGetText(made.h()), nullptr);
}

// The printer is made straight from its definition, with no control supplying text, so it is at
// the end from the beginning.
TEST(StyledTextPrinterClass, PrintsNothingUntilAControlPrints) {
  Owned<StyledTextPrinterObject> printer(ObjectDefinitionNewInstance(StyledTextPrinterClassDefinition()));
  EXPECT_TRUE(styledPrinterEOF(printer.h(), 0));
  styledPrinterWidthSetter(printer.h(), 0, 300);
  // The setter stores the width in the object even when there is nothing to print.
  EXPECT_EQ(printer.o->width, 300);
  // Drawing with nothing to print has to return normally and leave the printer at its end.
  styledPrinterDrawBlock(printer.h(), 0, 0, 100);
  EXPECT_TRUE(styledPrinterEOF(printer.h(), 0));
}

}  // namespace
}  // namespace kq::test
