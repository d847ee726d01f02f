/*
 * Runs the quit in a fixed order: the windows close while the application object is still
 * registered, and the shutdown tasks come last before the exit.
 */
#include "kernel/SignalQuit.h"

#include <cstdlib>

#include "kernel/Application.h"
#include "kernel/ApplicationStart.h"
#include "kernel/ShutdownTask.h"
#include "kernel/WindowingPoint.h"

namespace kq {

void RuntimeSignalQuit(bool askApplication) {
  // With raise false no end exception is raised, so control comes back here even after a refusal.
  if (askApplication) ApplicationQuit(nullptr, false);
  gWindowing->closeAllWindows();
  ReleaseApplicationObject();
  RunShutdownTasks();
  std::exit(0);
}

}  // namespace kq
