// Raises from run-time code into hand-assembled compiled handlers loaded
// through the loader.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>

#include "kernel/exceptions/ExceptionCatchingCall.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/ExceptionCodeImage.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/Loader.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/containers/Array.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using namespace test;

using Raiser = void (*)(RuntimeObjectHeader* argument);
using CompiledFunction = RuntimeObjectHeader* (*)(Raiser raiser, RuntimeObjectHeader* argument);

// Guarded, NoVariable, Nested and ShortForms protect a call; Outer calls Inner,
// which has no handler.
CodeImage AssembleFunctions() {
  CodeImage image;
  image.Function("Guarded");
  image.Marker(0xE9, 0x412);
  image.CallArgument();
  image.Marker(0xE9, 0x413);
  size_t handler = image.Handler(0xE9, -4);
  image.LoadVariable(-4);
  image.Finish({handler}, {image.JumpToExit()});

  image.Function("NoVariable");
  image.Marker(0xE9, 0x412);
  image.CallArgument();
  image.Marker(0xE9, 0x413);
  handler = image.Handler(0xE9, 0);
  image.LoadValue(1);
  image.Finish({handler}, {image.JumpToExit()});

  // try 1 { call; try 2 {} catch 2 } catch 1: the call belongs to try 1.
  image.Function("Nested");
  image.Marker(0xE9, 0x412);
  image.CallArgument();
  image.Marker(0xE9, 0x412);
  image.Marker(0xE9, 0x413);
  const size_t inner = image.Handler(0xE9, -8);
  image.LoadValue(2);
  const size_t innerExit = image.JumpToExit();
  image.JumpHere(inner);
  image.Marker(0xE9, 0x413);
  handler = image.Handler(0xE9, -4);
  image.LoadValue(1);
  image.Finish({handler}, {innerExit, image.JumpToExit()});

  // Short markers, and jumps without markers whose next bytes read as an epilogue.
  image.Function("ShortForms");
  image.Marker(0xEB, 0x412);
  image.CallArgument();
  image.Emit({0xEB, 0x07, 0xEB, 0xC9, 0xC3, 0xE9, 0x00, 0xC9, 0xC3});
  image.Marker(0xEB, 0x413);
  handler = image.Handler(0xEB, -4);
  image.LoadVariable(-4);
  image.Finish({handler}, {image.JumpToExit()});

  // push ebp; mov ebp, esp; call; pop ebp; ret
  image.Label("Inner");
  image.Emit({0x55, 0x89, 0xE5});
  image.CallArgument();
  image.Emit({0x31, 0xC0, 0x5D, 0xC3});

  image.Function("Outer");
  image.Marker(0xE9, 0x412);
  image.CallCompiled("Inner");
  image.Marker(0xE9, 0x413);
  handler = image.Handler(0xE9, -4);
  image.LoadVariable(-4);
  image.Finish({handler}, {image.JumpToExit()});
  return image;
}

const CodeImage& Functions() {
  static const CodeImage image = AssembleFunctions();
  return image;
}

void LoadFunctions() {
  static bool loaded = false;
  if (loaded) return;
  PayloadParts payload = CodePayload(Functions().Code(), {}, {});
  payload.blocks[kBlockSymbols] = SymbolsBlock(Functions().Symbols());
  static TempFolder folder;
  const Bytes image = ElfImage({{".text", {0x90}}, {".kq", SectionOf(payload)}});
  const std::string path = folder.Write("app", std::string(image.begin(), image.end()));
  LoadApplication(path.c_str());
  loaded = true;
}

// The walks stop at this frame, as they stop at the frame of main.
__attribute__((noinline)) RuntimeObjectHeader* CallCompiled(const char* name, Raiser raiser,
                                                             RuntimeObjectHeader* argument) {
  ThreadSetStackLimits(kMainThreadStackSize, __builtin_frame_address(0));
  auto function = reinterpret_cast<CompiledFunction>(static_cast<uint8_t*>(LoaderCodeBase()) +
                                                     Functions().Address(name));
  return function(raiser, argument);
}

bool gRanOnAfterRaise = false;
std::vector<RuntimeObjectHeader*> gRaisedHookCalls;
std::vector<RuntimeObjectHeader*> gUnhandled;

void RaiseArgument(RuntimeObjectHeader* exception) {
  RuntimeRaiseException(exception);
  gRanOnAfterRaise = true;
}

void ReraiseArgument(RuntimeObjectHeader* exception) { RuntimeReraiseException(exception); }

// Wants more stack alignment than compiled callers give: the compiler realigns
// the frame, copies the return address next to the saved frame pointer and
// returns through the original one.
void RaiseFromRealignedFrame(RuntimeObjectHeader* exception) {
  alignas(16) volatile int32_t aligned[4] = {};
  RuntimeRaiseException(exception);
  static_cast<void>(aligned[0]);
}

