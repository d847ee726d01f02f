// The statement hook of a debug build, at a statement where nothing stops,
// against an empty call of the same shape: what debugging costs a running
// program at every statement.
#include <memory>

#include "BenchRow.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerStops.h"
#include "kernel/application/DebugMode.h"

namespace kqbench {

namespace {

KQBENCH_PEER_FUNCTION void EmptyHook() { asm volatile("" ::: "memory"); }

// Each call is a statement of compiled code: the hook's return address lies
// in this loop, outside the (empty) code block, and no step is pending.
template <void (*Hook)()>
Trial Statements(int size) {
  auto calls = std::make_shared<uint64_t>(0);
  return Trial{[=] {
                 for (int i = 0; i < size; ++i) {
                   Hook();
                   ++*calls;
                 }
               },
               [=] { return *calls; }};
}

Row StatementHookRow() {
  Side ours = [](int size) {
    kq::RuntimeSetDebugMode(true);
    kq::gDebugger.stepMode = kq::kStepNone;
    return Statements<kq::DebuggerHook>(size);
  };
  Side theirs = [](int size) { return Statements<EmptyHook>(size); };
  return {"DebuggerHook at a statement where nothing stops", "an empty call of the same shape", 5, 12, 10000000,
          1000, ours, theirs};
}

}  // namespace

std::vector<Row> DebuggerRows() { return {StatementHookRow()}; }

}  // namespace kqbench
