/*
 * Takes the application object from registration to release. RuntimeRegisterAppObject installs it
 * and at once fires Open, followed by NewDocument or one OpenDocument per document argument.
 * RuntimeRun then drives the main loop, fires Close and drops the kernel's reference before the
 * sockets shut down.
 */
#include "kernel/Startup.h"

#include "files/FolderItem.h"
#include "graphics/TextStyle.h"
#include "kernel/Application.h"
#include "kernel/ApplicationState.h"
#include "kernel/ExceptionRaise.h"
#include "kernel/ExportedStrings.h"
#include "kernel/MainLoop.h"
#include "kernel/MainLoopCatch.h"
#include "kernel/Scheduler.h"
#include "kernel/StartupArguments.h"
#include "net/SocketLayer.h"

namespace kq {
namespace {

bool gRanOnce = false;
TULOstring gApplicationPath = nullptr;

bool IsApplication(RuntimeObjectHeader* object) {
  return object && RuntimeObjectIsa(object, ObjectDefinitionConvert(ApplicationClassDefinition()));
}

void AppFireOpen() { ApplicationFireEvent(RuntimeApplicationObject(), kApplicationOpen); }

void FireOpenDocuments(RuntimeObjectHeader* application, const std::vector<const char*>& paths) {
  // Checked before the loop so that no folder items are made for an application that would ignore
  // them.
  if (!ApplicationEventHandler(application, kApplicationOpenDocument)) return;
  for (const char* path : paths) {
    RuntimeObjectHeader* item = NewFolderItemForPath(path);
    ApplicationFireOpenDocument(application, item);
    // Drops the reference that came with the new item; a handler that wants to keep the item must
    // hold its own.
    RuntimeUnlockObject(item);
  }
}

}  // namespace

// The slot is emptied before the release, so the finalizer finds nothing to clear.
void ReleaseApplicationObject() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  if (!application) return;
  RuntimeSetApplicationObject(nullptr);
  RuntimeUnlockObject(application);
}

void RuntimeEarlyInit(void* mainFrame) {
  InitDefaultTextStyle();
  SetUnhandledExceptionHandler(&RuntimeUnhandledExceptionHook);
  ThreadSetStackLimits(kMainThreadStackSize, mainFrame);
  SocketLayerInit();
}

void RuntimeStartApplication(RuntimeObjectHeader* application) {
  // An object that is not an Application stays registered but gets no opening events.
  if (!IsApplication(application)) return;
  // AppFireOpen takes no argument and reads the registered object, so the application must already
  // be in its slot. Only Open runs under this catch; the document events below do not.
  CallWithApplicationCatch(application, &AppFireOpen);
  const std::vector<const char*> documents = RuntimeDocumentArguments();
  if (documents.empty()) {
    ApplicationFireEvent(application, kApplicationNewDocument);
  } else {
    FireOpenDocuments(application, documents);
  }
}

void RuntimeInit() {}

void RuntimeRegisterAppObject(RuntimeObjectHeader* application) {
  if (application) {
    // Taken before the old object is released, so registering the current object a second time
    // does not free it.
    RuntimeLockObject(application);
  } else {
    // Without an object from the caller a plain Application is made, and the reference it is
    // created with serves as the kernel's.
    application = ObjectDefinitionNewInstance(ApplicationClassDefinition());
  }
  ReleaseApplicationObject();
  RuntimeSetApplicationObject(application);
  RuntimeStartApplication(application);
}

void RuntimeRun() {
  // The flag is never reset, so the main loop runs at most once per process.
  if (gRanOnce) return;
  gRanOnce = true;
  RuntimeSetRunning(true);
  RuntimeRunMainLoop();
  RuntimeSetRunning(false);
  // Looked up only after the loop, since the application object may have been released or replaced
  // while it ran.
  if (RuntimeObjectHeader* application = RuntimeApplicationObject()) {
    ApplicationFireEvent(application, kApplicationClose);
    ReleaseApplicationObject();
  }
  SocketLayerShutdown();
}

int32_t RuntimeExit() { return 0; }

void RuntimeSetApplicationPath(TULOstring path) {
  // Locking the new string before unlocking the old one keeps it alive when both are the same
  // string.
  RuntimeLockString(path);
  RuntimeUnlockString(gApplicationPath);
  gApplicationPath = path;
}

}  // namespace kq
