// Closes the plug-in libraries when the process ends and then removes the
// copies of the carried ones. It exists only when something was extracted.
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
