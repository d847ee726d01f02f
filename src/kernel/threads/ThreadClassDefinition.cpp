/*
 * Builds the definition of the Thread class from static tables of events, properties and methods,
 * and fires a thread's Run event through it. ThreadClassDefinition builds the definition on its
 * first call and hands out the same one afterwards. ThreadFireRun depends on that build, because
 * it looks up the handler by a token read from the event table the build works on.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/Thread.h"

namespace kq {
namespace {

ClassEventEntry gThreadEvents[] = {
    {0, "Run", "", "", nullptr, 0},
};

// ThreadID and State have no setter entry, so this table offers them for reading only.
const ClassPropertyEntry kThreadProperties[] = {
    {0, "StackSize", &kIntegerType, CodeAddress(&ThreadGetStackSize), "ThreadGetStackSize",
     CodeAddress(&ThreadSetStackSize), "ThreadSetStackSize", 0, 0},
    {0, "ThreadID", &kIntegerType, CodeAddress(&ThreadGetID), "ThreadGetID", nullptr, nullptr, 0, 0},
    {0, "Priority", &kIntegerType, CodeAddress(&ThreadGetPriority), "ThreadGetPriority",
     CodeAddress(&ThreadSetPriority), "ThreadSetPriority", 0, 0},
    {0, "State", &kIntegerType, CodeAddress(&ThreadGetState), "ThreadGetState", nullptr, nullptr, 0, 0},
};

const ClassParameterEntry kSleepParameters[] = {
    {"milliseconds", &kIntegerType, 0, 0, 0, 0, {}},
    {"wakeEarly", &kBooleanType, 0, 0, 0, 0, {}},
};

// The 2 in Sleep's entry is the length of kSleepParameters, written by hand: a parameter added
// there must be counted here too.
const ClassMethodEntry kThreadMethods[] = {
    {"Run", nullptr, nullptr, 0, {CodeAddress(&threadRun), "threadRun", {}}, {}, 0, 0, 0},
    {"Suspend", nullptr, nullptr, 0, {CodeAddress(&ThreadSuspend), "ThreadSuspend", {}}, {}, 0, 0, 0},
    {"Resume", nullptr, nullptr, 0, {CodeAddress(&ThreadResume), "ThreadResume", {}}, {}, 0, 0, 0},
    {"Sleep", nullptr, kSleepParameters, 2, {CodeAddress(&ThreadSleep), "ThreadSleep", {}}, {}, 0, 0, 0},
    {"Kill", nullptr, nullptr, 0, {CodeAddress(&ThreadKill), "ThreadKill", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildThreadClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Thread", nullptr, sizeof(ThreadObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&ThreadInitializer), "ThreadInitializer");
  ClassDefEventsFromTable(definition, gThreadEvents, CountOf(gThreadEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kThreadProperties, CountOf(kThreadProperties)));
  ClassDefMethodsFromTable(definition, kThreadMethods, CountOf(kThreadMethods));
  RelocEntryRegister("DebuggerThreadCount", CodeAddress(&DebuggerThreadCount));
  RelocEntryRegister("DebuggerThreadLookup", CodeAddress(&DebuggerThreadLookup));
  return definition;
}

}  // namespace

ObjectDefinition* ThreadClassDefinition() {
  // A function-local static is initialized once, so every caller shares one definition and the
  // registrations in BuildThreadClass are not repeated.
  static ObjectDefinition* definition = BuildThreadClass();
  return definition;
}

void ThreadFireRun(ThreadObject* thread) {
  // Called for its effect, not its result: the table must have gone through the build before its
  // token is read below.
  ThreadClassDefinition();
  auto handler =
      reinterpret_cast<void (*)(ThreadObject*)>(ObjectEventHandler(&thread->header, gThreadEvents[0].token));
  // Without a handler this simply returns, and the thread ends as it does after a Run that
  // returned.
  if (handler) handler(thread);
}

}  // namespace kq
