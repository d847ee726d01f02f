/*
 * Calls the system module's functions directly, with nil for the System object, and checks their
 * results, assertion reports and raised exceptions. The subjects are environment variables, the
 * command line, logging, pen and key chain members, window drawing and metrics, and network
 * interfaces and lookups. Further tests walk the class definitions to see that members are bound
 * to the expected functions. Some state belongs to the process, such as the environment, the
 * arguments and the pen pressure, so tests that change it put it back.
 */
#include <gtest/gtest.h>
#include <syslog.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/application/StartupArguments.h"
#include "lang/ArrayTestSupport.h"
#include "lang/SystemModule.h"
#include "net/SystemModuleNetwork.h"
#include "ui/SystemModuleWindowMetrics.h"
#include "unsupported/KeyChain.h"
#include "unsupported/QuickTimeInstallStatus.h"
#include "kernel/strings/TextEncoding.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using SystemModule = ArrayFixture;

constexpr char kVariable[] = "KQRT_SYSTEM_MODULE_TEST";

// Shows nil as "<nil>", so an unset variable cannot pass for one with empty text.
std::string EnvironmentValue(TULOstring name) {
  OwnedString value(SystemGetEnvVariable(nullptr, name));
  return value.s ? BytesOf(value.s) : "<nil>";
}

TEST_F(SystemModule, EnvironmentVariableSetThenRead) {
  OwnedString name(MakeString(kVariable));
  unsetenv(kVariable);
  EXPECT_EQ(EnvironmentValue(name.s), "<nil>");

  OwnedString value(MakeString("caf\xC3\xA9 = 1", kEncodingUTF8));
  SystemSetEnvVariable(nullptr, name.s, value.s);
  EXPECT_STREQ(std::getenv(kVariable), "caf\xC3\xA9 = 1");
  OwnedString read(SystemGetEnvVariable(nullptr, name.s));
  EXPECT_EQ(BytesOf(read.s), "caf\xC3\xA9 = 1");
  // The bytes come back unchanged, but the string is marked ASCII even though it was set from
  // UTF-8 text.
  EXPECT_EQ(StringEncoding(read.s), kEncodingASCII);

  SystemSetEnvVariable(nullptr, name.s, nullptr);
  // Setting nil leaves the variable present with an empty value; it does not remove it, so
  // unsetenv has to clean up.
  EXPECT_STREQ(std::getenv(kVariable), "");
  unsetenv(kVariable);
}

TEST_F(SystemModule, NilEnvironmentNameReadsNilAndSetsNothing) {
  OwnedString value(MakeString("x"));
  EXPECT_EQ(SystemGetEnvVariable(nullptr, nullptr), nullptr);
  SystemSetEnvVariable(nullptr, nullptr, value.s);
  EXPECT_TRUE(Asserts().reports.empty());
}

// The joined line is kept after the first request, so this test relies on nothing in the process
// having asked for it earlier.
TEST_F(SystemModule, CommandLineJoinsTheArgumentsOnceForTheProcess) {
  static char program[] = "/opt/app/run";
  static char first[] = "one";
  // An empty argument is skipped together with its separator: the expected line has a single space
  // between "one" and "two words".
  static char emptied[] = "";
  static char second[] = "two words";
  static char* arguments[] = {program, first, emptied, second, nullptr};
  RuntimeSetArguments(4, arguments);
  OwnedString line(SystemGetCommandLine(nullptr));
  EXPECT_EQ(BytesOf(line.s), "/opt/app/run one two words");
  EXPECT_EQ(StringEncoding(line.s), SystemTextEncoding());

  // With fewer arguments the very same string must come back, which shows that the line is not
  // built again.
  RuntimeSetArguments(1, arguments);
  OwnedString again(SystemGetCommandLine(nullptr));
  EXPECT_EQ(again.s, line.s);
  RuntimeSetArguments(0, nullptr);
}

