#include "plugins/PluginEnvironment.h"

#include "files/FolderItemExports.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/application/DebugMode.h"
#include "kernel/application/StartupArguments.h"

namespace kq {
namespace {

constexpr double kRuntimeVersion = 2009.04;
constexpr int32_t kDefaultControlFontSize = 12;

}  // namespace

double TULOGetKQVersion() { return kRuntimeVersion; }

bool TULOinRuntime() { return true; }

bool TULOInDebugMode() { return RuntimeInDebugMode(); }

RuntimeObjectHeader* TULOGetProjectFolder() {
  TULOstring empty = StringFromLiteral("");
  RuntimeObjectHeader* folder = RuntimeGetFolderItem(empty, 0);
  StringRelease(empty);
  return folder;
}

char** TULOGetCommandLineForUnix() { return RuntimeArgumentVector(); }

void TULOYieldToKQ() { RunBackgroundTasks(false); }

int32_t PluginDefaultControlFontSize() { return kDefaultControlFontSize; }

TULOstring PluginDefaultControlCaption() { return StringFromLiteral("Untitled"); }

TULOstring PluginDefaultControlFont() { return StringFromLiteral("System"); }

}  // namespace kq
