#include "kernel/application/ApplicationStart.h"
#include "kernel/application/Console.h"
#include "kernel/registration/FolderItemPoint.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/application/StartupArguments.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/consoleapplication";

RuntimeObjectHeader* gConsoleAppObject = nullptr;

// Only the registration says what kind the object is: a console class of
// compiled code may have rows of its own where a service has its events.
bool gConsoleAppIsService = false;

}  // namespace

RuntimeObjectHeader* ConsoleAppObject() { return gConsoleAppObject; }

bool ConsoleAppIsService() { return gConsoleAppIsService; }

void SetConsoleAppObject(RuntimeObjectHeader* application) {
  RuntimeLockObject(application);
  RuntimeUnlockObject(gConsoleAppObject);
  gConsoleAppObject = application;
  gConsoleAppIsService = false;
}

void ConsoleApplicationInitializer(RuntimeObjectHeader* application) {
  if (!application) {
    ReportFailure(kSourcePath, __LINE__, "obj");
    return;
  }
  reinterpret_cast<ConsoleApplicationObject*>(application)->flag = 0;
  SetConsoleAppObject(application);
}

void RuntimeRegisterConsoleAppObject(RuntimeObjectHeader* application, bool isService) {
  if (application) {
    SetConsoleAppObject(application);
    RuntimeLockObject(application);
  } else {
    // The new instance made itself the console application object; the slot's reference is the one kept.
    RuntimeObjectHeader* made = ObjectDefinitionNewInstance(isService ? ServiceApplicationClassDefinition()
                                                                      : ConsoleApplicationClassDefinition());
    SetConsoleAppObject(made);
    RuntimeUnlockObject(made);
  }
  gConsoleAppIsService = isService && ConsoleAppObject();
  RuntimeStartApplication(ConsoleAppObject());
}

RuntimeObjectHeader* AppFolderItemGetter(RuntimeObjectHeader*, int32_t) {
  return gFolderItems->forPath(RuntimeArgumentZero());
}

}  // namespace kq
