// Work that must happen once when the program ends: each task registers itself
// when made and does its work in its destructor.
#pragma once

namespace kq {

class runShutdownTask {
 public:
  // Becomes the head of the shutdown list, so the newest task runs first.
  runShutdownTask();
  // Unlinks the task wherever it is; subclasses do their work before this runs.
  virtual ~runShutdownTask();

  runShutdownTask(const runShutdownTask&) = delete;
  runShutdownTask& operator=(const runShutdownTask&) = delete;

 private:
  friend void RunShutdownTasks();
  runShutdownTask* mNext;
};

// Deletes every registered task, newest first; a second call finds nothing to do.
void RunShutdownTasks();

}  // namespace kq
