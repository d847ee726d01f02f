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

ObjectDefinition* ConsoleApplicationClassDefinition();
ObjectDefinition* ServiceApplicationClassDefinition();

// The console application object, or nil; the slot holds one reference.
RuntimeObjectHeader* ConsoleAppObject();
// Retains the new object, then releases the one it replaces.
void SetConsoleAppObject(RuntimeObjectHeader* application);

void ConsoleFireUnhandledException(RuntimeObjectHeader* application, RuntimeObjectHeader* exception);

// Exported.
void ConsoleApplicationInitializer(RuntimeObjectHeader* application);
void RuntimeRegisterConsoleAppObject(RuntimeObjectHeader* application, bool isService);
// A FolderItem for the executable's own file.
RuntimeObjectHeader* AppFolderItemGetter(RuntimeObjectHeader* application, int32_t param);
// Detaches the process from its terminal: true when that worked.
bool DaemonizeApp(RuntimeObjectHeader* application);

}  // namespace kq
