// A quit signal that arrives while no main loop runs: it is served wherever
// the program comes back into the run-time, through the shutdown tasks, and a
// second identical signal ends the process at once. Each case runs in a child
// process, which the signal ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "kernel/application/MainLoop.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/platform/ShellCommandPosix.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/application/SmallExportsLoop.h"

namespace kq::test {
namespace {

class ReportingShutdownTask final : public runShutdownTask {
 public:
  ~ReportingShutdownTask() override { std::fprintf(stderr, "shutdown task ran\n"); }
};

void RaiseTerm() { raise(SIGTERM); }

// Other suites of the program may have run in this process and left a quit
// behind them: each child starts afresh rather than as a copy of this one.
class SignalQuit : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The child sends the signal itself, and then outlives any wait for it.
void RunChildThatSignals() {
  const char* const argv[] = {"sh", "-c", "kill -TERM $PPID; exec sleep 20 </dev/null >/dev/null 2>&1", nullptr};
  RunProgram("/bin/sh", argv);
}

struct ReEntry {
  const char* name;
  void (*signal)();
  void (*enter)();
};

TEST_F(SignalQuit, ASignalRecordedOutsideTheMainLoopIsServedAtTheNextReEntry) {
  const ReEntry entries[] = {
      {"a background task call from a compiled loop", RaiseTerm, [] { RuntimeBackgroundTask(); }},
      {"a thread yield", RaiseTerm, [] { YieldToNextThread(); }},
      {"a thread sleep", RaiseTerm, [] { ThreadSleepCurrent(10000); }},
      {"DoEvents", RaiseTerm, [] { RuntimeDoEvents(nullptr, -1); }},
      {"a wait for a child program", [] {}, RunChildThatSignals},
  };
  for (const ReEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    EXPECT_EXIT(
        {
          InstallQuitSignalHandlers();
          new ReportingShutdownTask;
          entry.signal();
          entry.enter();
          std::fprintf(stderr, "returned to the application\n");
          std::exit(3);
        },
        testing::ExitedWithCode(0), "^shutdown task ran\n$");
  }
}

TEST_F(SignalQuit, ASecondIdenticalSignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        InstallQuitSignalHandlers();
        raise(SIGTERM);
        raise(SIGTERM);
        std::fprintf(stderr, "still running\n");
        std::exit(3);
      },
      testing::KilledBySignal(SIGTERM), "");
}

TEST_F(SignalQuit, ASignalOfAnotherKindDuringTheQuitDoesNotStartItOver) {
  // The first signal's quit runs the shutdown tasks; one of them is hit by a
  // SIGHUP and comes back into the run-time, which must finish the first quit.
  class HangingUp final : public runShutdownTask {
   public:
    ~HangingUp() override {
      raise(SIGHUP);
      RuntimeBackgroundTask();
      std::fprintf(stderr, "quit went on\n");
    }
  };
  EXPECT_EXIT(
      {
        InstallQuitSignalHandlers();
        new ReportingShutdownTask;
        new HangingUp;
        raise(SIGTERM);
        RuntimeBackgroundTask();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "^quit went on\nshutdown task ran\n$");
}

TEST_F(SignalQuit, AnInterruptedQuitEndsByItsSignalAfterEveryExitHandler) {
  // A shell or make tells an interrupted run from a successful one by how it
  // ended; the other quit signals end with status 0.
  struct Ending {
    int signal;
    std::function<bool(int)> ended;
  };
  const Ending endings[] = {{SIGINT, testing::KilledBySignal(SIGINT)},
                            {SIGTERM, testing::ExitedWithCode(0)},
                            {SIGQUIT, testing::ExitedWithCode(0)},
                            {SIGHUP, testing::ExitedWithCode(0)}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.signal);
    EXPECT_EXIT(
        {
          InstallQuitSignalHandlers();
          std::atexit([] { std::fprintf(stderr, "exit handler ran\n"); });
          new ReportingShutdownTask;
          raise(ending.signal);
          RuntimeBackgroundTask();
          std::exit(3);
        },
        ending.ended, "^shutdown task ran\nexit handler ran\n$");
  }
}

TEST_F(SignalQuit, ASignalIgnoredAtTheStartStaysIgnored) {
  // As nohup starts a program, or a shell its background jobs: the program
  // serves on, and a signal it was not started ignoring still ends it.
  for (int ignored : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(ignored);
    EXPECT_EXIT(
        {
          signal(ignored, SIG_IGN);
          InstallQuitSignalHandlers();
          new ReportingShutdownTask;
          raise(ignored);
          RuntimeBackgroundTask();
          std::fprintf(stderr, "served on\n");
          raise(ignored == SIGTERM ? SIGHUP : SIGTERM);
          RuntimeBackgroundTask();
          std::exit(3);
        },
        testing::ExitedWithCode(0), "^served on\nshutdown task ran\n$");
  }
}

}  // namespace
}  // namespace kq::test
