/*
 * Starts child processes and arranges for each one that started to be reaped. Callers that need
 * the result read the output to its end and then wait; otherwise the child's pid goes into a
 * shared list that a periodic task works through. That task exists only while children are
 * outstanding: it deletes itself when the list is empty, and the next child handed over creates
 * another.
 */
#include "kernel/platform/ShellCommandPosix.h"

#include <sys/types.h>
#include <sys/wait.h>

#include "kernel/application/BackgroundTask.h"
#include "kernel/platform/ChildProcessPosix.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {

namespace {

constexpr int32_t kReapPeriodTicks = 60;

// Allocated once and never freed, so the list outlasts the destruction of statics at exit.
SimpleVector<pid_t>& BackgroundChildren() {
  static SimpleVector<pid_t>* children = new SimpleVector<pid_t>;
  return *children;
}

class ShellBackgroundTask;
ShellBackgroundTask* gShellBackgroundTask = nullptr;

// Reaps the children nobody waits for; run by the main loop, not by GLib.
class ShellBackgroundTask final : public BackgroundTask {
 public:
  ShellBackgroundTask() : BackgroundTask(kReapPeriodTicks) { Stop(); }

  void Run() override {
    SimpleVector<pid_t>& children = BackgroundChildren();
    // Backwards, so that removing an entry does not shift those still to be visited.
    for (uint32_t i = children.Count(); i > 0; --i) {
      if (ReapChildIfEnded(children[i - 1])) children.RemoveAt(i - 1);
    }
    if (children.Count() > 0) return;
    // Cleared before the delete, so that the next ReapInBackground makes a new task instead of
    // using a dead one; no member may be touched afterwards.
    gShellBackgroundTask = nullptr;
    delete this;
  }
};

void ReapInBackground(pid_t child) {
  BackgroundChildren().Append(child);
  if (!gShellBackgroundTask) gShellBackgroundTask = new ShellBackgroundTask;
}

TULOstring OutputString(const std::string& output) {
  return StringFromBytes(output.data(), static_cast<uint32_t>(output.size()), kEncodingUnspecified);
}

// Starts bash on the command; the read end of its output goes to *output when collecting.
pid_t StartShell(TULOstring command, int* output) {
  TULOstring text = StringToUTF8(command);
  const char* argv[] = {"bash", "-c", StringRecordCString(text), nullptr};
  pid_t child = StartChildProcess("/bin/bash", argv, output);
  // Released only after the start, because argv points into this string.
  StringRelease(text);
  return child;
}

}  // namespace

TULOstring RunShellCommand(TULOstring command, bool collect) {
  int output;
  pid_t child = StartShell(command, collect ? &output : nullptr);
  if (child < 0) return nullptr;
  // Read before waiting: a child blocked on a full pipe would never end, and the wait would never
  // return.
  TULOstring result = collect ? OutputString(ReadAllAndClose(output)) : nullptr;
  WaitForChild(child);
  return result;
}

TULOstring RunShellCommandNoWait(TULOstring command, bool collect) {
  int output;
  pid_t child = StartShell(command, collect ? &output : nullptr);
  if (child < 0) return nullptr;
  if (!collect) {
    ReapInBackground(child);
    return nullptr;
  }
  TULOstring result = OutputString(ReadAllAndClose(output));
  // The output can end before the child does; it must still be reaped some time.
  if (!ReapChildIfEnded(child)) ReapInBackground(child);
  return result;
}

std::string RunProgram(const char* program, const char* const argv[]) {
  int output;
  pid_t child = StartChildProcess(program, argv, &output);
  if (child < 0) return std::string();
  std::string text = ReadAllAndClose(output);
  WaitForChild(child);
  return text;
}

int RunProgramForStatus(const char* program, const char* const argv[]) {
  pid_t child = StartChildProcess(program, argv, nullptr);
  int status = 0;
  // The status is examined only after a successful wait. Exit statuses run from 0 to 255, so -1
  // cannot be mistaken for one.
  if (child < 0 || !WaitForChild(child, &status) || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool StartProgramNoWait(const char* program, const char* const argv[]) {
  pid_t child = StartChildProcess(program, argv, nullptr);
  if (child < 0) return false;
  ReapInBackground(child);
  return true;
}

}  // namespace kq
