/*
 * Brackets a debugged run: debug mode is on before the application starts, and the link is closed
 * before it ends.
 */
#include "debugger/DebuggerStartup.h"

#include "debugger/ApplicationLifePoint.h"
#include "debugger/DebuggerState.h"
#include "kernel/application/DebugMode.h"

namespace kq {

void DebugRuntimeInit() {
  RuntimeSetDebugMode(true);
  gApplicationLife->start();
}

int32_t RuntimeDebuggerShutdown() {
  if (DebuggerConnectionHolder* holder = gDebugger.link) {
    holder->connection->Close();
    // Cleared before the release so that the global never names a released holder.
    gDebugger.link = nullptr;
    DebuggerConnectionHolderRelease(holder);
  }
  return gApplicationLife->end();
}

}  // namespace kq
