/*
 * Plays the debugger's front end: a request line goes to the command dispatcher, and the test
 * compares the lines sent back over a recorded connection, whether the program would resume, and
 * what changed in memory or in gDebugger. A request is a tag, then fields that are mostly
 * hexadecimal numbers; one that cannot be answered sends nothing. Tests that depend on code,
 * frames or the step mode set those fields of gDebugger before the request, because the dispatcher
 * works on that shared state.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/DebuggerBreakpoints.h"
#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerStops.h"
#include "debugger/DebuggerWireFields.h"
#include "kernel/threads/Scheduler.h"
#include "support/AssertRecorder.h"
#include "tests/debugger/RecordedLinkTest.h"

namespace kq {
namespace {

using test::RecordingConnection;

// Four bytes make eight digits, the width in which requests carry an address and answers repeat
// it.
std::string Hex(const void* pointer) { return DebuggerHexField(reinterpret_cast<uintptr_t>(pointer), 4); }

// An address that is certainly not mapped: a page given back to the system.
uintptr_t UnmappedAddress() {
  // Mapped and given back once, on the first call; later calls return the same address.
  static uintptr_t address = [] {
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    munmap(page, 4096);
    return reinterpret_cast<uintptr_t>(page);
  }();
  return address;
}

class DebuggerCommandsTest : public test::RecordedLinkTest {
 protected:

  // What the request sent, and whether it resumed.
  std::vector<std::string> Request(const std::string& line, bool* resumed = nullptr) {
    // Cleared first, so the result holds the lines of this request alone. The tag ends at the
    // first blank: "DSS 0010 0002" gives the tag "DSS" and the arguments "0010 0002". Without a
    // blank the whole line is the tag and the arguments are empty.
    mConnection->sent.clear();
    const std::string::size_type blank = line.find(' ');
    const bool resumes = DebuggerCommandDispatch(line.substr(0, blank),
                                                 blank == std::string::npos ? "" : line.substr(blank + 1));
    if (resumed) *resumed = resumes;
    return mConnection->sent;
  }
};

using Lines = std::vector<std::string>;

// Targets for the read requests. They are globals, so their addresses stay valid while a request
// reads them.
uint32_t gWord = 0x2A;
uint64_t gLong = 0x0102030405060708ull;
const char gBytes[] = "abc";
const char* gCString = gBytes;
const uint8_t gPString[] = {3, 'x', 'y', 'z'};
const uint8_t* gPStringPointer = gPString;
// 0x1F600 does not fit in 16 bits, so DWS answers it as the surrogate pair D83D DE00. Each unit is
// sent low byte first, which gives 3DD800DE between the 6800 of 'h' and the final 0000.
const uint32_t gWide[] = {'h', 0x1F600, 0};
const uint32_t* gWidePointer = gWide;
const char* gNilPointer = nullptr;

TEST_F(DebuggerCommandsTest, ReadsAnswerWithTheRequestEchoed) {
  const std::string word = Hex(&gWord);
  const std::string bytes = Hex(gBytes);
  const std::string unmapped = DebuggerHexField(UnmappedAddress(), 4);
  struct Case {
    std::string request;
    Lines answer;
  };
  // DCS, DPS and DWS take the address of a pointer variable, while GAD and DSS take the address of
  // the bytes and a count. The C string comes back with its ending zero and the Pascal string with
  // its length byte. DB, DH and DW read one, two and four bytes at the same place, so the low byte
  // 2A shows in each. The count 01000001 is one byte more than 16 MiB.
  const Case cases[] = {
      {"DW " + word, {"VAL32 " + word + " 0000002A\r"}},
      {"dw " + word, {"VAL32 " + word + " 0000002A\r"}},
      {"DB " + word, {"VAL8 " + word + " 2A\r"}},
      {"DH " + word, {"VAL16 " + word + " 002A\r"}},
      {"DL " + Hex(&gLong), {"VAL64 " + Hex(&gLong) + " 0102030405060708\r"}},
      {"GAD " + bytes + " 00000003", {"VALAD " + bytes + " 00000003 0000FFFF:616263\r"}},
      {"DSS " + bytes + " 00000002", {"VALSS " + bytes + " 00000002 0000FFFF:6162\r"}},
      {"DCS " + Hex(&gCString), {"VALCS " + Hex(&gCString) + " 0000FFFF:61626300\r"}},
      {"DCS " + Hex(&gNilPointer), {"VALCS " + Hex(&gNilPointer) + " 00000600:\r"}},
      {"DPS " + Hex(&gPStringPointer), {"VALPS " + Hex(&gPStringPointer) + " 0000FFFF:0378797A\r"}},
      {"DWS " + Hex(&gWidePointer), {"VALWS " + Hex(&gWidePointer) + " 00000100:68003DD800DE0000\r"}},
      {"DCFS 00001234", {"VALCFS 00001234 00000600:\r"}},
      {"DO " + Hex(&gNilPointer), {"VALO " + Hex(&gNilPointer) + " 00000000\r"}},
      {"PID", {"PID \r"}},
      // Unanswerable: faults, nil identifiers, caps and tags without a handler.
      {"GAD 00000000 00000010", {}},
      {"GAD " + unmapped + " 00000004", {}},
      {"GAD " + bytes + " 01000001", {}},
      {"DSS 00000000 00000004", {}},
      {"DW " + unmapped, {}},
      {"DW", {}},
      {"DCS " + unmapped, {}},
      {"DS " + unmapped, {}},
      {"DO 00000000", {}},
      {"DV 00000000", {}},
      {"DOC 00000000", {}},
      {"DOC " + unmapped, {}},
      {"DDSG 00000000", {}},
      {"DABB 00000000", {}},
      {"DABB " + word, {}},
      {"PMG 00000000", {}},
      {"DMVI NoSuchExport 00000000", {}},
      {"DPVI " + unmapped + " Name 00000000", {}},
      // Getters and exports that fault on what the front end handed them.
      {"DPVI 00000000 intGetter 10000000", {}},
      {"DMVI StringToCString 00000008", {}},
      {"DMVI RuntimeUnlockObject 00000004", {}},
      {"SwitchToDebugger 1", {}},
      {"BR 00000001", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Starts as true, so the check below fails unless the dispatcher itself answered false.
    bool resumed = true;
    EXPECT_EQ(Request(c.request, &resumed), c.answer) << c.request;
    EXPECT_FALSE(resumed) << c.request;
  }
}

TEST_F(DebuggerCommandsTest, AnExportIsCalledByName) {
  // The answer repeats the name and the argument as they were sent, then adds the result as eight
  // digits, here 0.
  EXPECT_EQ(Request("DMVI runtimeexit 00000007"), (Lines{"VALMVI runtimeexit 00000007 00000000\r"}));
}

TEST_F(DebuggerCommandsTest, WritesChangeOnlyWritableMemory) {
  uint8_t block[16] = {};
  const std::string at = Hex(block);
  // The four writes are one, two, four and eight bytes wide. Byte 1 is never written and must stay
  // 0, which would show a write of one byte that came out too wide.
  Request("SB " + at + " 11");
  Request("SH " + Hex(block + 2) + " 2233");
  Request("SW " + Hex(block + 4) + " 44556677");
  Request("SLW " + Hex(block + 8) + " 8899AABBCCDDEEFF");
  // Numbers land low byte first: 2233 written at offset 2 becomes 33 22.
  const uint8_t expected[16] = {0x11, 0, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44,
                                0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88};
  EXPECT_EQ(std::memcmp(block, expected, sizeof block), 0);
  Request("SSS " + Hex(block) + " 00000600:414243");
  // SSS writes the three bytes of its text and no ending zero, so the fourth byte is still the 22
  // left by the SH request.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), std::string("ABC\x22", 4));
  // Read-only and unmapped targets are left alone, and the program lives on.
  Request("SW " + Hex(gBytes) + " 41414141");
  Request("SSS " + Hex(gBytes) + " 00000600:5A");
  Request("SW " + DebuggerHexField(UnmappedAddress(), 4) + " 41414141");
  Request("SSS 00000000 00000600:5A");
  EXPECT_STREQ(gBytes, "abc");
}

TEST_F(DebuggerCommandsTest, StringVariablesAreReadAndReplaced) {
  TULOstring variable = StringFromLiteral("hello");
  const std::string at = Hex(&variable);
  EXPECT_EQ(Request("DS " + at), (Lines{"VALS " + at + " 00000600:68656C6C6F\r"}));
  // The count limits the bytes that are answered and is repeated in the answer.
  EXPECT_EQ(Request("DS " + at + " 00000002"), (Lines{"VALS " + at + " 00000002 00000600:6865\r"}));
  // The text field carries its encoding before the colon. The request changes the variable itself,
  // so the release at the end applies to the new string "hi" and not to "hello".
  Request("SS " + at + " 08000100:6869");
  EXPECT_EQ(StringEncoding(variable), kEncodingUTF8);
  EXPECT_EQ(std::string(StringCString(&variable)), "hi");
  StringRelease(variable);
}

TEST_F(DebuggerCommandsTest, StringLongerThanTheLargestReadIsAnsweredCutAndMarked) {
#if defined(__SANITIZE_ADDRESS__)
  // The 16 MiB text and its 32 MiB answer stay in the sanitizer's quarantine,
  // and the emulated address space then failed the later cases of the program.
  GTEST_SKIP() << "the sanitizers' 32-bit allocator cannot hold the long string beside the later cases";
#endif
  // The cut falls inside a UTF-8 character, which is left out whole.
  std::string text(kDebuggerLargestAccess - 1, 'a');
  // The two bytes C3 A9 would be the last byte inside the limit and the first one beyond it, so
  // the answer stops before them.
  text += "\xC3\xA9 and more";
  TULOstring variable = StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
  const std::string at = Hex(&variable);
  const Lines whole = Request("DS " + at);
  ASSERT_EQ(whole.size(), 1u);
  const std::string prefix = "VALS " + at + " 08000100:";
  EXPECT_EQ(whole[0].compare(0, prefix.size(), prefix), 0);
  // Two digits for each 'a' that fits, six for the three-byte ellipsis E2 80 A6 that marks the
  // cut, and one carriage return.
  EXPECT_EQ(whole[0].size(), prefix.size() + 2 * (kDebuggerLargestAccess - 1) + 6 + 1);
  EXPECT_EQ(whole[0].substr(whole[0].size() - 11), "6161E280A6\r");
  // A cut that the request asked for with a count gets no ellipsis.
  EXPECT_EQ(Request("DS " + at + " 00000002"), (Lines{"VALS " + at + " 00000002 08000100:6161\r"}));
  StringRelease(variable);
}

TEST_F(DebuggerCommandsTest, ControlRequestsSetTheStepStateAndResume) {
  struct Case {
    const char* request;
    bool resumes;
    int32_t stepMode;
  };
  // BREAK resumes like STEP and uses the same mode, so the program runs on to its next stop. BPS
  // and TRAP change settings while the program stays stopped.
  const Case cases[] = {
      {"RUN", true, kStepNone},       {"run", true, kStepNone},          {"BREAK", true, kStepNext},
      {"STEP", true, kStepNext},      {"STEPOVER", true, kStepOver},     {"STEPOUT", true, kStepOut},
      {"BPS 00000000", false, kStepNone}, {"TRAP 00000001", false, kStepNone},
  };
  for (const Case& c : cases) {
    // Reset for each case, or the mode of the previous one would still be there for requests that
    // leave it alone.
    gDebugger.stepMode = kStepNone;
    bool resumed = false;
    EXPECT_TRUE(Request(c.request, &resumed).empty()) << c.request;
    EXPECT_EQ(resumed, c.resumes) << c.request;
    EXPECT_EQ(gDebugger.stepMode, c.stepMode) << c.request;
  }
}

// The front end's own senders send the steps without a thread: they apply to
// the thread that stopped.
TEST_F(DebuggerCommandsTest, AStepWithoutAThreadStepsTheStoppedThread) {
  Request("STEP 00000000");
  // The request runs on the test's own thread, so that is the thread a zero or missing argument
  // must select.
  EXPECT_EQ(gDebugger.stepThreadSerial, ThreadCurrentRecord()->mSerial);
  Request("STEP");
  EXPECT_EQ(gDebugger.stepThreadSerial, ThreadCurrentRecord()->mSerial);
}

TEST_F(DebuggerCommandsTest, StepOverMeasuresFromTheRoutineThatStopped) {
  // The hook's frame links to the routine's frame through its first field. The stop is recorded at
  // the hook, so a step over has to go one link up; measured from the hook, it would use a frame
  // that is not the routine's.
  StackFrame routine{nullptr, nullptr};
  StackFrame hook{&routine, nullptr};
  gDebugger.stopFrame = &hook;
  Request("STEPOVER " + Hex(ThreadMainRecord()));
  EXPECT_EQ(gDebugger.stepFrame, static_cast<int32_t>(reinterpret_cast<uintptr_t>(&routine)));
}

TEST_F(DebuggerCommandsTest, AStepOfAnIdentifierThatIsNoThreadReadsNothing) {
  // Neither number is the address of a thread record. Followed as pointers they would read memory
  // close to address 0; instead no frame is looked up and stepFrame stays 0.
  for (const char* request : {"STEPOVER 0000000D", "STEPOUT 00000010"}) {
    Request(request);
    EXPECT_EQ(gDebugger.stepFrame, 0) << request;
  }
}

TEST_F(DebuggerCommandsTest, BreakpointsCoverAlignedGroupsInsideTheCode) {
  uint8_t code[64] = {};
  gDebugger.codeBase = code;
  gDebugger.codeLength = sizeof code;
  // 64 bytes of code are 16 groups of four, with one bit for each group, so the marks fill two
  // bytes. The third byte must stay 0.
  gDebugger.breakpoints = static_cast<uint8_t*>(calloc(3, 1));
  // Offset 9 belongs to group 2, so offsets 8 to 11 all count as marked. Clearing through offset
  // 0B below removes the same mark.
  Request("BPS 00000009");
  for (int offset = 0; offset < 64; ++offset) {
    EXPECT_EQ(DebuggerBreakpointAt(gDebugger.breakpoints, code, sizeof code, code + offset), offset / 4 == 2)
        << offset;
  }
  // One byte before the code and one past its end have no group and must answer false.
  EXPECT_FALSE(DebuggerBreakpointAt(gDebugger.breakpoints, code, sizeof code, code - 1));
  EXPECT_FALSE(DebuggerBreakpointAt(gDebugger.breakpoints, code, sizeof code, code + 64));
  Request("BPC 0000000B");
  EXPECT_FALSE(DebuggerBreakpointAt(gDebugger.breakpoints, code, sizeof code, code + 8));
  // 00000040 is 64, the first offset past the code; FFFFFFFF is -1 as a signed number. Each
  // request has to give exactly one report and leave the marks alone, so the reports are cleared
  // in each round.
  for (const char* outside : {"BPS 00000040", "BPS FFFFFFFF", "BPC 00000040"}) {
    test::Asserts().reports.clear();
    Request(outside);
    ASSERT_EQ(test::Asserts().reports.size(), 1u) << outside;
    EXPECT_EQ(test::Asserts().reports[0].condition, "breakaddr >= 0 and breakaddr < sCodeSectionLength");
  }
  for (int group = 0; group < 3; ++group) EXPECT_EQ(gDebugger.breakpoints[group], 0) << group;
}

// A number with a character that is no hexadecimal digit refuses the whole
// request: no breakpoint at offset 0, no write of 0, no step.
TEST_F(DebuggerCommandsTest, NumbersThatAreNotHexadecimalRefuseTheRequest) {
  uint8_t code[64] = {};
  gDebugger.codeBase = code;
  gDebugger.codeLength = sizeof code;
  gDebugger.breakpoints = static_cast<uint8_t*>(calloc(3, 1));
  uint8_t block[4] = {1, 2, 3, 4};
  // Most of these go wrong in the last digit, where a reader that stopped at the bad character
  // would already have a number to act on. Cutting an address to seven digits and adding a letter
  // spoils the address field instead of the value.
  for (const std::string& request : {std::string("BPS ZZZZZZZZ"), std::string("BPS 0000000g"), "SW " + Hex(block) + " 4455667G",
                                     "SB " + Hex(block) + " 1Z", "SW " + Hex(block).substr(0, 7) + "X 00000000",
                                     std::string("STEP 0000000Z"), "DW " + Hex(&gWord).substr(0, 7) + "Q",
                                     std::string("DPVI 00000000 RuntimeExit 0000000Z"), std::string("DMVI runtimeexit 0000000Z")}) {
    bool resumed = true;
    EXPECT_TRUE(Request(request, &resumed).empty()) << request;
    EXPECT_FALSE(resumed) << request;
  }
  EXPECT_EQ(gDebugger.breakpoints[0], 0);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[3], 4);
  // A missing number still reads as 0.
  Request("BPS");
  // Offset 0 is group 0, whose mark is the lowest bit of the first byte.
  EXPECT_EQ(gDebugger.breakpoints[0], 1);
}

TEST_F(DebuggerCommandsTest, TrapTakesTheLastTwoDigits) {
  // 00000101 ends in 01 and turns the flag on; 00000100 below ends in 00 and turns it off, though
  // its value is not zero.
  Request("TRAP 00000101");
  EXPECT_EQ(gDebugger.breakOnExceptions, 1);
  // The argument is not stored as the flag: 1 takes it from 1 to 0, and 2 and 0 each take it from
  // 0 to 1.
  BreakOnExceptions(1);
  EXPECT_EQ(gDebugger.breakOnExceptions, 0);
  BreakOnExceptions(2);
  EXPECT_EQ(gDebugger.breakOnExceptions, 1);
  Request("TRAP 00000100");
  EXPECT_EQ(gDebugger.breakOnExceptions, 0);
  BreakOnExceptions(0);
  EXPECT_EQ(gDebugger.breakOnExceptions, 1);
}

TEST_F(DebuggerCommandsTest, AWatchedObjectIsReportedOnceWhenDestroyed) {
  // Made-up addresses that serve as identities; no object lies behind them, so the watch list must
  // compare them and not read through them.
  auto* watched = reinterpret_cast<RuntimeObjectHeader*>(0x00ABCDE0);
  auto* other = reinterpret_cast<RuntimeObjectHeader*>(0x00ABCDF0);
  Request("OWLS 00ABCDE0");
  Request("AWLS 00ABCDE0");
  Request("OWLS 00000000");
  // Both tags add to the same list. The repeated address is held once and the zero is ignored.
  EXPECT_EQ(gDebugger.watched.Count(), 1u);
  DebuggerObjectDestroyedHook(other);
  DebuggerObjectDestroyedHook(watched);
  DebuggerObjectDestroyedHook(watched);
  // The first report takes the object off the list, so its second destruction sends nothing. The
  // address is written here without leading zeros, unlike the eight digits of other answers.
  EXPECT_EQ(mConnection->sent, (Lines{"ODN ABCDE0\r"}));
  Request("OWLS 00ABCDF0");
  Request("OWLR 00ABCDF0");
  EXPECT_EQ(gDebugger.watched.Count(), 0u);
}

TEST_F(DebuggerCommandsTest, ThreadsAndStacksAreListed) {
  const Lines threads = Request("LTI");
  // One TIE line for each thread, the main thread first, then a closing LTI line that names the
  // current thread.
  ASSERT_EQ(threads.size(), static_cast<size_t>(ThreadCount()) + 1);
  EXPECT_EQ(threads.back(), "LTI " + Hex(ThreadCurrentRecord()) + "\r");
  EXPECT_EQ(threads.front().rfind("TIE " + Hex(ThreadMainRecord()) + " ", 0), 0u);
  // A thread argument that is no thread record is never walked.
  EXPECT_TRUE(Request("SC " + Hex(&gWord)).empty());
  // Without an argument the listing is for the current thread, and a bare SC line closes it.
  EXPECT_EQ(Request("SC").back(), "SC \r");
}

TEST_F(DebuggerCommandsTest, TheDataBlockIsTheTableOfContents) {
  gDebugger.dataBase = &gWord;
  // The answer is the address of the data block itself and not the value stored there.
  EXPECT_EQ(Request("TOC"), (Lines{"TOC " + Hex(&gWord) + "\r"}));
}

}  // namespace
}  // namespace kq
