#include "kernel/application/SignalQuit.h"

#include <cstdlib>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationStart.h"
#include "kernel/application/Console.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/registration/WindowingPoint.h"

namespace kq {

void RuntimeSignalQuit(bool askApplication) {
  if (askApplication) ApplicationQuit(nullptr, false);
  // Whatever the signal, a service is being stopped: it finishes its work and
  // lets go of what it holds while the shutdown tasks have not run yet. No
  // signal tells a stop from the system's shutting down.
  ServiceFireStop(false);
  gWindowing->closeAllWindows();
  // As the user's own quit: what the application saves, flushes or signs off
  // in its Close is done before anything it relies on goes.
  FireApplicationClose(true);
  ReleaseApplicationObject();
  RunShutdownTasks();
  std::exit(0);
}

}  // namespace kq
