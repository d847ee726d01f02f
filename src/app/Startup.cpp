/*
 * Carries the application from early set-up to its end. RuntimeEarlyInit prepares the text style,
 * the exception hook, the main thread's stack limits and the sockets; RuntimeRegisterAppObject
 * installs and starts the application object; RuntimeRun then runs the main loop once, fires the
 * close event and gives up the object and the socket layer.
 */
#include "app/Startup.h"

#include "debugger/ApplicationLifePoint.h"
#include "graphics/TextStyle.h"
#include "kernel/application/Application.h"
#include "kernel/application/ApplicationStart.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/application/MainLoop.h"
#include "kernel/threads/Scheduler.h"
#include "net/SocketLayer.h"

namespace kq {
namespace {

bool gRanOnce = false;
TULOstring gApplicationPath = nullptr;

const ApplicationLifeOperations kApplicationLife = {&RuntimeInit, &RuntimeExit};

}  // namespace

void RuntimeEarlyInit(void* mainFrame) {
  InitDefaultTextStyle();
  SetUnhandledExceptionHandler(&RuntimeUnhandledExceptionHook);
  ThreadSetStackLimits(kMainThreadStackSize, mainFrame);
  SocketLayerInit();
}

void RuntimeInit() {}

void RuntimeRegisterAppObject(RuntimeObjectHeader* application) {
  if (application) {
    // Locked before the old object is released, so registering the same object again cannot free
    // it in between.
    RuntimeLockObject(application);
  } else {
    application = ObjectDefinitionNewInstance(ApplicationClassDefinition());
  }
  ReleaseApplicationObject();
  RuntimeSetApplicationObject(application);
  RuntimeStartApplication(application);
}

void RuntimeRun() {
  if (gRanOnce) return;
  // Set before the loop starts, so a call made from inside it returns at once.
  gRanOnce = true;
  RuntimeSetRunning(true);
  RuntimeRunMainLoop();
  RuntimeSetRunning(false);
  FireApplicationClose(false);
  ReleaseApplicationObject();
  SocketLayerShutdown();
}

int32_t RuntimeExit() { return 0; }

void InstallApplicationLifeIntoDebugger() { gApplicationLife.Install(&kApplicationLife); }

void RuntimeSetApplicationPath(TULOstring path) {
  RuntimeLockString(path);
  RuntimeUnlockString(gApplicationPath);
  gApplicationPath = path;
}

}  // namespace kq
