// One main-loop iteration observed through registered fakes: the GTK pump,
// the focus pane, pollables, sockets and background tasks; when the pump may
// wait; DoEvents on application threads; and the application's catch around
// an iteration.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/ExceptionCodeImage.h"
#include "kernel/ThreadTestSupport.h"
#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/loader/Loader.h"
#include "kernel/application/MainLoop.h"
#include "kernel/exceptions/MainLoopCatch.h"
#include "kernel/application/Pollable.h"
#include "kernel/threads/Scheduler.h"
#include "net/SocketLayer.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"

namespace kq::test {
namespace {

std::vector<std::string> gTrace;

class TracedTask : public BackgroundTask {
 public:
  // Left to the main loop: no time-out of its own.
  TracedTask() : BackgroundTask(0) { Stop(); }
  void Run() override { gTrace.push_back("task"); }
};

class TracedPollable : public Pollable {
 public:
  explicit TracedPollable(std::string name) : mName(std::move(name)) { PollableAdd(this); }
  ~TracedPollable() { PollableRemove(this); }
  void Poll() override { gTrace.push_back(mName); }

 private:
  std::string mName;
};

class TracedSocket : public SocketCore {
 public:
  TracedSocket() : SocketCore(nullptr) { SocketListAdd(this); }
  void Poll() override { gTrace.push_back("socket"); }
};

class TracedPane : public Pane {
 public:
  void Idle() override { gTrace.push_back("idle"); }
  void LostFocus() override { gTrace.push_back("lost"); }
  void GotFocus() override { gTrace.push_back("got"); }
};

gboolean TraceIdle(gpointer) {
  gTrace.push_back("gtk");
  return FALSE;
}

// Fires only when the pump waited for an event that never came: a pump that
// merely runs slowly, on a loaded machine under the emulator, never meets it.
gboolean FailPumpWaited(gpointer) {
  ADD_FAILURE() << "the GTK pump waited for an event";
  return FALSE;
}

// Removes the failing time-out when the scope ends, unless it fired.
class PumpMustNotWait {
 public:
  PumpMustNotWait() : mSource(g_timeout_add(60000, FailPumpWaited, nullptr)) {}
  ~PumpMustNotWait() {
    if (GSource* source = g_main_context_find_source_by_id(nullptr, mSource)) g_source_destroy(source);
  }
  PumpMustNotWait(const PumpMustNotWait&) = delete;
  PumpMustNotWait& operator=(const PumpMustNotWait&) = delete;

 private:
  guint mSource;
};

class MainLoop : public SchedulerFixture {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    SchedulerFixture::SetUp();
    // What GTK queued at start-up would take an iteration's one dispatch.
    while (gtk_events_pending()) gtk_main_iteration();
    gTrace.clear();
  }
  void TearDown() override {
    SetFocusPane(nullptr);
    SchedulerFixture::TearDown();
  }
};

TEST_F(MainLoop, APaneThatGoesAwayLeavesNeitherFocusNorMouse) {
  {
    TracedPane pane;
    SetFocusPane(&pane);
    RuntimeSetMouseDownPane(&pane);
  }
  EXPECT_EQ(GetFocusPane(), nullptr);
  EXPECT_EQ(RuntimeGetMouseDownPane(), nullptr);
}

TEST_F(MainLoop, OneIterationServesEachServiceInItsTurn) {
  TracedPane pane;
  SetFocusPane(&pane);
  TracedPollable first("first poll"), second("second poll");
  TracedSocket socket;
  TracedTask task;
  g_idle_add(TraceIdle, nullptr);
  gTrace.clear();
  RuntimeMainLoopIteration();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"gtk", "idle", "second poll", "first poll", "socket", "task"}));
}

TEST_F(MainLoop, ATaskWithoutTimeOutKeepsThePumpFromWaiting) {
  TracedTask task;
  PumpMustNotWait bound;
  RuntimeMainLoopIteration();
  EXPECT_EQ(gTrace, std::vector<std::string>{"task"});
}

