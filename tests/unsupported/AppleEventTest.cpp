// The AppleEvent classes keep only Timeout; everything else answers nothing.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/objects/FieldAccessors.h"
#include "support/OwnedString.h"
#include "InertTestSupport.h"
#include "unsupported/AppleEvent.h"

namespace kq::test {
namespace {

using AppleEvents = InertObjects;

// The timeout has no range check: zero, a negative value and the largest integer read back just as
// they were stored.
TEST_F(AppleEvents, TimeoutIsKeptAndSendFails) {
  RuntimeObjectHeader* event = New(AppleEventClassDefinition());
  for (int32_t timeout : {30, 0, -1, INT32_MAX}) {
    // The generic integer accessors reach the field by its offset in the object.
    intSetter(event, offsetof(AppleEventObject, timeout), timeout);
    EXPECT_EQ(intGetter(event, offsetof(AppleEventObject, timeout)), timeout);
  }
  EXPECT_FALSE(appleEventSend(event));
}

// Each setter gets a value that differs from the neutral answer, so a getter that returned what
// was set would fail here.
TEST_F(AppleEvents, RepliesAndParametersReadNeutralAfterAnySetter) {
  RuntimeObjectHeader* event = New(AppleEventClassDefinition());
  RuntimeObjectHeader* record = New(AppleEventRecordClassDefinition());
  OwnedString keyword(MakeString("----"));
  OwnedString text(MakeString("reply"));
  appleEventReplyStringSetter(event, 0, text.s);
  appleEventReplyIntegerSetter(event, 0, 7);
  appleEventReplyDoubleSetter(event, 0, 2.5);
  appleEventReplyObjSpecSetter(event, 0, record);
  EXPECT_EQ(appleEventReplyStringGetter(event, 0), nullptr);
  EXPECT_EQ(appleEventReplyIntegerGetter(event, 0), 0);
  EXPECT_EQ(appleEventReplyDoubleGetter(event, 0), 0.0);
  EXPECT_EQ(appleEventReplyObjSpecGetter(event, 0), nullptr);
  // The parameter functions take an event or a record as their target, so both go through the same
  // calls.
  for (RuntimeObjectHeader* target : {event, record}) {
    appleEventSetDoubleParam(target, keyword.s, 1.5);
    appleEventSetStringParam(target, keyword.s, text.s);
    EXPECT_EQ(appleEventGetDoubleParam(target, keyword.s), 0.0);
    // A nil keyword gives the same answer as a real one.
    EXPECT_EQ(appleEventGetDoubleParam(target, nullptr), 0.0);
    EXPECT_EQ(appleEventGetStringParam(target, keyword.s), nullptr);
  }
}

// Four appends of different types leave the count at 0. Item 1 reads 0 although the first append
// passed 1, and asking for it as a record gives nil.
TEST_F(AppleEvents, DescListCountStaysZeroAfterAppends) {
  RuntimeObjectHeader* list = New(AppleEventDescListClassDefinition());
  RuntimeObjectHeader* record = New(AppleEventRecordClassDefinition());
  OwnedString text(MakeString("item"));
  appleEventDescListAppendInteger(list, 1);
  appleEventDescListAppendString(list, text.s);
  appleEventDescListAppendRecord(list, record);
  appleEventDescListAppendBoolean(list, true);
  EXPECT_EQ(appleEventDescListCount(list, 0), 0);
  EXPECT_EQ(appleEventDescListGetIntItem(list, 1), 0);
  EXPECT_EQ(appleEventDescListGetRecordItem(list, 1), nullptr);
}

}  // namespace
}  // namespace kq::test
