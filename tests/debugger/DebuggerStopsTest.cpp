/*
 * Stops the test process itself in the debugger, with a recording connection in place of a socket.
 * A scripted front end hangs on the pump that runs during a stop and feeds in one entry per poll
 * until a request resumes the program. The tests set the step and breakpoint fields of the shared
 * gDebugger, trigger a stop and compare the lines sent. A script therefore has to end with a
 * resuming request, or the stop would not return.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "debugger/DebuggerCommandLoop.h"
#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerStops.h"
#include "kernel/application/DebugMode.h"
#include "kernel/ThreadTestSupport.h"
#include "kernel/application/Pollable.h"
#include "kernel/threads/Scheduler.h"
#include "net/SerialPorts.h"
#include "net/SocketLayer.h"
#include "support/AssertRecorder.h"
#include "tests/debugger/RecordedLinkTest.h"

namespace kq {
namespace {

using test::RecordingConnection;
using Lines = std::vector<std::string>;

// Runs before anything in this program sets the debug mode, which stays set.
TEST(DebuggerWithoutDebugModeTest, NothingConnectsOrStops) {
  ASSERT_FALSE(RuntimeInDebugMode());
  // No front end is scripted here, so the call has to return by itself.
  RuntimeDebuggerBreak();
  EXPECT_EQ(gDebugger.link, nullptr);
}

// Plays the front end while the program is stopped: each poll of the stopped
// program's pump delivers the next line.
class ScriptedFrontEnd final : public Pollable {
 public:
  ScriptedFrontEnd(RecordingConnection* connection, Lines lines) : mConnection(connection), mLines(std::move(lines)) {
    PollableAdd(this);
  }
  ~ScriptedFrontEnd() { PollableRemove(this); }

  void Poll() override {
    // Overwritten at each poll, so it tells how things stood at the last one.
    heldStill = SerialTicksSuspended() && SocketEventsSuspended();
    // The index moves on before the line is delivered, so a poll from within its handling would
    // take the next line. An entry may hold a carriage return and so carry two requests.
    if (mNext < mLines.size()) mConnection->Receive(mLines[mNext++] + "\r");
  }

  bool heldStill = false;

 private:
  RecordingConnection* mConnection;
  Lines mLines;
  size_t mNext = 0;
};

uint32_t gAnswer = 0x2A;

// Keeps the low 32 bits as eight digits, the form in which addresses travel on the link: 0x1000
// gives "00001000".
std::string Hex(const void* pointer) {
  char text[9];
  snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(pointer)));
  return text;
}

// The statement is the call in here; the breakpoint tests cover this function.
__attribute__((noinline)) void Statement() {
  DebuggerHook();
  // Leaves something to do after the call, so that it cannot become a jump and its return address
  // stays inside this function.
  asm volatile("" ::: "memory");
}

class DebuggerStopsTest : public test::RecordedLinkTest {
 protected:
  // The base class has to be set up before mConnection is used.
  void SetUp() override {
    RuntimeSetDebugMode(true);
    RecordedLinkTest::SetUp();
    mConnection->AddDelegate(&gDSDelegate);
  }
};

TEST_F(DebuggerStopsTest, AStopServesRequestsUntilOneResumes) {
  ScriptedFrontEnd frontEnd(mConnection, {"DW " + Hex(&gAnswer) + "\rUNKNOWN 1", "BPC", "run"});
  RuntimeDebuggerBreak();
  // The unknown request and "BPC" get no answer, and the lower-case "run" resumes just as "RUN"
  // does.
  EXPECT_EQ(mConnection->sent, (Lines{"BREAK \r", "VAL32 " + Hex(&gAnswer) + " 0000002A\r"}));
  EXPECT_TRUE(frontEnd.heldStill);
  EXPECT_FALSE(SerialTicksSuspended() || SocketEventsSuspended());
  EXPECT_EQ(gDebugger.inDebugger, 0);
}

TEST_F(DebuggerStopsTest, TheStatementHookStopsOnStepsAndBreakpoints) {
  const uint8_t* statement = reinterpret_cast<const uint8_t*>(&Statement);
  struct Case {
    const char* name;
    int32_t stepMode;
    // The extreme values make the outcome independent of where the real stack frame lies.
    int32_t stepFrame;
    uint32_t stepThreadSerial;
    uint8_t breakpointBits;
    bool stops;
  };
  const uint32_t mainThread = ThreadMainRecord()->mSerial;
  const uint32_t otherThread = UINT32_MAX;
  const Case cases[] = {
      {"nothing to stop for", kStepNone, 0, 0, 0x00, false},
      {"step", kStepNext, 0, mainThread, 0x00, true},
      {"step of another thread", kStepNext, 0, otherThread, 0x00, false},
      {"step over within the routine", kStepOver, INT32_MIN, mainThread, 0x00, true},
      {"step over into a called routine", kStepOver, INT32_MAX, mainThread, 0x00, false},
      {"step out not yet out", kStepOut, INT32_MAX, mainThread, 0x00, false},
      {"breakpoint on every thread", kStepNone, 0, otherThread, 0xFF, true},
  };
  for (const Case& c : cases) {
    gDebugger.codeBase = statement;
    gDebugger.codeLength = 256;
    gDebugger.breakpoints = static_cast<uint8_t*>(malloc(8));
    // All bits are set alike, so it does not matter where in the function the call falls.
    memset(gDebugger.breakpoints, c.breakpointBits, 8);
    gDebugger.stepMode = c.stepMode;
    gDebugger.stepFrame = c.stepFrame;
    gDebugger.stepThreadSerial = c.stepThreadSerial;
    mConnection->sent.clear();
    {
      ScriptedFrontEnd frontEnd(mConnection, {"RUN"});
      Statement();
    }
    EXPECT_EQ(mConnection->sent, c.stops ? Lines{"BREAK \r"} : Lines{}) << c.name;
    // A stop uses up the step; a step that did not apply stays pending.
    EXPECT_EQ(gDebugger.stepMode, c.stops ? kStepNone : c.stepMode) << c.name;
    free(gDebugger.breakpoints);
    gDebugger.breakpoints = nullptr;
  }
}

bool gStepped = false;
RuntimeThreadImp* gLaterRecord = nullptr;

// Keeps the thread alive until the test has named it in a STEP request.
void WaitUntilStepped(ThreadObject*) {
  while (!gStepped) YieldToNextThread();
}

void RunStatement(ThreadObject*) {
  // Noted while the thread runs, because its object's record is null once it has ended.
  gLaterRecord = ThreadCurrentRecord();
  Statement();
}

// The allocator mostly gives the later thread's record the ended one's place,
// and the front end names threads by their records' addresses.
TEST_F(DebuggerStopsTest, AStepOfAThreadThatEndedStopsInNoLaterThread) {
  ThreadSetStackLimits(kMainThreadStackSize, __builtin_frame_address(0));
  gDebugger.codeBase = reinterpret_cast<const uint8_t*>(&Statement);
  gDebugger.codeLength = 256;
  // No breakpoint is set, so only the step could cause a stop.
  gDebugger.breakpoints = static_cast<uint8_t*>(calloc(8, 1));
  gStepped = false;
  ThreadObject* stepped = test::NewTestThread(&WaitUntilStepped);
  threadRun(stepped);
  // Kept for its address alone; the record is gone by the time the two are compared.
  const RuntimeThreadImp* steppedRecord = stepped->record;
  DebuggerCommandDispatch("STEP", Hex(steppedRecord));
  gStepped = true;
  while (stepped->record) YieldToNextThread();
  YieldToNextThread();
  ThreadObject* later = test::NewTestThread(&RunStatement);
  mConnection->sent.clear();
  {
    // Should the later thread stop after all, this resumes it, and the test fails on the line sent
    // instead of hanging.
    ScriptedFrontEnd frontEnd(mConnection, {"RUN"});
    threadRun(later);
    while (later->record) YieldToNextThread();
    YieldToNextThread();
  }
  EXPECT_EQ(mConnection->sent, Lines{}) << (gLaterRecord == steppedRecord ? "at the ended record's address" : "elsewhere");
  // The step still waits for its own thread and was not used up by the later one.
  EXPECT_EQ(gDebugger.stepMode, kStepNext);
  RuntimeUnlockObject(&stepped->header);
  RuntimeUnlockObject(&later->header);
}

TEST_F(DebuggerStopsTest, AFailedCheckIsReportedThenStops) {
  ScriptedFrontEnd frontEnd(mConnection, {"RUN"});
  // Opening the link makes it the receiver of assertion reports, so the failure below is sent as
  // an "AF" line before the stop.
  mConnection->NotifyOpened();
  ReportFailure("here.cpp", 3, "x");
  ASSERT_EQ(mConnection->sent.size(), 2u);
  EXPECT_EQ(mConnection->sent[0].rfind("AF ", 0), 0u);
  EXPECT_EQ(mConnection->sent[1], "BREAK \r");
  mConnection->ResignAssertDelegate();
}

TEST_F(DebuggerStopsTest, ExceptionsStopOnlyWhenAsked) {
  gDebugger.breakOnExceptions = 0;
  // Must return without a stop, as no front end is there yet to resume it.
  DebuggerExceptionHook(nullptr);
  EXPECT_TRUE(mConnection->sent.empty());
  gDebugger.breakOnExceptions = 1;
  ScriptedFrontEnd frontEnd(mConnection, {"RUN"});
  DebuggerExceptionHook(nullptr);
  EXPECT_EQ(mConnection->sent, (Lines{"TRAP \r"}));
}

TEST_F(DebuggerStopsTest, QuitAndALostLinkEndTheProcessWithStatusOne) {
  // Each statement runs in a child process, so the exit leaves this program and the second check
  // untouched.
  EXPECT_EXIT(DebuggerCommandDispatch("quit", ""), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(mConnection->NotifyClosed(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kq
