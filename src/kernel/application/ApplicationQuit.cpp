/*
 * Asks whether the application may end and, if so, ends it. QuitGuard puts the question to the
 * application object and its windows, and its answer decides whether ApplicationQuit goes on to
 * kill the threads and raise, or only to set the quitting flag. The quitInProgress mark on the
 * object covers the whole question, so a quit requested by one of those handlers is refused at
 * once.
 */
#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/registration/WindowingPoint.h"

namespace kq {
namespace {

bool ApplicationAgreesToQuit(RuntimeObjectHeader* application) {
  // A true result from FireCancelClose ends the test here, so no window is asked to close.
  return !FireCancelClose(application) && gWindowing->closeEveryWindowForQuit();
}

}  // namespace

bool QuitGuard() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  if (!application) return true;
  ApplicationObject* app = AsApplication(application);
  if (app->quitInProgress) return false;
  // The handlers run application code, which must not free the object under us.
  RuntimeLockObject(application);
  app->quitInProgress = 1;
  const bool agreed = ApplicationAgreesToQuit(application);
  if (agreed) gWindowing->removeAllTrayItems();
  app->quitInProgress = 0;
  RuntimeUnlockObject(application);
  return agreed;
}

void ApplicationQuit(RuntimeObjectHeader*, bool raise) {
  if (!QuitGuard()) return;
  if (raise && !RuntimeInUnhandledException()) {
    ThreadKillAll();
    RaiseNewExceptionOfDefinition(EndExceptionClassDefinition());
  }
  RuntimeSetQuitting();
}

void KQ_ApplicationQuit() { ApplicationQuit(nullptr, true); }

}  // namespace kq
