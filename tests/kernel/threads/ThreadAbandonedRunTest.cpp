#include <gtest/gtest.h>

#include "kernel/ExceptionCodeImage.h"
#include "kernel/ThreadTestSupport.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/ThreadRaise.h"
#include "kernel/loader/Loader.h"
#include "support/TempFolder.h"

namespace kq::test {
namespace {

using Runner = void (*)(void* argument);
using CompiledCall = void* (*)(Runner runner, void* argument);

// A compiled function without a handler: function(argument).
CompiledCall LoadCompiledCall(const TempFolder& folder) {
  CodeImage image;
  image.Function("Through");
  image.CallArgument();
  image.Finish({}, {});
  PayloadParts payload = CodePayload(image.Code(), {}, {});
  payload.blocks[kBlockSymbols] = SymbolsBlock(image.Symbols());
  const Bytes elf = ElfImage({{".text", {0x90}}, {".kq", SectionOf(payload)}});
  LoadApplication(folder.Write("app", std::string(elf.begin(), elf.end())).c_str());
  return reinterpret_cast<CompiledCall>(static_cast<uint8_t*>(LoaderCodeBase()) + image.Address("Through"));
}

CompiledCall gCompiledCall = nullptr;

void EndThread(void*) { RaiseThreadEndException(); }

// Counts its runs; while endThread is set, a run calls the application's
// code, which ends the thread it runs on as a kill would. Nothing of the
// application's code runs after that, nor the run-time functions around it:
// RunNow among them never returns.
class ThreadEndingTask final : public BackgroundTask {
 public:
  ThreadEndingTask() : BackgroundTask(0) { Stop(); }
  void Run() override {
    ++runs;
    if (endThread) gCompiledCall(&EndThread, nullptr);
  }
  int runs = 0;
  bool endThread = true;
};

ThreadEndingTask* gTask = nullptr;

void RunTask(ThreadObject*) { gTask->RunNow(); }

using ThreadAbandonedRun = SchedulerFixture;

TEST_F(ThreadAbandonedRun, ATaskWhoseRunEndedItsThreadRunsAgain) {
  TempFolder folder;
  gCompiledCall = LoadCompiledCall(folder);
  ThreadEndingTask task;
  gTask = &task;
  ThreadObject* thread = NewTestThread(&RunTask);
  threadRun(thread);
  Join(thread);
  RuntimeUnlockObject(&thread->header);
  ASSERT_EQ(TakeRaised().size(), 1u);
  EXPECT_EQ(task.runs, 1);
  task.endThread = false;
  task.RunNow();
  EXPECT_EQ(task.runs, 2);
}

}  // namespace
}  // namespace kq::test
