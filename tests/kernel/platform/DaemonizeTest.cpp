// Daemonize with application threads alive: the child of a fork keeps only the
// calling thread, so the request is refused and the process stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kernel/ThreadTestSupport.h"
#include "kernel/application/Console.h"

namespace kq::test {
namespace {

using DaemonizeTest = SchedulerFixture;

void YieldUntilKilled(ThreadObject*) {
  while (!ThreadCurrentRecord()->mKilled) YieldToNextThread();
}

TEST_F(DaemonizeTest, RefusedWhileAnApplicationThreadLives) {
  EXPECT_EXIT(
      {
        ThreadObject* worker = NewTestThread(YieldUntilKilled);
        threadRun(worker);
        YieldToNextThread();
        const pid_t before = getpid();
        const bool detached = DaemonizeApp(nullptr);
        std::fprintf(stderr, "answered %d, same process %d\n", detached, getpid() == before);
        std::exit(3);
      },
      testing::ExitedWithCode(3), "^answered 0, same process 1\n$");
}

}  // namespace
}  // namespace kq::test