gboolean MarkEvent(gpointer fired) {
  *static_cast<bool*>(fired) = true;
  return FALSE;
}

// Notes whether the pump was ever allowed to wait, from the time-out GLib
// gives its poll: a pump that must not wait always polls with none. The wait
// itself is cut short, so that a pump allowed to wait with nothing due never
// holds the test.
class PumpWaitWatch {
 public:
  PumpWaitWatch() : mPrevious(g_main_context_get_poll_func(nullptr)) {
    sWaited = false;
    g_main_context_set_poll_func(nullptr, &Poll);
  }
  ~PumpWaitWatch() { g_main_context_set_poll_func(nullptr, mPrevious); }
  PumpWaitWatch(const PumpWaitWatch&) = delete;
  PumpWaitWatch& operator=(const PumpWaitWatch&) = delete;

  static bool Waited() { return sWaited; }

 private:
  static gint Poll(GPollFD* descriptors, guint count, gint timeoutMs) {
    if (timeoutMs != 0) sWaited = true;
    return g_poll(descriptors, count, timeoutMs < 0 || timeoutMs > kLongestWaitMs ? kLongestWaitMs : timeoutMs);
  }

  static constexpr gint kLongestWaitMs = 100;
  static inline bool sWaited = false;
  GPollFunc mPrevious;
};

// Runs main-loop iterations until a time-out added now has fired and the pump
// was allowed to wait for it. On a busy machine another source may wake an
// iteration first, or the time-out may be due before the first poll, so the
// count is not fixed, but a pump that waits needs few: one that never waits
// runs into the bound on iterations (or, slower still, the deadline).
// Returns the iterations run.
int IterateUntilAWaitingPumpSawTheTimeOut() {
  constexpr int kMostIterations = 1000;
  bool fired = false;
  const guint timeOut = g_timeout_add(20, MarkEvent, &fired);
  PumpWaitWatch watch;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int iterations = 0;
  while (!(fired && watch.Waited()) && iterations < kMostIterations && std::chrono::steady_clock::now() < deadline) {
    RuntimeMainLoopIteration();
    ++iterations;
  }
  if (!fired) g_source_remove(timeOut);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(watch.Waited()) << "the pump was never allowed to wait";
  return iterations;
}

TEST_F(MainLoop, WithNothingToPollThePumpWaitsForTheNextEvent) { IterateUntilAWaitingPumpSawTheTimeOut(); }

TEST_F(MainLoop, DoEventsWithoutBlockDoesNotWaitAndLeavesTheLoopBlocking) {
  {
    PumpMustNotWait bound;
    MainLoopDoEvents(false);
  }
  IterateUntilAWaitingPumpSawTheTimeOut();
}

TEST_F(MainLoop, RuntimeDoEventsNeverWaits) {
  PumpMustNotWait bound;
  TracedPollable pollable("poll");
  RuntimeDoEvents(nullptr, -1);
  RuntimeDoEvents(nullptr, 0);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"poll", "poll"}));
}

bool gOtherThreadRan = false;
int gDoEventsCalls = 0;

void DoEventsUntilTheMainThreadRan(ThreadObject*) {
  while (!gOtherThreadRan && gDoEventsCalls < 1000) {
    ++gDoEventsCalls;
    MainLoopDoEvents(true);
  }
}

TEST_F(MainLoop, DoEventsOnAnApplicationThreadOnlyYields) {
  gOtherThreadRan = false;
  gDoEventsCalls = 0;
  TracedPollable pollable("poll");
  const guint idle = g_idle_add(TraceIdle, nullptr);
  ThreadObject* thread = NewTestThread(&DoEventsUntilTheMainThreadRan);
  threadRun(thread);
  while (gDoEventsCalls == 0) YieldToNextThread();
  gOtherThreadRan = true;
  Join(thread);
  EXPECT_LT(gDoEventsCalls, 1000);  // its DoEvents gave the main thread the processor
  EXPECT_TRUE(gTrace.empty());      // and neither pumped GTK nor polled
  g_source_remove(idle);
  RuntimeUnlockObject(&thread->header);
}

