// What compiled code asks of a control besides its properties: designed
// properties set in one string, handlers given to one instance, and the
// prologue that finds a handler's Self.
#include "ControlTestSupport.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using namespace test;

// Joins a property name and its raw value bytes with one space. A zero byte can end the name as
// well, which is how the test below writes its Index record.
std::string Record(const std::string& name, const std::string& value) { return name + ' ' + value; }
// Writes the value as four bytes, highest first, so Word(12) is 00 00 00 0C. The braced list keeps
// zero bytes that a C string would stop at.
std::string Word(uint32_t value) {
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                     static_cast<char>(value)};
}
// The prefix counts bytes, not characters: "Größe" has five letters but takes seven bytes in
// UTF-8, so its prefix is Word(7).
std::string Text(const std::string& text) { return Word(static_cast<uint32_t>(text.size())) + text; }

class MassPropertyTest : public testing::Test {
 protected:
  void TearDown() override { RuntimeUnlockObject(control_); }
  void Apply(const std::string& data) {
    OwnedString text(MakeString(data, kEncodingUTF8));
    RuntimeMassPropertySetter(control_, text.s);
  }
  RuntimeObjectHeader* control_ = RuntimeNewObject(TestControlClass());
};

TEST_F(MassPropertyTest, EachRecordGoesToItsPropertysSetter) {
  // "left" in lower case still reaches the Left property, so names match without regard to case.
  // Visible takes a single byte, while left and Index take four.
  Apply(Record("Visible", "\x01") + Record("left", Word(12)) + Record("HelpTag", Text("Größe")) + std::string("Index") +
        '\0' + Word(3));
  const ControlObject* self = AsControlObject(control_);
  EXPECT_EQ(self->visible, 1);
  EXPECT_EQ(self->left, 12);
  EXPECT_EQ(TextOf(self->helpTag), "Größe");
  EXPECT_EQ(self->index, 3);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(MassPropertyTest, ARecordThatCannotBeAppliedEndsTheProcessing) {
  struct Case {
    std::string bad;
    std::string condition;
    std::string message;
  };
  // One row for each way a record can fail: no property of that name, a property without a setter,
  // and a property whose type cannot be read from such data.
  const Case cases[] = {
      {Record("Colour", Word(1)), "destProperty", "Could not find property Colour"},
      {Record("Active", "\x01"), "destProperty->setter", "Assignment to read-only property Active"},
      {Record("MouseCursor", Word(0)), "false", "Illegal type in mass property input."},
  };
  for (const Case& c : cases) {
    Asserts().reports.clear();
    // All cases share one control, so without this reset the 5 from an earlier case would satisfy
    // the check on left.
    AsControlObject(control_)->left = 0;
    AsControlObject(control_)->top = 0;
    // The bad record sits between two good ones: left becoming 5 shows that earlier records stay
    // applied, and top staying 0 shows that later ones are not reached.
    Apply(Record("Left", Word(5)) + c.bad + Record("Top", Word(7)));
    EXPECT_EQ(AsControlObject(control_)->left, 5);
    EXPECT_EQ(AsControlObject(control_)->top, 0) << c.message;
    ASSERT_EQ(Asserts().reports.size(), 1u);
    EXPECT_EQ(Asserts().reports[0].condition, c.condition);
    EXPECT_EQ(Asserts().reports[0].message, c.message);
  }
}

TEST_F(MassPropertyTest, DataThatEndsInsideAValueSetsNothingMore) {
  // Top gets two of its four bytes. The explicit length is needed because the literal starts with
  // a zero byte.
  Apply(Record("Left", Word(5)) + Record("Top", std::string("\x00\x07", 2)));
  // The prefix promises 50 bytes but only five follow, so the text is dropped whole rather than
  // cut short.
  Apply(Record("HelpTag", Word(50) + "short"));
  EXPECT_EQ(AsControlObject(control_)->left, 5);
  EXPECT_EQ(AsControlObject(control_)->top, 0);
  EXPECT_EQ(AsControlObject(control_)->helpTag, nullptr);
  RuntimeMassPropertySetter(nullptr, nullptr);
  EXPECT_TRUE(Asserts().reports.empty());
}

// Entered adds 1 and EnteredAgain adds 10, so the total tells which handler ran.
int gEntered = 0;
void Entered(RuntimeObjectHeader*) { ++gEntered; }
void EnteredAgain(RuntimeObjectHeader*) { gEntered += 10; }

TEST_F(MassPropertyTest, AnInstanceHandlerGoesIntoTheObjectsOwnTable) {
  gEntered = 0;
  RuntimeObjectHeader* other = RuntimeNewObject(TestControlClass());
  OwnedString name(StringFromLiteral("mousemove"));
  OwnedString enter(StringFromLiteral("MouseEnter"));
  // TestControl handles MouseMove: installing again is reported, and replaces it.
  RuntimeInstallInstanceEventHandler(control_, name.s, reinterpret_cast<void*>(&Entered));
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "NULL == target->eventTable[ctr].vector");
  // The message repeats the event name as the caller spelled it, in lower case.
  EXPECT_EQ(Asserts().reports[0].message,
            "Attempting to implement an event that was already implemented. Class TestControl, Event mousemove");
  // An instance of RectControl itself, so TestControl's own MouseEnter handler plays no part in
  // the count.
  RuntimeObjectHeader* plain = RuntimeNewObject(ObjectDefinitionConvert(RectControlClassDefinition()));
  RuntimeInstallInstanceEventHandler(plain, enter.s, reinterpret_cast<void*>(&Entered));
  ControlFireMouseEnter(plain);
  EXPECT_EQ(gEntered, 1);
  // The other instance of TestControl still has OnMove: the installation on control_ did not touch
  // what the class shares.
  EXPECT_EQ(ControlEventHandler(other, kControlMouseMove), reinterpret_cast<void*>(&OnMove));
  EXPECT_NE(plain->eventTable, plain->classPtr->events.items);
  RuntimeInstallInstanceEventHandler(plain, enter.s, reinterpret_cast<void*>(&EnteredAgain));
  ControlFireMouseEnter(plain);
  // 1 + 10: the second handler took the place of the first. Had both run, the total would be 12.
  EXPECT_EQ(gEntered, 11);
  OwnedString unknown(StringFromLiteral("Resized"));
  RuntimeInstallInstanceEventHandler(plain, unknown.s, reinterpret_cast<void*>(&Entered));
  RuntimeInstallInstanceEventHandler(nullptr, enter.s, reinterpret_cast<void*>(&Entered));
  EXPECT_EQ(Asserts().reports.back().condition, "target");
  RuntimeUnlockObject(plain);
  RuntimeUnlockObject(other);
}