// Levels 1000 to 1007 follow syslog's own numbering with 1000 added, so 1003 is LOG_ERR, which is
// 3. Values outside that range, negative ones included, fall back to LOG_INFO.
TEST_F(SystemModule, LogLevelsMapToSyslogPriorities) {
  const std::pair<int32_t, int> cases[] = {
      {1000, LOG_EMERG}, {1001, LOG_ALERT}, {1003, LOG_ERR},   {1004, LOG_WARNING}, {1006, LOG_INFO},
      {1007, LOG_DEBUG}, {1008, LOG_INFO},  {999, LOG_INFO},   {1009, LOG_INFO},    {-1, LOG_INFO},
  };
  for (const auto& [level, priority] : cases) EXPECT_EQ(SystemLogPriority(level), priority) << level;
}

TEST_F(SystemModule, LoggingAcceptsEveryLevelAndNilMessages) {
  // The percent signs matter: used as a format, this text would make the logger look for arguments
  // that were not passed.
  OwnedString message(MakeString("kqrt test message, 100% harmless %s %n"));
  for (int32_t level : {1006, 1007, 1008, 42}) SystemLogger(nullptr, level, message.s);
  SystemLogger(nullptr, 1006, nullptr);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(SystemModule, DebugLogWritesALineToStandardError) {
  OwnedString message(MakeString("debug %s text"));
  testing::internal::CaptureStderr();
  SystemDebugLogger(nullptr, message.s);
  // Nil writes nothing, not even a line break, so the captured output is the first message alone,
  // with its "%s" untouched.
  SystemDebugLogger(nullptr, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug %s text\n");
}

TEST_F(SystemModule, MembersWithoutAnAnswerGiveZero) {
  // Starts at a value other than zero, so the check below proves that the call wrote to it.
  int32_t result = 77;
  EXPECT_EQ(systemGestalt(nullptr, 0x73797376, &result), 0);
  EXPECT_EQ(result, 0);
  systemSetKeyScript(nullptr, 0, 5);
  EXPECT_EQ(systemGetKeyScript(nullptr, 0), 0);
  RuntimeObjectHeader* status = systemGetQTInstallStatus(nullptr, 0);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(BytesOf(RuntimeClassOf(status)->name), "_QuicktimeInstallStatus");
  EXPECT_FALSE(QTInstalledGetter(status, 0));
  RuntimeUnlockObject(status);
}

TEST_F(SystemModule, PenReportsTheRecordedPressureAndNoButtons) {
  // 0.75 has an exact binary form, so comparing with EXPECT_EQ is sound. The recorded value
  // outlives the test, hence the reset at the end.
  SystemRecordPenPressure(0.75);
  EXPECT_EQ(SystemGetPenPressure(nullptr, 0), 0.75);
  EXPECT_EQ(SystemGetPenType(nullptr, 0), 0);
  for (int32_t index : {-1, 0, 31, 32, INT32_MAX}) EXPECT_FALSE(SystemGetPenButton(nullptr, index)) << index;
  SystemRecordPenPressure(0);
}

TEST_F(SystemModule, KeyChainsAreAbsent) {
  EXPECT_EQ(systemGetDefaultKeyChain(nullptr, 0), nullptr);
  RuntimeObjectHeader* keyChain = ObjectDefinitionNewInstance(KeyChainClassDefinition());
  // Setting a default is accepted but has no effect: the getter still gives nil and the count
  // stays 0. The instance remains the test's to unlock.
  systemSetDefaultKeyChain(nullptr, 0, keyChain);
  EXPECT_EQ(systemGetDefaultKeyChain(nullptr, 0), nullptr);
  EXPECT_EQ(systemGetKeyChainCount(nullptr, 0), 0);
  RuntimeUnlockObject(keyChain);
}

// There is no theme to draw with: every size gives nil, and the backdrop
// keeps its references.
TEST_F(SystemModule, DrawWindowWithoutAThemeGivesNil) {
  // A key chain merely serves as some object to pass; what counts is that its reference count is
  // still 1 after four calls.
  RuntimeObjectHeader* backdrop = ObjectDefinitionNewInstance(KeyChainClassDefinition());
  OwnedString title(MakeString("Title"));
  const struct {
    int32_t width, height;
  } sizes[] = {{0, 10}, {10, -1}, {INT32_MIN, 0}, {200, 100}};
  for (const auto& size : sizes) {
    EXPECT_EQ(SystemDrawWindow(nullptr, title.s, size.width, size.height, 3, true, true, true, true, backdrop, false,
                               0xFFFFFF),
              nullptr);
  }
  EXPECT_EQ(backdrop->refCount, 1);
  RuntimeUnlockObject(backdrop);
}

TEST_F(SystemModule, WindowMetricsWithoutAThemeAreZero) {
  for (int32_t frameType : {0, 3, 7}) {
    // If a call returns 0 but writes nothing, the sum below is 27 instead of 0. A nonzero return
    // skips the check for that frame type.
    int32_t caption = 9, width = 9, height = 9;
    if (SystemGetWindowMetrics(nullptr, frameType, &caption, &width, &height) != 0) continue;
    EXPECT_EQ(caption + width + height, 0) << frameType;
  }
}

// Index -1 is accepted; the count itself is one too many.
TEST_F(SystemModule, NetworkInterfaceIndexRange) {
  const int32_t count = SystemGetNetworkInterfaceCount(nullptr, 0);
  ASSERT_GE(count, 0);
  for (int32_t index = -1; index < count; ++index) {
    RuntimeObjectHeader* networkInterface = GetNetworkInterfaceObject(nullptr, index);
    ASSERT_NE(networkInterface, nullptr) << index;
    EXPECT_EQ(reinterpret_cast<NetworkInterfaceObject*>(networkInterface)->index, index);
    RuntimeUnlockObject(networkInterface);
  }
  EXPECT_TRUE(TakeRaised().empty());
  // Each bad index must raise exactly one exception. TakeRaised empties the record as it reads it,
  // otherwise the second pass would see two.
  for (int32_t index : {count, -2, INT32_MAX}) {
    EXPECT_EQ(GetNetworkInterfaceObject(nullptr, index), nullptr) << index;
    EXPECT_EQ(TakeRaised(), Raised{"OutOfBoundsException"}) << index;
  }
}

// Takes ownership of the getter's string, so callers get plain bytes and have nothing to release.
std::string InterfaceText(TULOstring (*getter)(RuntimeObjectHeader*, int32_t), RuntimeObjectHeader* object) {
  OwnedString text(getter(object, 0));
  EXPECT_EQ(StringEncoding(text.s), kEncodingASCII);
  return BytesOf(text.s);
}

bool IsDottedQuad(const std::string& text) {
  unsigned a, b, c, d;
  char tail;
  return std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a < 256 && b < 256 &&
         c < 256 && d < 256;
}

// On a host that has no such interfaces the loop does not run and the test passes.
TEST_F(SystemModule, InterfacesAreIPv4AndNeverLoopback) {
  const int32_t count = SystemGetNetworkInterfaceCount(nullptr, 0);
  for (int32_t index = 0; index < count; ++index) {
    RuntimeObjectHeader* networkInterface = GetNetworkInterfaceObject(nullptr, index);
    const std::string address = InterfaceText(&SystemGetIPAddress, networkInterface);
    EXPECT_TRUE(IsDottedQuad(address)) << address;
    // rfind with position 0 can only match at the start, so this asks whether the address begins
    // with "127.".
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
    EXPECT_TRUE(IsDottedQuad(InterfaceText(&SystemGetSubnetMask, networkInterface)));
    const std::string hardware = InterfaceText(&SystemGetMACAddress, networkInterface);
    // Six pairs of hex digits and five separators make 17 characters; an empty text is accepted
    // too.
    EXPECT_TRUE(hardware.empty() || hardware.size() == 17) << hardware;
    RuntimeUnlockObject(networkInterface);
  }
}

// Each getter gives nil and adds one report, all three with the same condition text.
TEST_F(SystemModule, InterfaceGettersReportNilObjects) {
  EXPECT_EQ(SystemGetMACAddress(nullptr, 0), nullptr);
  EXPECT_EQ(SystemGetIPAddress(nullptr, 0), nullptr);
  EXPECT_EQ(SystemGetSubnetMask(nullptr, 0), nullptr);
  ASSERT_EQ(Asserts().reports.size(), 3u);
  for (const AssertReport& report : Asserts().reports) EXPECT_EQ(report.condition, "networkInterfaceObject");
}

TEST_F(SystemModule, LookupsAnswerFromTheHostsFile) {
  OwnedString localhost(MakeString("localhost"));
  OwnedString address(NetworkLookupIPAddress(nullptr, localhost.s));
  EXPECT_EQ(BytesOf(address.s), "127.0.0.1");

  OwnedString loopback(MakeString("127.0.0.1"));
  OwnedString name(NetworkLookupDNSAddress(nullptr, loopback.s));
  EXPECT_EQ(BytesOf(name.s), "localhost");
  EXPECT_EQ(NetworkLookupIPAddress(nullptr, nullptr), nullptr);
  EXPECT_EQ(NetworkLookupDNSAddress(nullptr, nullptr), nullptr);
  EXPECT_FALSE(NetworkSafeToConnect(nullptr));
}

// Writes variables first, then methods, each in the order of its linked list, as "Name:getter " or
// "Name():export ", with "-" where no function is bound. The space after each entry lets a search
// tell a whole function name from the beginning of a longer one.
std::string MemberList(const ObjectDefinition* definition) {
  std::string list;
  for (const InstanceVariable* item = definition->ivars; item; item = item->next) {
    list += BytesOf(item->name) + ":" + (item->getterName ? item->getterName : "-") + " ";
  }
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    const char* exportName = method->entry.function.exportName;
    list += BytesOf(method->name) + "():" + (exportName ? exportName : "-") + " ";
  }
  return list;
}

// Entries are searched for one by one, so their order and extra members do not matter here.
// SerialPort is listed twice because it has two overloads with different functions. The network
// interface list, in contrast, is compared whole, so an added or moved member fails.
TEST_F(SystemModule, SystemClassNamesEveryMember) {
  const std::string members = MemberList(SystemClassDefinition());
  for (const char* expected :
       {"MouseX:getMouseX ", "MouseDown:getMouseDown ", "KeyScript:systemGetKeyScript ",
        "Quicktime:systemGetQTInstallStatus ", "Cursors:GetCursorsClass ",
        "NetworkInterfaceCount:SystemGetNetworkInterfaceCount ", "Network:SystemGetNetwork ",
        "Gestalt():systemGestalt ", "CommandLine():SystemGetCommandLine ", "Pixel():systemPixel ",
        "GetNetworkInterface():GetNetworkInterfaceObject ", "EnvironmentVariable():SystemGetEnvVariable ",
        "Log():SystemLogger ", "DebugLog():SystemDebugLogger ", "IsFunctionAvailable():IsFunctionAvailable ",
        "SerialPortCount:getSerialPortCount ", "SerialPort():getSerialPort ",
        "SerialPort():getSerialPortByPath ", "KeyChain:systemGetDefaultKeyChain ", "KeyChainCount:systemGetKeyChainCount ",
        "PenPressure:SystemGetPenPressure ", "PenType:SystemGetPenType ", "PenButtonPushed():SystemGetPenButton ",
        "_GetLocalizedString():SystemGetLocalizedString ", "_GetWindowMetrics():SystemGetWindowMetrics ",
        "_DrawWindow():SystemDrawWindow "}) {
    EXPECT_NE(members.find(expected), std::string::npos) << expected << " in " << members;
  }
  EXPECT_EQ(MemberList(NetworkInterfaceClassDefinition()),
            "MACAddress:SystemGetMACAddress IPAddress:SystemGetIPAddress SubnetMask:SystemGetSubnetMask ");
  EXPECT_EQ(NetworkInterfaceClassDefinition()->objectSize, 28u);
}

TEST_F(SystemModule, EnvironmentVariableIsReadAndWritten) {
  for (const ObjectMethod* method = SystemClassDefinition()->methods; method; method = method->next) {
    if (BytesOf(method->name) != "EnvironmentVariable") continue;
    // Reading and writing share one method entry: the reader is its first function, the writer its
    // second. The return after the first match means the failure below is reached only if no
    // method has this name.
    EXPECT_STREQ(method->entry.secondFunction.exportName, "SystemSetEnvVariable");
    return;
  }
  ADD_FAILURE() << "no EnvironmentVariable method";
}

// The System object lives for the whole process, so no leak check applies.
TEST(SystemModuleObject, IsMadeOnceAndKept) {
  RuntimeObjectHeader* system = SystemModuleObject();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(SystemModuleObject(), system);
  EXPECT_EQ(BytesOf(RuntimeClassOf(system)->name), "_SystemClass");
}

}  // namespace
}  // namespace kq::test
