// Closes the plug-in libraries when the process ends. It exists only when
// something was extracted; the copies themselves lost their names once open.
#pragma once

#include "kernel/application/ShutdownTask.h"

namespace kq {

class PluginShutDownTask final : public runShutdownTask {
 public:
  PluginShutDownTask() = default;
  // Newest library first. The lock streams stay open: the locks end with the process.
  ~PluginShutDownTask() override;
};

}  // namespace kq