TEST_F(MainLoop, FocusMovesWithLostAndGotFocusAndStaysOnTheSamePane) {
  TracedPane a, b;
  SetFocusPane(&a);
  SetFocusPane(&a);
  SetFocusPane(&b);
  SetFocusPane(nullptr);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"got", "lost", "got", "lost"}));
  EXPECT_EQ(GetFocusPane(), nullptr);
}

class StealsFocusOnLoss : public TracedPane {
 public:
  explicit StealsFocusOnLoss(Pane* thief) : mThief(thief) {}
  void LostFocus() override { SetFocusPane(mThief); }

 private:
  Pane* mThief;
};

TEST_F(MainLoop, ALostFocusThatMovesTheFocusWins) {
  TracedPane thief, wanted;
  StealsFocusOnLoss current(&thief);
  SetFocusPane(&current);
  gTrace.clear();
  SetFocusPane(&wanted);
  EXPECT_EQ(GetFocusPane(), &thief);
  EXPECT_EQ(gTrace, std::vector<std::string>{"got"});
  SetFocusPane(nullptr);
}

TEST_F(MainLoop, TheMouseDownPaneSlot) {
  TracedPane pane;
  RuntimeSetMouseDownPane(&pane);
  EXPECT_EQ(RuntimeGetMouseDownPane(), &pane);
  RuntimeClearMouseDownPane();
  EXPECT_EQ(RuntimeGetMouseDownPane(), nullptr);
}

// A pane held by the mouse outside any window gets no MouseDrag, and the pump waits as usual.
TEST_F(MainLoop, AMouseDownPaneWithoutWindowIsNotDragged) {
  class DragPane : public TracedPane {
    void MouseDrag(int32_t, int32_t) override { gTrace.push_back("drag"); }
  } pane;
  RuntimeSetMouseDownPane(&pane);
  bool fired = false;
  g_timeout_add(20, MarkEvent, &fired);
  RuntimeMainLoopIteration();
  RuntimeClearMouseDownPane();
  EXPECT_TRUE(fired);
  EXPECT_TRUE(gTrace.empty());
}

RuntimeObjectHeader* NewApplication(bool autoQuit) {
  RuntimeObjectHeader* application = ObjectDefinitionNewInstance(ApplicationClassDefinition());
  reinterpret_cast<ApplicationObject*>(application)->autoQuit = autoQuit;
  return application;
}

TEST_F(MainLoop, NoAutoQuitOutsideRuntimeRunOrWithAutoQuitOff) {
  struct Case {
    bool running;
    bool autoQuit;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    RuntimeObjectHeader* application = NewApplication(c.autoQuit);
    RuntimeSetApplicationObject(application);
    RuntimeSetRunning(c.running);
    MainLoopDoEvents(false);
    EXPECT_FALSE(RuntimeIsQuitting()) << "running " << c.running << ", AutoQuit " << c.autoQuit;
    RuntimeSetRunning(false);
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(application);
  }
}