using ExchangeSelfTest = ControlWindowTest;

TEST_F(ExchangeSelfTest, SelfBecomesTheWindowOrTheContainerOfTheClass) {
  // Controls are made before OpenWindow, because CreateControls gives the window only what is in
  // controls_ by then.
  RuntimeObjectHeader* box = Control("Box", MakeRect(0, 0, 200, 100));
  RuntimeObjectHeader* inside = ControlIn(box, "Inside", MakeRect(10, 10, 50, 30));
  OpenWindow();
  RuntimeObjectHeader* self = inside;
  RuntimeObjectHeader* me = nullptr;
  RuntimeExchangeSelfAndMe(&self, &me);
  EXPECT_EQ(me, inside);
  EXPECT_EQ(self, window_);
  // The exchange leaves a reference in self that the caller must release; TearDown still releases
  // the window's own.
  RuntimeUnlockObject(self);
  self = inside;
  // Inside is a TestControl too, yet Box is found, so the search starts at the container and not
  // at the control itself.
  EXPECT_EQ(RuntimeExchangeSelfAndMeClass(&self, &me, TestControlClass()), box);
  EXPECT_EQ(self, box);
  // The result and self are the same object with one reference between them, so it is released
  // once.
  RuntimeUnlockObject(box);
  self = box;
  // Box has no parent control, so the search fails: self becomes null, but me is still set.
  EXPECT_EQ(RuntimeExchangeSelfAndMeClass(&self, &me, TestControlClass()), nullptr);
  EXPECT_EQ(me, box);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(Asserts().reports.at(0).message, "couldn't find TestControl in container chain");
}

}  // namespace
}  // namespace kq
