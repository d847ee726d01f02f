/*
 * Keeps the plug-ins' periodic tasks in a table keyed by id, which both entries reach only after
 * the calling thread has been checked. Registering enters a new task under the next id;
 * unregistering looks the id up, takes the entry out and deletes the task.
 */
#include "plugins/PluginTasks.h"

#include "kernel/application/BackgroundTask.h"
#include "kernel/containers/IntMap.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

class PluginTask final : public BackgroundTask {
 public:
  PluginTask(PluginTaskProcedure procedure, int32_t periodTicks, void* data)
      : BackgroundTask(periodTicks), mProcedure(procedure), mData(data) {}
  void Run() override {
    if (mProcedure) mProcedure(mData);
  }

 private:
  PluginTaskProcedure mProcedure;
  void* mData;
};

// Counted up before use, so the first id is 1 and 0 can mean that nothing was registered.
int32_t gLastTaskId = 0;

IntMap<PluginTask*>& Tasks() {
  static auto* tasks = new IntMap<PluginTask*>;
  return *tasks;
}

}  // namespace

int32_t PluginRegisterBackgroundTask(PluginTaskProcedure procedure, int32_t periodTicks, void* data) {
  if (!PluginCallIsOwn("PluginRegisterBackgroundTask", __builtin_return_address(0))) return 0;
  if (PluginCurrentRefused()) return 0;
  const int32_t id = ++gLastTaskId;
  Tasks().Set(static_cast<uint32_t>(id), new PluginTask(procedure, periodTicks, data));
  return id;
}

void PluginUnregisterBackgroundTask(int32_t id) {
  if (!PluginCallIsOwn("PluginUnregisterBackgroundTask", __builtin_return_address(0))) return;
  PluginTask* task = nullptr;
  if (!Tasks().Lookup(static_cast<uint32_t>(id), &task)) return;
  Tasks().Remove(static_cast<uint32_t>(id));
  delete task;
}

}  // namespace kq
