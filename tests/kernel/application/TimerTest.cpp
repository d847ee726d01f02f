// Timers driven by the GLib main context. Every wait is bounded by a GLib
// time-out, so a timer that never fires fails the test instead of hanging it.
#include <glib.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "kernel/ExceptionCodeImage.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/loader/Loader.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/application/Timer.h"
#include "ui/TimerClassDefinition.h"
#include "support/AssertRecorder.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "ui/ActionInterfaces.h"

namespace kq {
namespace {

using namespace test;

// Only a hang waits this long; a loaded two-core machine running the
// sanitizer build under the emulator may need minutes.
constexpr guint kWaitBoundMs = 180000;
// Long beside the 1 ms periods of the timers under test: a timer still armed
// fires many times before it.
constexpr guint kWitnessMs = 30;

gboolean SetFlag(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  // FALSE makes GLib remove the source, so a time-out that has fired needs no removal by its
  // caller.
  return FALSE;
}

// Runs the main context until done() holds; false when the bound ran out first.
bool RunUntil(const std::function<bool()>& done) {
  bool expired = false;
  // GLib now holds the address of a local variable. The source also guarantees that the blocking
  // iteration below wakes up in the end.
  const guint bound = g_timeout_add(kWaitBoundMs, SetFlag, &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  // The bound must go before the return, or it would later write to a dead stack frame. After it
  // has expired, its source is already gone and its id is no longer valid.
  if (!expired) g_source_remove(bound);
  return done();
}

// Runs the main context until a witness time-out of kWitnessMs has fired.
void RunPastWitness() {
  bool fired = false;
  // The id can be dropped: the loop ends only once this source has fired, and by then it has
  // removed itself.
  g_timeout_add(kWitnessMs, SetFlag, &fired);
  while (!fired) g_main_context_iteration(nullptr, TRUE);
}

// Who was told of an action, in order: receivers and timers.
std::vector<RuntimeObjectHeader*> gActions;
// Extra work a test wants done inside the action; empty when there is none.
std::function<void(TimerObject*)> gOnAction;

void Action(TimerObject* timer) {
  // Recorded before the hook runs, so a hook that looks at gActions.size() already counts the
  // firing it is in. The hook may release the timer, so nothing here touches the timer afterwards.
  gActions.push_back(&timer->header);
  if (gOnAction) gOnAction(timer);
}

void PerformAction(RuntimeObjectHeader* receiver) { gActions.push_back(receiver); }

// A compiled class that implements the receiver interface.
RuntimeClass* NewReceiverClass() {
  RuntimeClass* c = RuntimeNewClass(nullptr, 1, 1, 0, 0, 0, 0);
  c->name = StringFromLiteral("TimerTestReceiver");
  c->instanceSize = sizeof(RuntimeObjectHeader);
  c->methods.items[0].name = StringFromLiteral("PerformAction");
  c->methods.items[0].function = CodeAddress(&PerformAction);
  // The entry brings no method table of its own, so notifications reach the receiver through the
  // class's method list. A test can therefore change what a receiver does by replacing
  // methods.items[0].function.
  RuntimeClassInterfaces(c)[0] = {ObjectDefinitionConvert(ActionNotificationReceiverInterface()), 0, nullptr};
  return c;
}

// Gives each test a fresh timer whose action handler is Action, and checks afterwards that no
// object leaked and no assertion was reported. A test that gives up the timer itself must set the
// member to nullptr, and one that provokes reports must clear them.
class Timer : public ::testing::Test {
 protected:
  void SetUp() override {
    gActions.clear();
    gOnAction = nullptr;
    // Counted before the timer exists, so that TearDown, after releasing it, must find the same
    // number.
    liveAtStart = RuntimeLiveObjectCount();
    timer = NewTimer();
  }
  void TearDown() override {
    if (timer) RuntimeUnlockObject(&timer->header);
    gOnAction = nullptr;
    EXPECT_EQ(RuntimeLiveObjectCount(), liveAtStart) << "objects leaked";
    EXPECT_TRUE(Asserts().reports.empty());
  }

  static TimerObject* NewTimer() {
    auto* made = reinterpret_cast<TimerObject*>(ObjectDefinitionNewInstance(TimerClassDefinition()));
    // The handler is attached to this one object, under the event number of the timer's action
    // hook.
    SetOwnEventHandler(&made->header, TimerActionHook()->eventNumber, CodeAddress(&Action));
    return made;
  }

  // Starts the timer with a 1 ms period.
  void Start(int32_t mode) {
    // The period goes first because setting the mode arms the timer: the other way round, it would
    // first be armed with the default 1000 ms.
    timerPeriodSetter(timer, 0, 1);
    timerModeSetter(timer, 0, mode);
  }

  // Counts every entry in gActions, so a firing that also tells two receivers adds three.
  size_t Fired() const { return gActions.size(); }

  TimerObject* timer = nullptr;
  uint32_t liveAtStart = 0;
};

TEST_F(Timer, ANewTimerIsOffWithAOneSecondPeriodAndEnabled) {
  EXPECT_EQ(timer->mode, kTimerOff);
  EXPECT_EQ(timer->period, 1000);
  EXPECT_EQ(timer->enabled, 1);
  // A source id of 0 means that no GLib time-out is armed.
  EXPECT_EQ(timer->sourceId, 0u);
  EXPECT_EQ(timer->actionReceivers, nullptr);
}

TEST_F(Timer, TheClassIsAnActionSourceWithItsFieldsAsProperties) {
  RuntimeClass* c = timer->header.classPtr;
  EXPECT_EQ(BytesOf(c->name), "Timer");
  EXPECT_EQ(c->instanceSize, 64u);
  ASSERT_EQ(c->properties.count, 4u);
  // Each number is the property's parameter. For the first three it is the byte offset of the
  // field, which the shared integer accessors take to find the value.
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"Mode", 32}, {"Period", 36}, {"Enabled", 44}, {"__kqf_mImp", 0}};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(BytesOf(c->properties.items[i].name), expected[i].first);
    EXPECT_EQ(c->properties.items[i].parameter, expected[i].second);
  }
  EXPECT_TRUE(RuntimeObjectIsa(&timer->header, ObjectDefinitionConvert(ActionSourceInterface())));
  ASSERT_EQ(c->interfaceCount, 1u);
  const RuntimeInterfaceEntry& source = RuntimeClassInterfaces(c)[0];
  ASSERT_EQ(source.methodCount, 2u);
  EXPECT_EQ(source.methodTable[0], CodeAddress(&TimerAddActionNotificationReceiver));
  EXPECT_EQ(source.methodTable[1], CodeAddress(&TimerRemoveActionNotificationReceiver));
}

