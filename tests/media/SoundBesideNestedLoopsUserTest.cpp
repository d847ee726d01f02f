// A Sound binds its media library, which must leave GDK's locking alone: with
// GDK threads on, a nested main loop run from an event handler deadlocks.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "controls/ControlsTestSupport.h"
#include "kernel/application/MainLoop.h"
#include "kernel/application/Timer.h"
#include "media/Sound.h"
#include "support/OwnEventTable.h"
#include "ui/TimerClassDefinition.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// A deadlocked main thread cannot fail the test: a watcher ends the process
// when the bound passes first.
class DeadlockBound {
 public:
  explicit DeadlockBound(std::chrono::seconds bound)
      : watcher_([this, bound] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (changed_.wait_for(lock, bound, [this] { return finished_; })) return;
          std::fputs("the main thread did not come back from its nested loops: deadlock\n", stderr);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~DeadlockBound() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    changed_.notify_one();
    watcher_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  std::thread watcher_;
};

RuntimeObjectHeader* gModalWindow = nullptr;
bool gHandled = false;

gboolean HideModalWindow(gpointer) {
  RuntimeHideWindow(gModalWindow);
  return FALSE;
}

void RunNestedLoops(TimerObject*) {
  RuntimeDoEvents(nullptr, -1);
  g_timeout_add(20, &HideModalWindow, nullptr);
  RuntimeShowModal(gModalWindow);
  gHandled = true;
}

class SoundBesideNestedLoopsTest : public StandardControlTest {};

TEST_F(SoundBesideNestedLoopsTest, TimerHandlerRunsDoEventsAndAModalWindowToTheirEnd) {
  RuntimeObjectHeader* sound = Keep(ObjectDefinitionNewInstance(SoundClassDefinition()));
  ASSERT_NE(nullptr, reinterpret_cast<SoundObject*>(sound)->imp);
  OpenShown();
  gModalWindow = window_;
  auto* timer = reinterpret_cast<TimerObject*>(Keep(ObjectDefinitionNewInstance(TimerClassDefinition())));
  SetOwnEventHandler(&timer->header, TimerActionHook()->eventNumber, CodeAddress(&RunNestedLoops));
  timerPeriodSetter(timer, 0, 10);
  DeadlockBound bound(std::chrono::seconds(180));
  timerModeSetter(timer, 0, kTimerSingle);
  while (!gHandled) g_main_context_iteration(nullptr, TRUE);
  EXPECT_FALSE(WindowVisibleGetter(window_, 0)) << "the modal run ended when its window was hidden";
}

}  // namespace
}  // namespace kq::test
