// Removes the copies of the carried plug-in libraries when the process ends.
// It exists only when something was extracted.
#pragma once

#include "kernel/application/ShutdownTask.h"

namespace kq {

class PluginShutDownTask final : public runShutdownTask {
 public:
  PluginShutDownTask() = default;
  // The libraries stay loaded: a plug-in's own threads may still run in
  // their code, and the end of the process unmaps them. A loaded library's
  // file may go, as its mapping keeps the bytes. The lock streams stay open:
  // the locks end with the process.
  ~PluginShutDownTask() override;
};

}  // namespace kq
