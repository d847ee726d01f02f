// Any bytes through the debugger link's receive path into the interpreter of
// a stopped program. Requests that take an address are pointed into a scratch
// block (so memory is read and written, but only there); requests that call
// application code, release strings or end the process are left out. Every
// reply must be one well-formed line.
#include <strings.h>

#include <algorithm>
#include <cctype>

#include "FuzzInput.h"
#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerConnectionDelegate.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerWireFields.h"
#include "debugger/DebuggerWireMessage.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

constexpr uint32_t kScratchSize = 4096;
alignas(16) uint8_t gScratch[kScratchSize];
uint8_t gBreakpoints[kScratchSize / 32 + 1];

bool TagIs(const std::string& tag, std::initializer_list<const char*> tags) {
  for (const char* candidate : tags) {
    if (strcasecmp(tag.c_str(), candidate) == 0) return true;
  }
  return false;
}

bool LeftOut(const std::string& tag) {
  return TagIs(tag, {"QUIT", "DMVI", "SS"}) || strncasecmp(tag.c_str(), "DPV", 3) == 0;
}

bool TakesAddress(const std::string& tag) {
  return TagIs(tag, {"DB", "DH", "DW", "DL", "GAD", "DSS", "DS", "DCS", "DPS", "DWS", "DO", "DV", "DOC", "DDSG",
                     "DABB", "PMG", "SB", "SH", "SW", "SF", "SL", "SLW", "SSS"});
}

// Field 1 becomes an address inside the scratch block; a length in field 2
// stays within twice the block.
std::string AimedArguments(const std::string& tag, const std::string& arguments) {
  std::vector<std::string> fields = SplitDebuggerFields(arguments);
  if (fields.empty()) fields.emplace_back();
  uint64_t offset = 0;
  ReadDebuggerHexField(fields[0], 4, &offset);
  fields[0] = DebuggerHexField(reinterpret_cast<uintptr_t>(gScratch) + offset % kScratchSize, 4);
  if (TagIs(tag, {"GAD", "DSS"}) && fields.size() > 1) {
    uint64_t length = 0;
    ReadDebuggerHexField(fields[1], 4, &length);
    fields[1] = DebuggerHexField(length % (2 * kScratchSize), 4);
  }
  std::string aimed;
  for (const std::string& field : fields) aimed += (aimed.empty() ? "" : " ") + field;
  return aimed;
}

class Interpreter final : public DebuggerConnectionDelegate {
 public:
  void CommandReceived(const std::string& tag, const std::string& arguments) override {
    if (LeftOut(tag)) return;
    DebuggerCommandDispatch(tag, TakesAddress(tag) ? AimedArguments(tag, arguments) : arguments);
  }
  void Connected() override {}
  void ConnectionLost() override {}
};

// A reply is "TAG arguments" ended by its one carriage return, the tag in
// upper case.
void CheckReply(const std::string& reply) {
  FUZZ_CHECK(!reply.empty() && reply.back() == kDebuggerLineTerminator);
  FUZZ_CHECK(reply.find(kDebuggerLineTerminator) == reply.size() - 1);
  const std::string::size_type blank = reply.find(' ');
  FUZZ_CHECK(blank != std::string::npos && blank > 0);
  for (std::string::size_type i = 0; i < blank; ++i) {
    FUZZ_CHECK(std::isupper(static_cast<unsigned char>(reply[i])) || std::isdigit(static_cast<unsigned char>(reply[i])));
  }
}

class FuzzConnection final : public DebuggerConnection {
 public:
  void Close() override {}
  void Connect() override {}
  bool IsConnected() override { return true; }
  int32_t Handle() override { return -1; }
  void Receive(const std::string& bytes) { ReceiveBytes(bytes.data(), bytes.size()); }

 protected:
  void WriteBytes(TULOstring bytes) override { CheckReply(BytesOf(bytes)); }
  uint64_t UnsentByteCount() override { return 0; }
  void DiscardUnsent() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  static FuzzConnection* connection = [] {
    auto* made = new FuzzConnection;
    static Interpreter interpreter;
    made->AddDelegate(&interpreter);
    gDebugger.link = new DebuggerConnectionHolder{made, 1, nullptr};
    return made;
  }();
  static StackFrame stopFrame{nullptr, nullptr};
  gDebugger.stopFrame = &stopFrame;
  gDebugger.codeBase = gScratch;
  gDebugger.codeLength = kScratchSize;
  gDebugger.breakpoints = gBreakpoints;
  FuzzInput input(data, size);
  // The first byte says how many of the next bytes seed the scratch block.
  const std::string scratch = input.Bytes(input.Byte());
  std::fill(std::copy(scratch.begin(), scratch.end(), gScratch), gScratch + kScratchSize, 0);
  while (!input.Empty()) connection->Receive(input.Bytes(1 + input.Below(64)));
  // A partial line waits for the next input's bytes: it is dropped with a line end.
  connection->Receive(std::string(1, kDebuggerLineTerminator));
  gDebugger.watched.Clear();
  return 0;
}