void RaiseNilObject(RuntimeObjectHeader*) { RaiseNilObjectException(); }

void RaiseFunctionNotFound(RuntimeObjectHeader*) {
  OwnedString name(MakeString("cos")), library(MakeString("libm.so.6"));
  RuntimeRaiseFunctionNotFoundException(name.s, library.s);
}

void RaiseWithMessage(RuntimeObjectHeader*) {
  OwnedString message(MakeString("no room"));
  RaiseNewExceptionWithMessage(OutOfMemoryExceptionClassDefinition(), message.s, 12);
}

RuntimeObjectHeader* gCaughtByRunTime = nullptr;

// Raises inside the run-time's own protected region.
void RaiseInRunTimeRegion(RuntimeObjectHeader* exception) {
  gCaughtByRunTime = CallCatchingExceptions(
      [](void* argument) { RaiseArgument(static_cast<RuntimeObjectHeader*>(argument)); }, exception);
}

gboolean TimeoutRaises(gpointer exception) {
  ForeignCallbackGuard callback(__builtin_frame_address(0));
  reinterpret_cast<CompiledFunction>(static_cast<uint8_t*>(LoaderCodeBase()) + Functions().Address("Inner"))(
      RaiseArgument, static_cast<RuntimeObjectHeader*>(exception));
  return FALSE;
}

// Raises from a GLib time-out, through GLib frames that keep no frame pointer.
// Sources that other cases left in the main context may be dispatched first,
// so the loop runs until the time-out has run (its raise leaves the loop).
void RaiseInTimeout(RuntimeObjectHeader* exception) {
  ForeignCallGuard call(__builtin_frame_address(0));
  const guint source = g_timeout_add(0, TimeoutRaises, exception);
  while (g_main_context_find_source_by_id(nullptr, source)) g_main_context_iteration(nullptr, TRUE);
}

// A function of a plug-in built without frame pointers, outside the
// run-time's and the application's code: it calls the raise with its own
// argument while %ebp holds no frame, then returns 7; or, as its last act,
// jumps to the raise, which then returns where the function would have, with
// the function's caller's frame as its link.
Raiser PluginCodeCalling(Raiser raise, bool jumps = false) {
  static uint8_t* page = static_cast<uint8_t*>(
      mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  const auto target = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(raise));
  const uint8_t loadTarget[] = {0xB8, uint8_t(target), uint8_t(target >> 8), uint8_t(target >> 16),
                                uint8_t(target >> 24)};  // mov $raise, %eax
  const uint8_t calls[] = {0x55,                          // push %ebp
                           0x8B, 0x44, 0x24, 0x08,        // mov 8(%esp), %eax
                           0xBD, 0x1F, 0x00, 0x00, 0x00,  // mov $0x1f, %ebp
                           0x50};                         // push %eax
  const uint8_t returns[] = {0xFF, 0xD0,                    // call *%eax
                             0x83, 0xC4, 0x04,              // add $4, %esp
                             0x5D,                          // pop %ebp
                             0xB8, 0x07, 0x00, 0x00, 0x00,  // mov $7, %eax
                             0xC3};                         // ret
  const uint8_t jump[] = {0xFF, 0xE0};  // jmp *%eax
  uint8_t* code = page + (jumps ? 2048 : 0);
  uint8_t* at = code;
  if (jumps) {
    at = static_cast<uint8_t*>(std::memcpy(at, loadTarget, sizeof loadTarget)) + sizeof loadTarget;
    std::memcpy(at, jump, sizeof jump);
  } else {
    at = static_cast<uint8_t*>(std::memcpy(at, calls, sizeof calls)) + sizeof calls;
    at = static_cast<uint8_t*>(std::memcpy(at, loadTarget, sizeof loadTarget)) + sizeof loadTarget;
    std::memcpy(at, returns, sizeof returns);
  }
  return reinterpret_cast<Raiser>(code);
}


class ExceptionDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadFunctions();
    gRanOnAfterRaise = false;
    gRaisedHookCalls.clear();
    gUnhandled.clear();
    SetExceptionRaisedHook([](RuntimeObjectHeader* e) { gRaisedHookCalls.push_back(e); });
    SetUnhandledExceptionHandler([](RuntimeObjectHeader* e) {
      gUnhandled.push_back(e);
      return true;
    });
    exception = RuntimeNewObject(RuntimeExceptionClass());
  }
  void TearDown() override {
    SetExceptionRaisedHook(nullptr);
    SetUnhandledExceptionHandler(nullptr);
    RuntimeUnlockObject(exception);
  }

  static std::vector<std::string> StackOf(RuntimeObjectHeader* e) {
    Array* stack = reinterpret_cast<RuntimeException*>(e)->stack;
    std::vector<std::string> names;
    for (int32_t i = 0; i <= stack->upperBounds[0]; ++i) names.push_back(BytesOf(static_cast<TULOstring*>(stack->buffer)[i]));
    return names;
  }

  RuntimeObjectHeader* exception = nullptr;
};