// Zero and negative periods, down to INT_MIN, are stored as 1; values from 1 up are kept.
TEST_F(Timer, ThePeriodIsAtLeastOneMillisecond) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {250, 250}};
  for (const auto& [given, stored] : cases) {
    timerPeriodSetter(timer, 0, given);
    EXPECT_EQ(timer->period, stored) << given;
  }
}

TEST_F(Timer, TheSharedIntegerAccessorsReadAndWriteTheMode) {
  intSetter(&timer->header, 32, kTimerMultiple);
  EXPECT_EQ(timer->mode, kTimerMultiple);
  EXPECT_EQ(timer->sourceId, 0u);  // a plain field store arms nothing
  // Unlike the plain store above, this setter arms the timer. Nothing fires, since the main
  // context is not run before the mode is set back to off.
  timerModeSetter(timer, 0, kTimerSingle);
  EXPECT_EQ(intGetter(&timer->header, 32), kTimerSingle);
  EXPECT_EQ(intGetter(&timer->header, 36), 1000);
  EXPECT_EQ(intGetter(&timer->header, 44), 1);
  timerModeSetter(timer, 0, kTimerOff);
}

TEST_F(Timer, SingleModeFiresOnceAndThenReadsOff) {
  Start(kTimerSingle);
  ASSERT_TRUE(RunUntil([&] { return Fired() == 1; }));
  // The timer turns itself off when it fires, so the mode alone tells whether a single shot is
  // still pending.
  EXPECT_EQ(timer->mode, kTimerOff);
  EXPECT_EQ(timer->sourceId, 0u);
  RunPastWitness();
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(Timer, MultipleModeFiresUntilTurnedOff) {
  gOnAction = [](TimerObject* t) {
    // Turns the timer off from within its own callback during the third firing; a time-out that
    // survived this would show up as a fourth entry before the witness fires.
    if (gActions.size() == 3) timerModeSetter(t, 0, kTimerOff);
  };
  Start(kTimerMultiple);
  ASSERT_TRUE(RunUntil([&] { return Fired() == 3; }));
  EXPECT_EQ(timer->sourceId, 0u);
  RunPastWitness();
  EXPECT_EQ(Fired(), 3u);
}

TEST_F(Timer, ResetOfATimerThatIsOffFiresItOnce) {
  timerPeriodSetter(timer, 0, 1);
  // Reset on a timer that is off puts it into single mode, which is why one firing follows and the
  // mode then reads off again.
  RuntimeTimerReset(timer);
  EXPECT_EQ(timer->mode, kTimerSingle);
  ASSERT_TRUE(RunUntil([&] { return Fired() == 1; }));
  EXPECT_EQ(timer->mode, kTimerOff);
  RunPastWitness();
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(Timer, ResetRestartsAMultipleTimerWithoutChangingItsMode) {
  Start(kTimerMultiple);
  const uint32_t before = timer->sourceId;
  RuntimeTimerReset(timer);
  EXPECT_EQ(timer->mode, kTimerMultiple);
  // A new id shows that the old time-out was replaced, so the period counts from the reset.
  EXPECT_NE(timer->sourceId, before);
  // The count cannot step over 2: the condition is checked after every iteration, and one
  // iteration dispatches a source at most once.
  ASSERT_TRUE(RunUntil([&] { return Fired() == 2; }));
  timerModeSetter(timer, 0, kTimerOff);
}

TEST_F(Timer, ADisabledTimerIsSilentUntilEnabledEvenWhenItsPeriodRestartsIt) {
  Start(kTimerMultiple);
  TimerEnabledSetter(timer, 0, 0);
  EXPECT_EQ(timer->sourceId, 0u);
  // The mode is still multiple, so the period setter arms a time-out although the timer is
  // disabled. The silence below therefore depends on enabled being checked when the time-out
  // fires.
  timerPeriodSetter(timer, 0, 1);
  EXPECT_NE(timer->sourceId, 0u);
  RunPastWitness();
  EXPECT_EQ(Fired(), 0u);
  TimerEnabledSetter(timer, 0, 0x100);  // a Boolean is its low byte
  EXPECT_EQ(timer->enabled, 0);
  TimerEnabledSetter(timer, 0, 1);
  EXPECT_EQ(timer->enabled, 1);
  ASSERT_TRUE(RunUntil([&] { return Fired() == 1; }));
  timerModeSetter(timer, 0, kTimerOff);
}

TEST_F(Timer, APeriodChangedInsideActionReplacesTheTimeOut) {
  static uint32_t replaced;
  // A static keeps its value when the test is repeated in one process, so it is cleared by hand.
  replaced = 0;
  gOnAction = [](TimerObject* t) {
    if (gActions.size() == 1) {
      const uint32_t old = t->sourceId;
      timerPeriodSetter(t, 0, 2);
      // Stays 0 if the id did not change, so the check for a non-zero value below also proves the
      // replacement.
      replaced = old != t->sourceId ? t->sourceId : 0;
    }
  };
  Start(kTimerMultiple);
  ASSERT_TRUE(RunUntil([&] { return Fired() == 3; }));
  EXPECT_NE(replaced, 0u);
  // Two more firings came from the new source. The callback that changed the period must end only
  // its own old time-out and leave the new one alone.
  EXPECT_EQ(timer->sourceId, replaced);
  EXPECT_EQ(timer->period, 2);
  timerModeSetter(timer, 0, kTimerOff);
}

class TimerReleasedInAction : public Timer, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TimerReleasedInAction, IsDestroyedAfterActionAndFiresNoMore) {
  // Drops the only reference while the timer is still firing, so the firing code must keep the
  // object alive until the handler has returned.
  gOnAction = [](TimerObject* t) { RuntimeUnlockObject(&t->header); };
  Start(GetParam());
  // Cleared so that TearDown does not release the timer again. From the firing on, gActions holds
  // a pointer to a destroyed object, which may be counted but not followed.
  timer = nullptr;  // Action drops the test's reference
  ASSERT_TRUE(RunUntil([&] { return Fired() == 1; }));
  EXPECT_EQ(RuntimeLiveObjectCount(), liveAtStart);
  RunPastWitness();
  EXPECT_EQ(Fired(), 1u);
}

// The two modes differ at this point: a single timer has finished with its time-out, while a
// multiple one would go on firing into freed memory.
INSTANTIATE_TEST_SUITE_P(Modes, TimerReleasedInAction, ::testing::Values(kTimerSingle, kTimerMultiple));

// Adds two receivers of one class. The test holds one reference to each, and whatever the timer
// adds to that must be gone by the end.
class TimerReceivers : public Timer {
 protected:
  void SetUp() override {
    Timer::SetUp();
    receiverClass = NewReceiverClass();
    first = RuntimeNewObject(receiverClass);
    second = RuntimeNewObject(receiverClass);
  }
  void TearDown() override {
    // The timer goes first, since its destruction gives back the references it holds on the
    // receivers; only then can their counts be 1. The pointer is cleared so that the base class
    // does not release it twice.
    if (timer) RuntimeUnlockObject(&timer->header);
    timer = nullptr;
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(second->refCount, 1);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
    // The class may go only after its last instance, and all of this must precede the base
    // TearDown, which compares the live object count.
    RuntimeDestroyClass(receiverClass);
    Timer::TearDown();
  }

  RuntimeClass* receiverClass = nullptr;
  RuntimeObjectHeader* first = nullptr;
  RuntimeObjectHeader* second = nullptr;
};

TEST_F(TimerReceivers, ReceiversHearOfTheActionNewestFirstAndBeforeTheHandler) {
  TimerAddActionNotificationReceiver(timer, first);
  TimerAddActionNotificationReceiver(timer, second);
  EXPECT_EQ(first->refCount, 2);
  Start(kTimerSingle);
  // One firing makes three entries: both receivers and the timer's own handler.
  ASSERT_TRUE(RunUntil([&] { return Fired() == 3; }));
  EXPECT_EQ(gActions, (std::vector<RuntimeObjectHeader*>{second, first, &timer->header}));
}

TEST_F(TimerReceivers, ARemovedReceiverHearsNothing) {
  TimerAddActionNotificationReceiver(timer, first);
  TimerAddActionNotificationReceiver(timer, second);
  TimerRemoveActionNotificationReceiver(timer, second);
  TimerRemoveActionNotificationReceiver(timer, second);  // absent: nothing
  EXPECT_EQ(second->refCount, 1);
  // Fires directly, without the main context, and works although the timer is off.
  TimerFireAction(timer);
  EXPECT_EQ(gActions, (std::vector<RuntimeObjectHeader*>{first, &timer->header}));
}

TEST_F(TimerReceivers, AReceiverMayRemoveItselfWhileBeingTold) {
  static TimerObject* source;
  source = timer;
  RuntimeClass* c = receiverClass;
  // The plus sign turns the lambda into a plain function pointer, whose address can go into the
  // method list. Such a lambda cannot capture, hence the static source.
  c->methods.items[0].function = CodeAddress(+[](RuntimeObjectHeader* receiver) {
    gActions.push_back(receiver);
    // Removes the very entry being told, so the walk must not depend on that entry once the call
    // returns; otherwise first would be missed.
    TimerRemoveActionNotificationReceiver(source, receiver);
  });
  TimerAddActionNotificationReceiver(timer, first);
  TimerAddActionNotificationReceiver(timer, second);
  TimerFireAction(timer);
  EXPECT_EQ(gActions, (std::vector<RuntimeObjectHeader*>{second, first, &timer->header}));
  EXPECT_EQ(timer->actionReceivers, nullptr);
}

TEST_F(TimerReceivers, ADestroyedTimerLetsGoOfItsReceivers) {
  TimerAddActionNotificationReceiver(timer, first);
  TimerAddActionNotificationReceiver(timer, first);
  // Adding the same receiver twice makes two entries with a reference each: 1 + 2 = 3.
  EXPECT_EQ(first->refCount, 3);
  RuntimeUnlockObject(&timer->header);
  timer = nullptr;
  EXPECT_EQ(first->refCount, 1);
}

TEST_F(Timer, NilTimersAreReported) {
  RuntimeTimerReset(nullptr);
  TimerFireAction(nullptr);
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "obj");
  EXPECT_EQ(Asserts().reports[1].condition, "ctl");
  // Cleared because TearDown accepts no reports.
  Asserts().reports.clear();
}

