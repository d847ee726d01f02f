// The System module's members, wherever their code lives: compiled
// applications reach them by the class's table, so its rows keep their names,
// order, kinds, types and code once every floor has installed its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/loader/RelocEntry.h"
#include "kernel/strings/TypeText.h"
#include "lang/StandardStreams.h"
#include "lang/SystemModule.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::OwnedString;

// A null type is a method that returns nothing. The "-" keeps its place in the row, so DebugLog
// reads "As -".
std::string TypeOf(const void* type) {
  if (!type) return "-";
  OwnedString name(TypeName(type));
  return BytesOf(name.s);
}

// The export's name, or a mark when the code is not the export of that name.
std::string Code(void* code, const char* exportName) {
  // Without an export name there is nothing to look up. Code without a name is marked, and a slot
  // with neither prints "-", which is why a property that cannot be set ends in "set -".
  if (!exportName) return code ? "unnamed" : "-";
  const RelocEntry* entry = RelocEntryFindFirst(exportName);
  // The mark takes the name's place in the row, so a mismatch shows in the failure output beside
  // the member it belongs to. If PenType's getter held another function's address, its row would
  // read "get wrong code for SystemGetPenType".
  return entry && entry->code == code ? exportName : std::string("wrong code for ") + exportName;
}

// Turns a definition into one line of text per member, properties first and then methods, in the
// order of the two linked lists. Comparing these lines with a written list checks names, types,
// code, order and number of members at once.
std::vector<std::string> Rows(const ObjectDefinition* definition) {
  std::vector<std::string> rows;
  for (const InstanceVariable* item = definition->ivars; item; item = item->next) {
    rows.push_back(BytesOf(item->name) + " As " + TypeOf(item->type) + " get " + Code(item->getter, item->getterName) +
                   " set " + Code(item->setter, item->setterName));
  }
  // Both function slots are printed, because one method name can stand for a getter and a setter:
  // EnvironmentVariable fills both, while the other System methods end in "-".
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    rows.push_back(BytesOf(method->name) + "(" + BytesOf(method->declaration) + ") As " +
                   TypeOf(method->entry.returnType) + " " +
                   Code(method->entry.function.toc, method->entry.function.exportName) + " " +
                   Code(method->entry.secondFunction.toc, method->entry.secondFunction.exportName));
  }
  return rows;
}

// The test installs nothing itself, so the floors must have added their members before
// SystemClassDefinition builds the class. The key chain rows, for instance, name functions that
// InstallInertMembersIntoSystemModule supplies.
TEST(SystemModuleMembers, KeepTheirRowsOnceEveryFloorInstalledItsOwn) {
  // Neighbouring literals without a comma between them join into one string, so the four lines of
  // _DrawWindow are a single row. A comma added there would split it and shift the rows after it.
  const std::vector<std::string> expected = {
      "SerialPortCount As Integer get getSerialPortCount set -",
      "MouseX As Integer get getMouseX set -",
      "MouseY As Integer get getMouseY set -",
      "MouseDown As Boolean get getMouseDown set -",
      "KeyScript As Integer get systemGetKeyScript set systemSetKeyScript",
      "Quicktime As _QuicktimeInstallStatus get systemGetQTInstallStatus set -",
      "KeyChain As KeyChain get systemGetDefaultKeyChain set systemSetDefaultKeyChain",
      "KeyChainCount As Integer get systemGetKeyChainCount set -",
      "Cursors As _Cursors get GetCursorsClass set -",
      "NetworkInterfaceCount As Integer get SystemGetNetworkInterfaceCount set -",
      "PenPressure As Double get SystemGetPenPressure set -",
      "PenType As Integer get SystemGetPenType set -",
      "Network As Network get SystemGetNetwork set -",
      "SerialPort(Index As Integer) As SerialPort getSerialPort -",
      "SerialPort(path As String) As SerialPort getSerialPortByPath -",
      "Gestalt(code As OSType, ByRef result As Integer) As Boolean systemGestalt -",
      "CommandLine() As String SystemGetCommandLine -",
      "Pixel(x As Integer, y As Integer) As Color systemPixel -",
      "GetNetworkInterface(Index As Integer) As NetworkInterface GetNetworkInterfaceObject -",
      "PenButtonPushed(Index As Integer) As Boolean SystemGetPenButton -",
      "EnvironmentVariable(Name As String) As String SystemGetEnvVariable SystemSetEnvVariable",
      "Log(level As Integer, msg As String) As - SystemLogger -",
      "DebugLog(msg As String) As - SystemDebugLogger -",
      "IsFunctionAvailable(functionName As String, libraryName As String) As Boolean IsFunctionAvailable -",
      "_DrawWindow(title As String, width As Integer, height As Integer, frameType As Integer, "
      "minBox As Boolean, maxBox As Boolean, closeBox As Boolean, growBox As Boolean, "
      "backDrop As Picture, stretchBackDrop As Boolean, "
      "pictureFillColor As Color) As Picture SystemDrawWindow -",
      "_GetWindowMetrics(frameType As Integer, ByRef captionHeight As Integer, "
      "ByRef borderWidth As Integer, "
      "ByRef borderHeight As Integer) As Boolean SystemGetWindowMetrics -",
      "_GetLocalizedString(name As String, defaultValue As String) As String SystemGetLocalizedString -",
  };
  EXPECT_EQ(Rows(SystemClassDefinition()), expected);
}

// Methods follow properties in the rows, so the last row is the class's last method. The
// conversion has to be that one; a method added after it would need this test changed.
TEST(StandardInput, ConvertsToATCPSocket) {
  const std::vector<std::string> rows = Rows(StandardInputStreamClassDefinition());
  EXPECT_EQ(rows.back(), "Operator_Convert() As TCPSocket RuntimeStdInputAsSocket -");
}

}  // namespace
}  // namespace kq
