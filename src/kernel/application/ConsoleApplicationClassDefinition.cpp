/*
 * Describes the ConsoleApplication and ServiceApplication classes to the object system and fires
 * some of their events. Static tables list the events, methods and properties, and the two
 * builders turn them into definitions on first use. The firing functions look up a handler by the
 * token in an event table's row, so they make sure that the class is built before they read it.
 * Service events also need the console slot to hold an object registered as a service.
 */
#include "kernel/application/Application.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/application/Console.h"
#include "kernel/registration/FolderItemPoint.h"
#include "kernel/application/MainLoop.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/Thread.h"

namespace kq {
namespace {

constexpr uint32_t kConsoleEntryFlags = 0x804;
constexpr uint32_t kSleepEntryFlags = 0x4;
constexpr uint32_t kPropertyEntryFlags = 4;

// A console program's DoEvents gives the processor away for a while by default.
constexpr uint32_t kConsoleDoEventsMilliseconds = 10;

// The rows must stay in the order of ConsoleApplicationEvent, which indexes this table. The tokens
// start as nullptr and are read only after the class is built from the table.
ClassEventEntry gConsoleEvents[] = {
    {kConsoleEntryFlags, "Run", "args() as String", "Integer", nullptr, 0},
    {kConsoleEntryFlags, "UnhandledException", "error As RuntimeException", "", nullptr, 0},
};

// Indexed by ServiceApplicationEvent, which starts again at 0: row 0 here is Stop, while row 0 of
// the console table is Run.
ClassEventEntry gServiceEvents[] = {
    {kConsoleEntryFlags, "Stop", "shuttingDown as Boolean", "", nullptr, 0},
    {kConsoleEntryFlags, "Pause", "", "", nullptr, 0},
    {kConsoleEntryFlags, "Resume", "", "", nullptr, 0},
    {kConsoleEntryFlags, "DontDaemonize", "", "Boolean", nullptr, 0},
};

const ClassParameterEntry kDoEventsParameters[] = {
    {"milliseconds", &kIntegerType, 0, 1, kConsoleDoEventsMilliseconds, 0, {}},
};

// Not const, unlike the other parameter tables: the item's type is a class definition that is
// filled in when the class is built. Both pollable methods share this one row.
ClassParameterEntry gPollableParameters[] = {
    {"item", nullptr, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kSleepParameters[] = {
    {"milliseconds", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kConsoleMethods[] = {
    {"DoEvents", nullptr, kDoEventsParameters, 1, {CodeAddress(&RuntimeDoEvents), "RuntimeDoEvents", {}}, {}, 0,
     kConsoleEntryFlags, 0},
    {"Daemonize", &kBooleanType, nullptr, 0, {CodeAddress(&DaemonizeApp), "DaemonizeApp", {}}, {}, 0,
     kConsoleEntryFlags, 0},
    {"_AddPollableObject", nullptr, gPollableParameters, 1,
     {CodeAddress(&ApplicationAddPollableObject), "ApplicationAddPollableObject", {}}, {}, 0, kConsoleEntryFlags, 0},
    {"_RemovePollableObject", nullptr, gPollableParameters, 1,
     {CodeAddress(&ApplicationRemovePollableObject), "ApplicationRemovePollableObject", {}}, {}, 0,
     kConsoleEntryFlags, 0},
    {"YieldToNextThread", nullptr, nullptr, 0, {CodeAddress(&YieldToNextThread), "YieldToNextThread", {}}, {}, 0,
     kConsoleEntryFlags, 0},
    {"SleepCurrentThread", nullptr, kSleepParameters, 1,
     {CodeAddress(&AppSleepCurrentThread), "AppSleepCurrentThread", {}}, {}, 0, kSleepEntryFlags, 0},
};

// One getter serves all the integer version properties; param tells it which number to read, so
// BugVersion with param 2 gets the third entry of its table.
ClassPropertyEntry IntegerVersionProperty(const char* name, uint32_t param) {
  return {kPropertyEntryFlags, name, &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter),
          "AppIntegerVersionStuffGetter", nullptr, nullptr, param, 0};
}

ClassPropertyEntry StringVersionProperty(const char* name, uint32_t param) {
  return {kPropertyEntryFlags, name, &kStringType, CodeAddress(&AppStringVersionStuffGetter),
          "AppStringVersionStuffGetter", nullptr, nullptr, param, 0};
}

// The first two rows have class types that are known only at run time. The builder sets them by
// index, so ExecutableFile and CurrentThread must stay rows 0 and 1.
ClassPropertyEntry gConsoleProperties[] = {
    {kPropertyEntryFlags, "ExecutableFile", nullptr, CodeAddress(&AppFolderItemGetter), "AppFolderItemGetter",
     nullptr, nullptr, 0, 0},
    {kPropertyEntryFlags, "CurrentThread", nullptr, CodeAddress(&TULOGetCurrentThread), "TULOGetCurrentThread",
     nullptr, nullptr, 0, 0},
    IntegerVersionProperty("MajorVersion", 0),
    IntegerVersionProperty("MinorVersion", 1),
    IntegerVersionProperty("BugVersion", 2),
    IntegerVersionProperty("StageCode", 3),
    IntegerVersionProperty("NonReleaseVersion", 4),
    IntegerVersionProperty("RegionCode", 5),
    StringVersionProperty("ShortVersion", 0),
    StringVersionProperty("LongVersion", 1),
    StringVersionProperty("PackageInfo", 2),
};

ObjectDefinition* BuildConsoleApplicationClass() {
  // The missing types go in before the tables are handed over below, so that the definition is
  // built from complete rows.
  gConsoleProperties[0].type = gFolderItems->classDefinition();
  gConsoleProperties[1].type = ThreadClassDefinition();
  gPollableParameters[0].type = PollableClassDefinition();
  ObjectDefinition* definition =
      NewBuiltDefinition("ConsoleApplication", nullptr, sizeof(ConsoleApplicationObject));
  definition->initializer =
      FunctionRecordOf(CodeAddress(&ConsoleApplicationInitializer), "ConsoleApplicationInitializer");
  ClassDefEventsFromTable(definition, gConsoleEvents, CountOf(gConsoleEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gConsoleProperties, CountOf(gConsoleProperties)));
  ClassDefMethodsFromTable(definition, kConsoleMethods, CountOf(kConsoleMethods));
  return definition;
}

ObjectDefinition* BuildServiceApplicationClass() {
  // Asking for the parent's definition here builds ConsoleApplication first if nothing has used it
  // yet.
  ObjectDefinition* definition = NewBuiltDefinition("ServiceApplication", ConsoleApplicationClassDefinition(),
                                                    kServiceApplicationInstanceSize);
  ClassDefEventsFromTable(definition, gServiceEvents, CountOf(gServiceEvents));
  return definition;
}

}  // namespace

ObjectDefinition* ConsoleApplicationClassDefinition() {
  // The static local runs the builder once, on the first call, and every later call returns the
  // same definition.
  static ObjectDefinition* const definition = BuildConsoleApplicationClass();
  return definition;
}

ObjectDefinition* ServiceApplicationClassDefinition() {
  static ObjectDefinition* const definition = BuildServiceApplicationClass();
  return definition;
}

void ConsoleFireUnhandledException(RuntimeObjectHeader* application, RuntimeObjectHeader* exception) {
  using Handler = void (*)(RuntimeObjectHeader* application, RuntimeObjectHeader* exception);
  // Called for its effect, not its result: it makes sure that the event table has been through the
  // builder before the token is read.
  ConsoleApplicationClassDefinition();
  const ObjectHook* hook = gConsoleEvents[kConsoleApplicationUnhandledException].token;
  // An application that does not handle the event gets no call, and the exception is left as it
  // is.
  if (auto handler = reinterpret_cast<Handler>(ObjectEventHandler(application, hook))) handler(application, exception);
}

namespace {

// The handler of the service's event of the row, nil when the console
// application object is no service or does not handle it.
void* ServiceHandler(ServiceApplicationEvent row) {
  RuntimeObjectHeader* application = ConsoleAppObject();
  // The service mark is set only by registration, after the object is in the slot, and
  // SetConsoleAppObject clears it. An object that merely went through its initializer therefore
  // gets no service events.
  if (!application || !ConsoleAppIsService()) return nullptr;
  // Builds the class if needed, since the row's token is read next.
  ServiceApplicationClassDefinition();
  return ObjectEventHandler(application, gServiceEvents[row].token);
}

}  // namespace

void ServiceFireStop(bool shuttingDown) {
  using Handler = void (*)(RuntimeObjectHeader* application, uint8_t shuttingDown);
  auto handler = reinterpret_cast<Handler>(ServiceHandler(kServiceApplicationStop));
  // A handler is found only when the slot holds an object, so the application read below is not
  // nil.
  if (!handler) return;
  // The handler's code must not free the object under the call.
  RuntimeObjectHeader* application = ConsoleAppObject();
  RuntimeLockObject(application);
  handler(application, shuttingDown ? 1 : 0);
  // Unlocks through the local pointer, since the handler may have put another object in the slot.
  RuntimeUnlockObject(application);
}

bool ServiceDeclinesDaemonizing() {
  using Handler = uint8_t (*)(RuntimeObjectHeader* application);
  auto handler = reinterpret_cast<Handler>(ServiceHandler(kServiceApplicationDontDaemonize));
  // No service, or a service without the event, counts as not declining.
  if (!handler) return false;
  RuntimeObjectHeader* application = ConsoleAppObject();
  RuntimeLockObject(application);
  // The answer is kept in a local so that the object can be unlocked before returning; any nonzero
  // byte counts as true.
  const bool declines = handler(application) != 0;
  RuntimeUnlockObject(application);
  return declines;
}

}  // namespace kq