// A compiled function with a catch: try { function(argument) } catch e { return e }.
CodeImage AssembleGuarded() {
  CodeImage image;
  image.Function("Guarded");
  image.Marker(0xE9, 0x412);
  image.CallArgument();
  image.Marker(0xE9, 0x413);
  // The caught exception is stored in the variable at -4 and loaded from there as the function's
  // result, so the caller can compare it with the one raised.
  const size_t handler = image.Handler(0xE9, -4);
  image.LoadVariable(-4);
  image.Finish({handler}, {image.JumpToExit()});
  return image;
}

using Runner = void (*)(RuntimeObjectHeader* argument);
using GuardedFunction = RuntimeObjectHeader* (*)(Runner runner, RuntimeObjectHeader* argument);

// Loaded for each use: other tests of this program load applications of their own.
GuardedFunction LoadGuarded(const TempFolder& folder) {
  const CodeImage image = AssembleGuarded();
  PayloadParts payload = CodePayload(image.Code(), {}, {});
  payload.blocks[kBlockSymbols] = SymbolsBlock(image.Symbols());
  // The .text section is only a one-byte filler; the compiled function travels in the payload
  // section.
  const Bytes elf = ElfImage({{".text", {0x90}}, {".kq", SectionOf(payload)}});
  LoadApplication(folder.Write("app", std::string(elf.begin(), elf.end())).c_str());
  // The function's address is its offset in the assembled image added to the place where the
  // loader put the code.
  return reinterpret_cast<GuardedFunction>(static_cast<uint8_t*>(LoaderCodeBase()) + image.Address("Guarded"));
}

