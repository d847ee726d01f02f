/*
 * Ends the application only by agreement: CancelClose is asked first, then the windows. QuitGuard
 * collects the answers, and ApplicationQuit acts on them, either raising the end exception or only
 * setting the quitting flag.
 */
#include "kernel/Application.h"
#include "kernel/ApplicationState.h"
#include "kernel/ExceptionClasses.h"
#include "kernel/ExceptionRaise.h"
#include "kernel/Scheduler.h"
#include "kernel/WindowingPoint.h"

namespace kq {
namespace {

bool ApplicationAgreesToQuit(RuntimeObjectHeader* application) {
  // A CancelClose that returns true stops the evaluation here, so no window is asked to close.
  return !FireCancelClose(application) && gWindowing->closeEveryWindowForQuit();
}

}  // namespace

bool QuitGuard() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  if (!application) return true;
  ApplicationObject* app = AsApplication(application);
  // A quit requested again from inside CancelClose or a closing window is refused, which leaves
  // the decision to the outer call.
  if (app->quitInProgress) return false;
  // The handlers run application code, which must not free the object under us.
  RuntimeLockObject(application);
  app->quitInProgress = 1;
  const bool agreed = ApplicationAgreesToQuit(application);
  // The tray items go only after agreement, so a refused quit leaves them in place.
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
