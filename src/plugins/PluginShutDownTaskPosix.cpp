/*
 * Leaves the removal of extracted copies to PluginDiscardCopies on destruction.
 */
#include "plugins/PluginExtractPosix.h"
#include "plugins/PluginShutDownTask.h"

namespace kq {

PluginShutDownTask::~PluginShutDownTask() { PluginDiscardCopies(); }

}  // namespace kq
