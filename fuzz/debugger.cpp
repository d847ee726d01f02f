// The debugger link's line protocol and field encodings over any bytes: lines
// taken in any pieces, and the round trips through the writers.
#include <algorithm>

#include "FuzzInput.h"
#include "debugger/DebuggerWireFields.h"
#include "debugger/DebuggerWireMessage.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// Both readers try each field, whatever the other made of it. A refusal is no failure, but what a
// reader accepts has to survive the writer and a second read.
void CheckFields(const std::string& arguments) {
  for (const std::string& field : SplitDebuggerFields(arguments)) {
    FUZZ_CHECK(field.find(kDebuggerFieldSeparator) == std::string::npos);
    uint64_t value = 0;
    if (ReadDebuggerHexField(field, 8, &value)) {
      uint64_t again = 0;
      // Values are compared rather than texts, so a field spelled otherwise than the writer spells
      // it still passes.
      FUZZ_CHECK(ReadDebuggerHexField(DebuggerHexField(value, 8), 8, &again) && again == value);
    }
    TULOstring decoded = nullptr;
    if (ReadDebuggerEncodedString(field, &decoded)) {
      TULOstring again = nullptr;
      FUZZ_CHECK(ReadDebuggerEncodedString(DebuggerEncodedString(decoded), &again));
      FUZZ_CHECK(StringLength(again) == StringLength(decoded) && StringEncoding(again) == StringEncoding(decoded));
      FUZZ_CHECK(StringCompareBinary(again, decoded) == 0);
      StringRelease(again);
    }
    // This stands outside the if, so it also runs for a refused field, with decoded still null
    // unless the reader stored something.
    StringRelease(decoded);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  DebuggerLineBuffer received;
  std::string whole;  // every byte handed over so far
  size_t lines = 0;
  while (!input.Empty()) {
    const std::string piece = input.Bytes(1 + input.Below(64));
    whole += piece;
    received.Append(piece.data(), piece.size());
    TakeDebuggerLines(&received, [&](const DebuggerWireMessage& message) {
      FUZZ_CHECK(message.tag.find(kDebuggerLineTerminator) == std::string::npos);
      const std::string written = FormatDebuggerMessage(message.tag, message.arguments);
      // The parser takes a line without its end, so the last byte written is cut off first.
      const DebuggerWireMessage again = ParseDebuggerLine(written.substr(0, written.size() - 1));
      FUZZ_CHECK(again.tag == message.tag && again.arguments == message.arguments);
      ++lines;
      CheckFields(message.arguments);
    });
    FUZZ_CHECK(received.searched <= received.bytes.size());
  }
  // One line for each end received; what waits is the unended tail.
  const std::string_view waiting = received.Waiting();
  // Pieces "A", "B" CR and CR "C" hold two ends, so two messages must have arrived, the second
  // from an empty line, and "C" must be waiting.
  FUZZ_CHECK(lines == size_t(std::count(whole.begin(), whole.end(), kDebuggerLineTerminator)));
  FUZZ_CHECK(waiting.find(kDebuggerLineTerminator) == std::string::npos);
  FUZZ_CHECK(whole.compare(whole.size() - waiting.size(), waiting.size(), waiting) == 0);
  return 0;
}
