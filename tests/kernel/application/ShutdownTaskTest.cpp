/*
 * Checks the order and lifetime of shutdown tasks. Constructing a task is enough to register it,
 * so the tests drop the result of new. RunShutdownTasks then deletes the registered tasks, and
 * each destructor adds a letter to a log that the test compares. The list belongs to the whole
 * process, so every test here ends with a run that leaves it empty.
 */
#include "kernel/application/ShutdownTask.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

// Does its work, writing its name into a log, when deleted.
class LoggingShutdownTask final : public runShutdownTask {
 public:
  LoggingShutdownTask(std::string* log, char name) : mLog(log), mName(name) {}
  ~LoggingShutdownTask() override { *mLog += mName; }

 private:
  std::string* mLog;
  char mName;
};

TEST(ShutdownTaskTest, TasksRunNewestFirstAndOnlyOnce) {
  std::string log;
  new LoggingShutdownTask(&log, '1');
  new LoggingShutdownTask(&log, '2');
  new LoggingShutdownTask(&log, '3');
  RunShutdownTasks();
  EXPECT_EQ("321", log);
  RunShutdownTasks();
  EXPECT_EQ("321", log);
}

TEST(ShutdownTaskTest, TaskDeletedEarlyLeavesTheList) {
  std::string log;
  new LoggingShutdownTask(&log, '1');
  LoggingShutdownTask* middle = new LoggingShutdownTask(&log, '2');
  new LoggingShutdownTask(&log, '3');
  // Deletion also unlinks the task, so the later run adds only 3 and 1 to the 2 already logged.
  delete middle;
  EXPECT_EQ("2", log);
  RunShutdownTasks();
  EXPECT_EQ("231", log);
}

TEST(ShutdownTaskTest, TaskRegisteredDuringShutdownRunsToo) {
  std::string log;
  struct Spawning final : runShutdownTask {
    std::string* log;
    explicit Spawning(std::string* l) : log(l) {}
    // Registers a task while the list is being emptied; the run must pick up an entry that was not
    // there when it began.
    ~Spawning() override { new LoggingShutdownTask(log, 'n'); }
  };
  new Spawning(&log);
  RunShutdownTasks();
  EXPECT_EQ("n", log);
}

TEST(ShutdownTaskTest, EmptyListDoesNothing) {
  RunShutdownTasks();
  RunShutdownTasks();
  SUCCEED();
}

}  // namespace
}  // namespace kq