RuntimeObjectHeader* gException = nullptr;
std::vector<RuntimeObjectHeader*> gUnhandled;

// The main loop's part: pumps GLib until the timer has fired.
void RunMainContextUntilFired(RuntimeObjectHeader*) {
  // Set up before GLib is entered: an exception raised in the action must get past GLib's frames
  // to reach the catch in Guarded.
  ForeignCallGuard call(__builtin_frame_address(0));
  RunUntil([] { return !gActions.empty(); });
}

// The walks stop at this frame, as they stop at the frame of main.
__attribute__((noinline)) RuntimeObjectHeader* CallGuarded(GuardedFunction guarded) {
  // Inlined, this function would have no frame of its own and the limit would be taken from its
  // caller's frame.
  ThreadSetStackLimits(kMainThreadStackSize, __builtin_frame_address(0));
  return guarded(RunMainContextUntilFired, nullptr);
}

// Control runs from Guarded through the main context into the action, which raises; the catch in
// Guarded then returns the exception as an ordinary result.
TEST_F(Timer, AnActionThatRaisesReachesTheCompiledCatchAcrossGLib) {
  TempFolder folder;
  const GuardedFunction guarded = LoadGuarded(folder);
  gUnhandled.clear();
  SetUnhandledExceptionHandler([](RuntimeObjectHeader* e) {
    gUnhandled.push_back(e);
    return true;
  });
  gException = RuntimeNewObject(RuntimeExceptionClass());
  gOnAction = [](TimerObject*) { RuntimeRaiseException(gException); };
  Start(kTimerSingle);
  RuntimeObjectHeader* caught = CallGuarded(guarded);
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(caught, gException);
  EXPECT_TRUE(gUnhandled.empty());
  EXPECT_EQ(Fired(), 1u);
  // The timer is off although its action never returned normally, so turning it off cannot wait
  // for the code after the action.
  EXPECT_EQ(timer->mode, kTimerOff);
  // The catch hands over a reference of its own beside the one in gException; both must be
  // released for the leak check to pass.
  if (caught) RuntimeUnlockObject(caught);
  RuntimeUnlockObject(gException);
}

}  // namespace
}  // namespace kq
