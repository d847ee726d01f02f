// The texts of the dialog for an exception that nobody handled, and which
// exceptions reach the dialog at all.
#include <gtest/gtest.h>

#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "app/Startup.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq::test {
namespace {

// Makes an exception without raising it. The definition must be RuntimeException or a class
// derived from it, since the cast relies on that layout. The new message string is handed to the
// exception, and the exception itself belongs to the caller, who ends with RuntimeUnlockObject.
RuntimeException* NewException(ObjectDefinition* definition, const char* message, int32_t errorNumber) {
  auto* exception = reinterpret_cast<RuntimeException*>(ObjectDefinitionNewInstance(definition));
  exception->message = StringFromUTF8Text(message);
  exception->errorNumber = errorNumber;
  return exception;
}

TEST(UnhandledException, TheMessageNamesTheClassWithTwoBlanksBetweenItsSentences) {
  RuntimeException* e = NewException(NilObjectExceptionClassDefinition(), "", 0);
  EXPECT_EQ(UnhandledExceptionMessage(&e->header),
            "An exception of class NilObjectException was not handled.  The application must shut down.");
  RuntimeUnlockObject(&e->header);
}

TEST(UnhandledException, OnAThreadTheMessageSaysThatTheThreadEnded) {
  RuntimeException* e = NewException(OutOfBoundsExceptionClassDefinition(), "", 0);
  EXPECT_EQ(UnhandledThreadExceptionMessage(&e->header),
            "An exception of class OutOfBoundsException was not handled.  The thread has ended.");
  RuntimeUnlockObject(&e->header);
}

// An empty message and an error number of 0 both count as not set and leave out their part. The
// two carriage returns belong to the message's part: they stay when no number follows, and a
// number on its own has nothing before it.
TEST(UnhandledException, TheExplanationHoldsTheMessageAndTheErrorNumberWhenSet) {
  struct Case {
    const char* message;
    int32_t errorNumber;
    const char* explanation;
  };
  // The bytes C3 A9 are one accented letter in UTF-8. They must come back unchanged, so the
  // explanation is UTF-8 as well.
  for (const Case& c : {Case{"", 0, ""}, Case{"disk on fire", 0, "Exception Message: disk on fire\r\r"},
                        Case{"", -7, "Exception Error Number: -7"},
                        Case{"caf\xC3\xA9", 42, "Exception Message: caf\xC3\xA9\r\rException Error Number: 42"}}) {
    RuntimeException* e = NewException(RuntimeExceptionClassDefinition(), c.message, c.errorNumber);
    EXPECT_EQ(UnhandledExceptionExplanation(&e->header), c.explanation) << c.message << " " << c.errorNumber;
    RuntimeUnlockObject(&e->header);
  }
}

// True means that the exception is dealt with. ThreadEnd gives true and End gives false, and in
// both cases the mark for being inside an unhandled exception must be cleared again afterwards.
TEST(UnhandledException, ThreadEndCountsAsHandledAndEndDoesNotReachTheApplication) {
  RuntimeException* threadEnd = NewException(ThreadEndExceptionClassDefinition(), "", 0);
  RuntimeException* end = NewException(EndExceptionClassDefinition(), "", 0);
  EXPECT_TRUE(FireUnhandledException(&threadEnd->header));
  // A later quit must still be able to unwind the running code.
  EXPECT_FALSE(RuntimeInUnhandledException());
  EXPECT_FALSE(FireUnhandledException(&end->header));
  EXPECT_FALSE(RuntimeInUnhandledException());
  RuntimeUnlockObject(&threadEnd->header);
  RuntimeUnlockObject(&end->header);
}

// Calls the hook itself. Besides returning true it must leave the run-time running, hence the
// check that no quit has begun.
TEST(UnhandledException, ThreadEndShowsNothingAndEndsNothing) {
  RuntimeException* threadEnd = NewException(ThreadEndExceptionClassDefinition(), "", 0);
  EXPECT_TRUE(RuntimeUnhandledExceptionHook(&threadEnd->header));
  EXPECT_FALSE(RuntimeIsQuitting());
  RuntimeUnlockObject(&threadEnd->header);
}

}  // namespace
}  // namespace kq::test
