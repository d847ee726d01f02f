#include "plugins/PluginEnvironment.h"

#include "files/FolderItemExports.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/application/DebugMode.h"
#include "kernel/application/StartupArguments.h"
#include "kernel/threads/Scheduler.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

constexpr double kRuntimeVersion = 2009.04;
constexpr int32_t kDefaultControlFontSize = 12;

}  // namespace

double TULOGetKQVersion() { return kRuntimeVersion; }

bool TULOinRuntime() { return true; }

bool TULOInDebugMode() { return RuntimeInDebugMode(); }

RuntimeObjectHeader* TULOGetProjectFolder() {
  if (!PluginCallIsOwn("TULOGetProjectFolder", __builtin_return_address(0))) return nullptr;
  TULOstring empty = StringFromLiteral("");
  RuntimeObjectHeader* folder = RuntimeGetFolderItem(empty, 0);
  StringRelease(empty);
  return folder;
}

char** TULOGetCommandLineForUnix() { return RuntimeArgumentVector(); }

// Background tasks run on the main thread only: on an application Thread the
// call gives the processor to the next thread, as DoEvents does there.
void TULOYieldToKQ() {
  if (!PluginCallIsOwn("TULOYieldToKQ", __builtin_return_address(0))) return;
  if (ThreadIsMainThread()) {
    RunBackgroundTasks(false);
  } else {
    YieldToNextThread();
  }
}

int32_t PluginDefaultControlFontSize() { return kDefaultControlFontSize; }

TULOstring PluginDefaultControlCaption() { return StringFromLiteral("Untitled"); }

TULOstring PluginDefaultControlFont() { return StringFromLiteral("System"); }

}  // namespace kq
