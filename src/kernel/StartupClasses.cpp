/*
 * Enters the built-in classes into the intrinsic class registry and then sets up the intrinsic
 * functions. RuntimeInitExternalClasses is the entry that runs all three steps in order; the
 * classes themselves come from accessors that return their definitions.
 */
#include "files/FolderItem.h"
#include "kernel/Application.h"
#include "kernel/Console.h"
#include "kernel/CriticalSection.h"
#include "kernel/ExceptionClasses.h"
#include "kernel/IntrinsicClassRegistry.h"
#include "kernel/IntrinsicFunctions.h"
#include "kernel/Mutex.h"
#include "kernel/RuntimeModule.h"
#include "kernel/Semaphore.h"
#include "kernel/StandardStreams.h"
#include "kernel/Startup.h"
#include "kernel/Thread.h"
#include "kernel/Timer.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// The classes of windows, controls, menus and graphics; of those the run-time has the Timer.
void RegisterFrameworkClasses() { RegisterIntrinsicClass(TimerClassDefinition()); }

}  // namespace

// A class missing from this list is not registered by this function, so a new built-in class needs
// its own line. The Timer is not among them: calling this function alone leaves it out.
void RegisterRuntimeClasses() {
  RegisterIntrinsicClass(ReadableClassDefinition());
  RegisterIntrinsicClass(WriteableClassDefinition());
  RegisterIntrinsicClass(PollableClassDefinition());
  RegisterIntrinsicClass(ConsoleApplicationClassDefinition());
  RegisterIntrinsicClass(StandardInputStreamClassDefinition());
  RegisterIntrinsicClass(StandardOutputStreamClassDefinition());
  RegisterIntrinsicClass(ServiceApplicationClassDefinition());
  RegisterIntrinsicClass(ThreadClassDefinition());
  RegisterIntrinsicClass(SemaphoreClassDefinition());
  RegisterIntrinsicClass(CriticalSectionClassDefinition());
  RegisterIntrinsicClass(MutexClassDefinition());
  RegisterIntrinsicClass(ResourceForkClassDefinition());
  RegisterIntrinsicClass(FolderItemClassDefinition());
  // The module and the exception classes go through registration functions of their own instead of
  // handing a single definition to the registry.
  RegisterRuntimeModule();
  RegisterExceptionClasses();
  RegisterIntrinsicClass(MDIWindowClassDefinition());
  RegisterIntrinsicClass(ApplicationClassDefinition());
}

void RuntimeInitExternalClasses() {
  RegisterRuntimeClasses();
  RegisterFrameworkClasses();
  IntrinsicFunctionsInit();
}

}  // namespace kq