TEST_F(MainLoop, InsideRuntimeRunTheFirstIterationWithoutWindowsQuits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RuntimeSetApplicationObject(NewApplication(true));
        RuntimeSetRunning(true);
        RecordRaises raises;
        MainLoopDoEvents(false);
        const std::vector<RaisedException> raised = RecordRaises::Take();
        std::exit(RuntimeIsQuitting() && raised.size() == 1 && raised[0].className == "EndException" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

int32_t RefuseToQuit(RuntimeObjectHeader*) {
  gTrace.push_back("CancelClose");
  return 1;
}

// An Application whose CancelClose handler refuses every quit.
RuntimeObjectHeader* NewRefusingApplication() {
  RuntimeObjectHeader* application = NewApplication(true);
  const RuntimeClass* c = application->classPtr;
  auto* rows = static_cast<RuntimeEventEntry*>(std::malloc(sizeof(RuntimeEventEntry) * c->events.count));
  for (uint32_t i = 0; i < c->events.count; ++i) {
    rows[i] = c->events.items[i];
    StringAddRef(&rows[i].name);
  }
  rows[kApplicationCancelClose].handler = reinterpret_cast<void*>(&RefuseToQuit);
  application->eventTable = rows;
  return application;
}

TEST_F(MainLoop, ARefusedAutoQuitLetsThePumpWaitAgain) {
  RuntimeObjectHeader* application = NewRefusingApplication();
  RuntimeSetApplicationObject(application);
  RuntimeSetRunning(true);
  {
    PumpMustNotWait bound;  // the quit is due: nothing to wait for
    RuntimeMainLoopIteration();
  }
  // Each later iteration asks again, after a pump that may wait.
  const int iterations = IterateUntilAWaitingPumpSawTheTimeOut();
  EXPECT_FALSE(RuntimeIsQuitting());
  EXPECT_EQ(gTrace, std::vector<std::string>(static_cast<size_t>(iterations) + 1, "CancelClose"));
  RuntimeSetRunning(false);
  RuntimeSetApplicationObject(nullptr);
  RuntimeUnlockObject(application);
}

// Ends the child when the loop kept waiting instead of quitting; only such a
// loop meets the bound, which a loaded machine under the emulator needs long.
gboolean EndTheWaitingLoop(gpointer) { std::_Exit(3); }

TEST_F(MainLoop, TheLoopRunsUntilTheApplicationQuits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        g_timeout_add(60000, EndTheWaitingLoop, nullptr);
        RuntimeSetApplicationObject(NewApplication(true));
        RuntimeSetRunning(true);
        RecordRaises raises;
        RuntimeRunMainLoop();
        std::exit(RuntimeIsQuitting() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The compiled catch: calls its function argument inside a protected region
// and returns the caught exception, or 0.
CodeImage AssembleCatch() {
  CodeImage image;
  image.Function("Catch");
  image.Marker(0xE9, 0x412);
  image.Emit({0xFF, 0x55, 0x0C});  // call *function
  image.Marker(0xE9, 0x413);
  const size_t handler = image.Handler(0xE9, -4);
  image.LoadVariable(-4);
  image.Finish({handler}, {image.JumpToExit()});
  return image;
}

void* LoadCatchImage() {
  static const CodeImage image = AssembleCatch();
  static TempFolder folder;
  PayloadParts payload = CodePayload(image.Code(), {}, {});
  payload.blocks[kBlockSymbols] = SymbolsBlock(image.Symbols());
  const Bytes elf = ElfImage({{".text", {0x90}}, {".kq", SectionOf(payload)}});
  LoadApplication(folder.Write("app", std::string(elf.begin(), elf.end())).c_str());
  return static_cast<uint8_t*>(LoaderCodeBase()) + image.Address("Catch");
}

// The run-time looks the catch method up once per process: the tests share one load.
void* LoadCatch() {
  static void* const catchMethod = LoadCatchImage();
  return catchMethod;
}

RuntimeClass* CatchingClass(void* catchMethod) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral("CatchingApp");
  c->instanceSize = 24;
  c->methods.items[0].name = StringFromLiteral("_callfunctionwithexceptionhandling");
  c->methods.items[0].function = catchMethod;
  return c;
}

RuntimeObjectHeader* gToRaise = nullptr;

gboolean RaiseFromTimeOut(gpointer) {
  ForeignCallbackGuard callback(__builtin_frame_address(0));
  RuntimeRaiseException(gToRaise);
  gTrace.push_back("raised");
  return FALSE;
}

// The walks stop at this frame, as they stop at the frame of main.
__attribute__((noinline)) int32_t IterateUnderCatch(RuntimeObjectHeader* application) {
  ThreadSetStackLimits(kMainThreadStackSize, __builtin_frame_address(0));
  return CallWithApplicationCatch(application, &RuntimeMainLoopIteration);
}

TEST_F(MainLoop, AnExceptionInAGLibTimeOutReachesTheApplicationsCatch) {
  RuntimeClass* c = CatchingClass(LoadCatch());
  RuntimeObjectHeader* application = RuntimeNewObject(c);
  gToRaise = RuntimeNewObject(RuntimeExceptionClass());
  TracedPollable pollable("poll");
  // Above the display's and the run-time's own sources, so that this one
  // iteration dispatches it whatever else a busy machine has made due.
  g_timeout_add_full(G_PRIORITY_HIGH, 0, RaiseFromTimeOut, nullptr, nullptr);
  EXPECT_EQ(IterateUnderCatch(application), reinterpret_cast<int32_t>(gToRaise));
  // The iteration ran to its end before the catch took the exception.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"raised", "poll"}));
  EXPECT_EQ(gToRaise->refCount, 2);
  EXPECT_TRUE(Asserts().reports.empty());
  RuntimeUnlockObject(gToRaise);
  RuntimeUnlockObject(gToRaise);
  RuntimeUnlockObject(application);
  RuntimeDestroyClass(c);
}

// Connected as a signal handler that reaches compiled code is.
void RaiseFromSignal(GtkAdjustment* adjustment, gpointer data) {
  gTrace.push_back(GTK_IS_ADJUSTMENT(adjustment) && data == &gToRaise ? "raised" : "other arguments");
  RuntimeRaiseException(gToRaise);
}

// An idle callback of GTK's own kind: nothing links its frame.
gboolean EmitValueChanged(gpointer adjustment) {
  gtk_adjustment_value_changed(GTK_ADJUSTMENT(adjustment));
  return FALSE;
}

TEST_F(MainLoop, AnExceptionInABridgedSignalHandlerReachesTheApplicationsCatch) {
  RuntimeClass* c = CatchingClass(LoadCatch());
  RuntimeObjectHeader* application = RuntimeNewObject(c);
  gToRaise = RuntimeNewObject(RuntimeExceptionClass());
  GtkObject* adjustment = GTK_OBJECT(g_object_ref_sink(gtk_adjustment_new(0, 0, 1, 1, 1, 1)));
  SignalConnectBridged<&RaiseFromSignal>(adjustment, "value-changed", &gToRaise);
  TracedPollable pollable("poll");
  g_idle_add_full(G_PRIORITY_HIGH, EmitValueChanged, adjustment, nullptr);
  EXPECT_EQ(IterateUnderCatch(application), reinterpret_cast<int32_t>(gToRaise));
  EXPECT_EQ(gTrace, (std::vector<std::string>{"raised", "poll"}));
  EXPECT_EQ(gToRaise->refCount, 2);
  EXPECT_TRUE(Asserts().reports.empty());
  g_object_unref(adjustment);
  RuntimeUnlockObject(gToRaise);
  RuntimeUnlockObject(gToRaise);
  RuntimeUnlockObject(application);
  RuntimeDestroyClass(c);
}

void TraceCall() { gTrace.push_back("called"); }

TEST_F(MainLoop, WithoutObjectOrFunctionTheCatchReportsAndCallsDirectly) {
  EXPECT_EQ(CallWithApplicationCatch(nullptr, &TraceCall), 0);
  EXPECT_EQ(CallWithApplicationCatch(nullptr, nullptr), 0);
  EXPECT_EQ(gTrace, std::vector<std::string>{"called"});
  ASSERT_EQ(Asserts().reports.size(), 3u);
  EXPECT_EQ(Asserts().reports[0].condition, "whichObject");
  EXPECT_EQ(Asserts().reports[0].sourcePath, "Common/runtimemainloop");
  EXPECT_EQ(Asserts().reports[1].condition, "whichObject");
  EXPECT_EQ(Asserts().reports[2].condition, "function");
}

TEST_F(MainLoop, AClassWithoutCatchMethodIsReportedAndTheFunctionStillRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RuntimeObjectHeader* application = NewApplication(true);
        CallWithApplicationCatch(application, &TraceCall);
        const bool reported = Asserts().reports.size() == 1 && Asserts().reports[0].condition == "fp";
        std::exit(reported && gTrace == std::vector<std::string>{"called"} ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kq::test