TEST_F(ExceptionDispatch, TheHandlerReceivesTheExceptionWithOneMoreReference) {
  EXPECT_EQ(exception, CallCompiled("Guarded", RaiseArgument, exception));
  EXPECT_EQ(2, exception->refCount);
  EXPECT_TRUE(gRanOnAfterRaise);  // the raising function ran on to its return
  EXPECT_EQ(std::vector<RuntimeObjectHeader*>{exception}, gRaisedHookCalls);
  EXPECT_TRUE(gUnhandled.empty());
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, ARealignedFrameReturnsIntoTheHandler) {
  EXPECT_EQ(exception, CallCompiled("Guarded", RaiseFromRealignedFrame, exception));
  EXPECT_TRUE(gUnhandled.empty());
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, AHandlerWithoutVariableGetsNoReference) {
  EXPECT_EQ(reinterpret_cast<RuntimeObjectHeader*>(1), CallCompiled("NoVariable", RaiseArgument, exception));
  EXPECT_EQ(1, exception->refCount);
}

TEST_F(ExceptionDispatch, ACompleteNestedTryAfterTheCallIsPassedOver) {
  EXPECT_EQ(reinterpret_cast<RuntimeObjectHeader*>(1), CallCompiled("Nested", RaiseArgument, exception));
  EXPECT_EQ(2, exception->refCount);  // try 1's variable holds it
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, ShortMarkersAndPlainJumpsAreRead) {
  EXPECT_EQ(exception, CallCompiled("ShortForms", RaiseArgument, exception));
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, NilRaisesNothing) {
  EXPECT_EQ(nullptr, CallCompiled("Guarded", RaiseArgument, nullptr));
  EXPECT_TRUE(gRanOnAfterRaise);
  EXPECT_TRUE(gRaisedHookCalls.empty());
  EXPECT_TRUE(gUnhandled.empty());
  EXPECT_EQ(nullptr, CallCompiled("Guarded", ReraiseArgument, nullptr));
}

TEST_F(ExceptionDispatch, StackNamesTheCompiledFramesInnermostFirst) {
  EXPECT_EQ(exception, CallCompiled("Outer", RaiseArgument, exception));
  EXPECT_EQ((std::vector<std::string>{"Inner", "Outer"}), StackOf(exception));
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, AReraiseKeepsTheFirstStackAndTellsNoHook) {
  CallCompiled("Outer", RaiseArgument, exception);
  Array* first = reinterpret_cast<RuntimeException*>(exception)->stack;
  gRaisedHookCalls.clear();
  EXPECT_EQ(exception, CallCompiled("Guarded", ReraiseArgument, exception));
  EXPECT_EQ(first, reinterpret_cast<RuntimeException*>(exception)->stack);
  EXPECT_EQ((std::vector<std::string>{"Inner", "Outer"}), StackOf(exception));
  EXPECT_TRUE(gRaisedHookCalls.empty());
  RuntimeUnlockObject(exception);
  RuntimeUnlockObject(exception);
}

// The region is nearer than any compiled handler below it, and keeps the
// exception from the unhandled path when there is none.
TEST_F(ExceptionDispatch, TheRunTimesOwnRegionCatchesFirst) {
  for (const char* caller : {"Guarded", "Inner"}) {
    gCaughtByRunTime = nullptr;
    gRanOnAfterRaise = false;
    EXPECT_EQ(nullptr, CallCompiled(caller, RaiseInRunTimeRegion, exception)) << caller;
    EXPECT_EQ(exception, gCaughtByRunTime) << caller;
    EXPECT_TRUE(gRanOnAfterRaise) << caller;
    EXPECT_EQ(2, exception->refCount) << caller;
    EXPECT_TRUE(gUnhandled.empty()) << caller;
    RuntimeUnlockObject(exception);
  }
  EXPECT_EQ(nullptr, CallCompiled("Inner", RaiseInRunTimeRegion, nullptr));
  EXPECT_EQ(nullptr, gCaughtByRunTime);
}

TEST_F(ExceptionDispatch, ARaiseWithoutHandlerGoesToTheUnhandledPath) {
  EXPECT_EQ(nullptr, CallCompiled("Inner", RaiseArgument, exception));
  EXPECT_EQ(std::vector<RuntimeObjectHeader*>{exception}, gUnhandled);
  EXPECT_EQ(1, exception->refCount);
}

TEST_F(ExceptionDispatch, WithoutUnhandledHandlerOnlyAReport) {
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(nullptr, CallCompiled("Inner", RaiseArgument, exception));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("gUnhandledExceptionHandler", Asserts().reports[0].condition);
}

