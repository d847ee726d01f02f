#include "debugger/DebuggerStartup.h"

#include "app/Startup.h"  // floor: a debug build starts and ends through the application's own start-up
#include "debugger/DebuggerState.h"
#include "kernel/application/DebugMode.h"

namespace kq {

void DebugRuntimeInit() {
  RuntimeSetDebugMode(true);
  RuntimeInit();
}

int32_t RuntimeDebuggerShutdown() {
  if (DebuggerConnectionHolder* holder = gDebugger.link) {
    holder->connection->Close();
    gDebugger.link = nullptr;
    DebuggerConnectionHolderRelease(holder);
  }
  return RuntimeExit();
}

}  // namespace kq
