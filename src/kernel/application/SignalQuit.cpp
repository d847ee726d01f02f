#include "kernel/application/SignalQuit.h"

#include <cstdlib>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationStart.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/registration/WindowingPoint.h"

namespace kq {

void RuntimeSignalQuit(bool askApplication) {
  if (askApplication) ApplicationQuit(nullptr, false);
  gWindowing->closeAllWindows();
  ReleaseApplicationObject();
  RunShutdownTasks();
  std::exit(0);
}

}  // namespace kq
