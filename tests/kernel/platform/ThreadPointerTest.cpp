// A signal handler's return leaves the interrupted thread its own thread
// pointer, even after another thread was made (the last one made is what an
// emulator's shared descriptor table holds).
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include "kernel/platform/ThreadPointerUnix.h"

namespace kq::test {
namespace {

void* Nothing(void* argument) { return argument; }

void KeepingHandler(int) { KeepThreadPointerAcrossHandlerReturn(); }

TEST(ThreadPointer, AHandlerReturnKeepsTheInterruptedThreadItsOwnRecord) {
  pthread_t other;
  ASSERT_EQ(pthread_create(&other, nullptr, Nothing, nullptr), 0);
  ASSERT_EQ(pthread_join(other, nullptr), 0);
  struct sigaction action = {};
  struct sigaction previous;
  action.sa_handler = KeepingHandler;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  const pthread_t self = pthread_self();
  raise(SIGUSR1);
  const pthread_t after = pthread_self();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_TRUE(pthread_equal(after, self));
}

}  // namespace
}  // namespace kq::test