TEST_F(ExceptionDispatch, ARaiseInAGLibTimeOutReachesTheHandlerAcrossGLib) {
  EXPECT_EQ(exception, CallCompiled("Guarded", RaiseInTimeout, exception));
  EXPECT_TRUE(gUnhandled.empty());
  EXPECT_EQ((std::vector<std::string>{"Inner", "Guarded"}), StackOf(exception));
  RuntimeUnlockObject(exception);
}

// The compiled handler around the call into the plug-in takes what is raised
// below the plug-in's frames, whether the raise comes from the plug-in itself
// or from compiled code that the plug-in called.
TEST_F(ExceptionDispatch, ARaiseReachesTheHandlerAcrossAPluginsFrames) {
  struct Case {
    const char* caller;
    Raiser raise;
    std::vector<std::string> stack;
    bool jumps;
  };
  static Raiser compiledRaise = nullptr;
  compiledRaise = [](RuntimeObjectHeader* e) {
    reinterpret_cast<CompiledFunction>(static_cast<uint8_t*>(LoaderCodeBase()) + Functions().Address("Inner"))(
        RaiseArgument, e);
  };
  for (const Case& c : {Case{"Guarded", RaiseArgument, {"Guarded"}, false},
                        Case{"Outer", RaiseArgument, {"Inner", "Outer"}, false},
                        Case{"Guarded", compiledRaise, {"Inner", "Guarded"}, false},
                        Case{"Guarded", RaiseArgument, {"Guarded"}, true},
                        Case{"Outer", compiledRaise, {"Inner", "Inner", "Outer"}, true}}) {
    gRanOnAfterRaise = false;
    const Raiser plugin = PluginCodeCalling(c.raise, c.jumps);
    EXPECT_EQ(exception, CallCompiled(c.caller, plugin, exception)) << c.caller << c.jumps;
    EXPECT_TRUE(gRanOnAfterRaise) << c.caller << c.jumps;
    EXPECT_TRUE(gUnhandled.empty()) << c.caller << c.jumps;
    EXPECT_EQ(c.stack, StackOf(exception)) << c.caller << c.jumps;
    RuntimeUnlockObject(exception);
  }
}

// Called as any function, through no entry of the run-time's: the handler is
// found beyond the plug-in's frames all the same.
TEST_F(ExceptionDispatch, ARaiseReachesTheHandlerAcrossAPluginFunctionCalledDirectly) {
  EXPECT_EQ(exception, CallCompiled("Guarded", PluginCodeCalling(RaiseArgument), exception));
  EXPECT_TRUE(gRanOnAfterRaise);
  EXPECT_TRUE(gUnhandled.empty());
  EXPECT_EQ(std::vector<std::string>{"Guarded"}, StackOf(exception));
  RuntimeUnlockObject(exception);
}

TEST_F(ExceptionDispatch, ARaiseThatNothingHandlesAcrossAPluginGoesToTheUnhandledPath) {
  EXPECT_EQ(nullptr, CallCompiled("Inner", PluginCodeCalling(RaiseArgument), exception));
  EXPECT_EQ(std::vector<RuntimeObjectHeader*>{exception}, gUnhandled);
}

TEST_F(ExceptionDispatch, RaiseOperationsLeaveTheHandlersReferenceOnly) {
  RuntimeObjectHeader* caught = CallCompiled("Guarded", RaiseNilObject, nullptr);
  ASSERT_NE(nullptr, caught);
  EXPECT_EQ("NilObjectException", BytesOf(caught->classPtr->name));
  EXPECT_EQ(1, caught->refCount);
  RuntimeUnlockObject(caught);
}

TEST_F(ExceptionDispatch, FunctionNotFoundNamesFunctionAndLibrary) {
  auto* caught = reinterpret_cast<RuntimeException*>(CallCompiled("Guarded", RaiseFunctionNotFound, nullptr));
  ASSERT_NE(nullptr, caught);
  EXPECT_EQ("FunctionNotFoundException", BytesOf(caught->header.classPtr->name));
  EXPECT_EQ("Could not load cos from libm.so.6", BytesOf(caught->message));
  EXPECT_EQ(0, caught->errorNumber);
  RuntimeUnlockObject(&caught->header);
}

TEST_F(ExceptionDispatch, MessageAndNumberAreSet) {
  auto* caught = reinterpret_cast<RuntimeException*>(CallCompiled("Guarded", RaiseWithMessage, nullptr));
  ASSERT_NE(nullptr, caught);
  EXPECT_EQ("OutOfMemoryException", BytesOf(caught->header.classPtr->name));
  EXPECT_EQ("no room", BytesOf(caught->message));
  EXPECT_EQ(12, caught->errorNumber);
  RuntimeUnlockObject(&caught->header);
}

}  // namespace
}  // namespace kq
