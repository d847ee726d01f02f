// The statement hook of a debug build, at a statement where nothing stops,
// against an empty call of the same shape: what debugging costs a running
// program at every statement. And the debugger link cutting one read of
// many short lines, against a plain search from line to line.
#include <memory>
#include <string>
#include <string_view>

#include "BenchRow.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerStops.h"
#include "debugger/DebuggerWireMessage.h"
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

// "PID" and "DW" lines of 3 to 12 bytes, as a front end sends its requests.
std::string ShortLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i % 2 ? "PID\r" : "DW 0000" + std::to_string(1000 + i % 9000) + "\r";
  return text;
}

// The tag and argument bytes of every line, found by a search that moves on
// from each line end.
KQBENCH_PEER_FUNCTION uint64_t PlainLineBytes(std::string_view text) {
  uint64_t bytes = 0;
  for (size_t start = 0, end; (end = text.find('\r', start)) != std::string_view::npos; start = end + 1) {
    const std::string line(text.substr(start, end - start));
    const size_t blank = line.find(' ');
    const std::string tag = line.substr(0, blank);
    const std::string arguments = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    bytes += tag.size() + arguments.size();
  }
  return bytes;
}

Row LineSplittingRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<const std::string>(ShortLines(size));
    auto bytes = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   kq::DebuggerLineBuffer received;
                   received.Append(text->data(), text->size());
                   kq::TakeDebuggerLines(&received, [&](const kq::DebuggerWireMessage& m) {
                     *bytes += m.tag.size() + m.arguments.size();
                   });
                 },
                 [=] { return *bytes; }};
  };
  Side theirs = [](int size) {
    auto text = std::make_shared<const std::string>(ShortLines(size));
    auto bytes = std::make_shared<uint64_t>(0);
    return Trial{[=] { *bytes += PlainLineBytes(*text); }, [=] { return *bytes; }};
  };
  return {"debugger link: short lines in one read, taken one by one", "std::string_view::find from each line end",
          2, 12, 100000, 100, ours, theirs};
}

}  // namespace

std::vector<Row> DebuggerRows() { return {StatementHookRow(), LineSplittingRow()}; }

}  // namespace kqbench
