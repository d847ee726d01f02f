#include "kernel/SignalQuit.h"

#include <cstdlib>

#include "kernel/Application.h"
#include "kernel/ShutdownTask.h"
#include "kernel/ApplicationStart.h"
#include "ui/WindowClosing.h"

namespace kq {

void RuntimeSignalQuit(bool askApplication) {
  if (askApplication) ApplicationQuit(nullptr, false);
  CloseAllWindows();
  ReleaseApplicationObject();
  RunShutdownTasks();
  std::exit(0);
}

}  // namespace kq
