// Programs without windows: the ConsoleApplication class and its subclass
// ServiceApplication, whose one instance the kernel keeps in a slot of its
// own beside the desktop application object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct ConsoleApplicationObject {
  RuntimeObjectHeader header;
  uint8_t flag;  // cleared at construction
};
static_assert(sizeof(ConsoleApplicationObject) == 28 && offsetof(ConsoleApplicationObject, flag) == 24,
              "ConsoleApplication object");

constexpr uint32_t kServiceApplicationInstanceSize = 88;

// The rows of a ConsoleApplication's event table.
enum ConsoleApplicationEvent : int32_t {
  kConsoleApplicationRun = 0,
  kConsoleApplicationUnhandledException = 1,
};

// The rows a ServiceApplication adds after them, in its own table.
enum ServiceApplicationEvent : int32_t {
  kServiceApplicationStop = 0,
  kServiceApplicationPause = 1,
  kServiceApplicationResume = 2,
  kServiceApplicationDontDaemonize = 3,
};

ObjectDefinition* ConsoleApplicationClassDefinition();
ObjectDefinition* ServiceApplicationClassDefinition();

// The console application object, or nil; the slot holds one reference.
RuntimeObjectHeader* ConsoleAppObject();
// Retains the new object, then releases the one it replaces.
void SetConsoleAppObject(RuntimeObjectHeader* application);

void ConsoleFireUnhandledException(RuntimeObjectHeader* application, RuntimeObjectHeader* exception);

// True while the console application object is the one compiled code
// registered as a service.
bool ConsoleAppIsService();

// A service's Stop, when the console application object is a service that
// handles it: the process is about to end, and this is its last say.
void ServiceFireStop(bool shuttingDown);

// A service's DontDaemonize: true when it handles the event and asks to stay
// attached to its terminal.
bool ServiceDeclinesDaemonizing();

// Exported.
void ConsoleApplicationInitializer(RuntimeObjectHeader* application);
void RuntimeRegisterConsoleAppObject(RuntimeObjectHeader* application, bool isService);
// A FolderItem for the executable's own file.
RuntimeObjectHeader* AppFolderItemGetter(RuntimeObjectHeader* application, int32_t param);
// Detaches the process from its terminal: true when that worked.
bool DaemonizeApp(RuntimeObjectHeader* application);

}  // namespace kq
