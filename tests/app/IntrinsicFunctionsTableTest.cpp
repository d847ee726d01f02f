/*
 * Checks the table of the language's global functions: its order, export names, default values,
 * types and the code behind chosen names. TableRows reaches the rows by index and ByName by text,
 * so both ways into the table are exercised. The expected order is written out in full here; the
 * table may leave names out of it but may not reorder them. Functions and definitions are compared
 * by address, which tells apart overloads that share a name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/IntrinsicFunctionsTable.h"
#include "controls/MsgBox.h"
#include "files/Exports.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/loader/IntrinsicFunctions.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/TypeText.h"
#include "lang/Exports.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/Exports.h"

namespace kq {
namespace {

// The language's order of its global functions; overloads repeat their name.
const char* const kLanguageOrder[] = {
    "OpenURLMovie", "Speak", "Window", "WatchCursor", "IBeamCursor", "ArrowCursor", "App", "Screen",
    "_GetImplicitWindow", "OpenPrinter", "OpenPrinterDialog", "ScreenCount", "GetNamedObjectDescriptor",
    "GetUniqueIDObjectDescriptor", "GetIndexedObjectDescriptor", "GetPropertyObjectDescriptor",
    "GetOrdinalObjectDescriptor", "GetStringComparisonObjectDescriptor", "GetTestObjectDescriptor",
    "GetRangeObjectDescriptor", "SelectColor", "ExportPicture", "Font", "FontCount", "NewPicture", "NewAppleEvent",
    "GetAppleEventTarget", "NewAppleEventTarget", "_RemoteDebuggerStartup", "MsgBox", "MsgBox", "Quit", "Rnd",
    "Ticks", "Microseconds", "Beep", "AppleMenuFolder", "ControlPanelsFolder", "ExtensionsFolder", "DesktopFolder",
    "PreferencesFolder", "StartupItemsFolder", "ShutdownItemsFolder", "ApplicationSupportFolder", "FontsFolder",
    "TrashFolder", "SystemFolder", "TemporaryFolder", "DocumentsFolder", "ShowURL", "UserCancelled", "FrameColor",
    "FillColor", "TextColor", "LightTingeColor", "DarkTingeColor", "LightBevelColor", "DarkBevelColor",
    "DisabledTextColor", "WindowCount", "VolumeCount", "IsContextualClick", "HighlightColor", "Keyboard", "System",
    "ClearFocus", "EnableMenuItems", "GetTemporaryFolderItem", "_ScriptExecute", "_AddStringScriptParam",
    "_AddIntegerScriptParam", "_CompleteParamScriptExecute", "ReplaceLineEndings", "EndOfLine", "SpecialFolder",
    "GetFolderItem", "GetTrueFolderItem", "GetOpenFolderItem", "GetSaveFolderItem", "SelectFolder", "RGB", "HSV",
    "CMY", "LeftB", "Left", "RightB", "Right", "LenB", "Len", "AscB", "Asc", "ChrB", "Chr", "Val", "ACos", "ASin",
    "ATan", "ATan2", "Cos", "Exp", "Log", "Sin", "Pow", "Sqrt", "Tan", "Ceil", "Floor", "Round", "Abs", "Sign",
    "Max", "Min", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Hex", "Oct", "Oct", "Oct",
    "Oct", "Oct", "Oct", "Oct", "Oct", "Oct", "Oct", "Oct", "Bin", "Bin", "Bin", "Bin", "Bin", "Bin", "Bin", "Bin",
    "Bin", "Bin", "Bin", "Replace", "ReplaceAll", "ReplaceB", "ReplaceAllB", "Uppercase", "Lowercase", "Titlecase",
    "Encoding", "DefineEncoding", "ConvertEncoding", "CountFields", "CountFieldsB", "NthField", "NthFieldB", "Split",
    "SplitB", "Join", "StrComp", "Format", "NewMemoryBlock", "Volume", "BitwiseAnd", "BitwiseOr", "BitwiseXor",
    "CStr", "CDbl", "CLong", "Trim", "LTrim", "RTrim", "VarType", "IsNumeric", "_NumericType", "IsNull",
    "ParseDate", "GetTextEncoding", "GetInternetTextEncoding", "GetFontTextEncoding", "GetTextConverter",
    "GuessJapaneseEncoding", "Print", "Input", "stdin", "stdout", "stderr", "_ScriptFunction", "_StartParamScript",
    "_CompleteParamScriptFunction", "Str", "Str", "Str", "Str", "Str", "Str", "Str", "Str", "Str", "Str", "Str",
    "Str", "InStr", "InStrB", "Mid", "Mid", "MidB", "MidB", "_SetProperties", "_UnhandledException",
    "_InstallInstanceEventHandler", "_RuntimeRun", "_RuntimeRegisterAppObject", "_RuntimeRegisterConsoleAppObject",
    "_InitPluginEntrypoints", "Mid", "Mid", "MidB", "MidB", "Trim", "LTrim", "RTrim", "CDbl", "CLong", "Replace",
    "ReplaceAll", "ReplaceB", "ReplaceAllB", "Uppercase", "Lowercase", "Titlecase", "Encoding", "DefineEncoding",
    "ConvertEncoding", "CountFields", "CountFieldsB", "NthField", "NthFieldB", "LeftB", "Left", "RightB", "Right",
    "LenB", "Len", "AscB", "Asc", "Val", "Split", "SplitB", "InStr", "InStrB"};
constexpr size_t kLanguageOrderCount = sizeof(kLanguageOrder) / sizeof(kLanguageOrder[0]);
// Catches a name lost or doubled while the list is edited, which would also shift the rows that
// kFirstMethodForm divides. With 254 names and the first method form at index 218, the last 36
// entries, 218 to 253, are method forms.
static_assert(kLanguageOrderCount == 254, "the language has 254 global functions");

// Where the method forms begin in the language's order.
constexpr size_t kFirstMethodForm = 218;

// Goes through IntrinsicFunctionAt instead of the raw table, so that the access by index is tested
// too. The pointers are stored unchecked; the order test is the one that asserts they are not
// null.
std::vector<const ClassMethodEntry*> TableRows() {
  std::vector<const ClassMethodEntry*> rows;
  for (int32_t i = 0; i < static_cast<int32_t>(GlobalFunctionTableCount()); ++i) {
    rows.push_back(IntrinsicFunctionAt(i));
  }
  return rows;
}

// The lookup wants a run-time string, so the C text is converted first and held by the local for
// the length of the call.
const ClassMethodEntry* ByName(const char* name) {
  test::OwnedString text(StringFromLiteral(name));
  return IntrinsicFunctionByName(text.s);
}

// A string default is kept in the untyped defaultValue field as the string's own pointer, hence
// the cast. Use this for String parameters only; an integer default would be taken for an address.
std::string DefaultText(const ClassParameterEntry& parameter) {
  return test::BytesOf(reinterpret_cast<TULOstring>(parameter.defaultValue));
}

// Walks the table and the language's list together, with a position that only moves forward. Names
// the table lacks are skipped, but a row that comes too early or too often drives the position to
// the end of the list and fails. The list holds MsgBox twice, for example, so a third MsgBox row
// would find no entry left.
TEST(IntrinsicFunctionsTable, RowsFollowTheLanguageOrderWithMethodFormsLast) {
  size_t position = 0;
  for (const ClassMethodEntry* row : TableRows()) {
    ASSERT_NE(row, nullptr);
    while (position < kLanguageOrderCount && std::strcmp(kLanguageOrder[position], row->name) != 0) ++position;
    // Stops at the first misplaced row: the position is used up by then, and the rows after it
    // would fail as well.
    ASSERT_LT(position, kLanguageOrderCount) << row->name << " is out of order";
    // The position tells two forms of one name apart. A Mid matched before index 218 is a global
    // function of kind 0, while one matched at 218 or 219 must be marked as extending its type.
    EXPECT_EQ(row->kind, position >= kFirstMethodForm ? kMethodExtends : 0u) << row->name;
    ++position;
  }
  // Compares addresses, so the access by index has to return the table's own row and not a copy.
  EXPECT_EQ(TableRows().front(), &GlobalFunctionTable()[0]);
}

// Looks up the export name in the relocation entries and compares the code found there with the
// code in the row. A name left over from a copied row shows up as a mismatch.
TEST(IntrinsicFunctionsTable, EveryExportNameLeadsToTheRowsFunction) {
  for (const ClassMethodEntry* row : TableRows()) {
    ASSERT_NE(row->function.exportName, nullptr) << row->name;
    RelocEntry* entry = RelocEntryFindFirst(row->function.exportName);
    ASSERT_NE(entry, nullptr) << row->function.exportName;
    EXPECT_EQ(entry->code, row->function.toc) << row->name;
    // In a class's attribute rows the second slot holds the setter. A global function has none, so
    // both fields must be empty.
    EXPECT_EQ(row->secondFunction.toc, nullptr) << row->name;
    EXPECT_EQ(row->secondFunction.exportName, nullptr) << row->name;
  }
}

// Asks for "mid" in small letters, so the lookup must also ignore case. The language lists two
// global Mids and two method forms; the answer has to be the first, the one with two parameters
// and kind 0.
TEST(IntrinsicFunctionsTable, ByNameFindsTheFirstOverloadOfMid) {
  const ClassMethodEntry* mid = ByName("mid");
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->function.toc, CodeAddress(&StringDBCSMid2));
  EXPECT_EQ(mid->parameterCount, 2u);
  EXPECT_EQ(mid->kind, 0u);
  EXPECT_EQ(ByName("MsgBox")->function.toc, CodeAddress(&RuntimeMsgBox));
}

// Split and SplitB must share one parameter array, which is compared by address. That is why the
// loop can leave SplitB out.
TEST(IntrinsicFunctionsTable, SplitAndJoinDelimiterDefaultsToOneSpace) {
  const ClassMethodEntry* split = ByName("Split");
  const ClassMethodEntry* splitB = ByName("SplitB");
  const ClassMethodEntry* join = ByName("Join");
  ASSERT_TRUE(split && splitB && join);
  EXPECT_EQ(split->parameters, splitB->parameters);
  for (const ClassMethodEntry* row : {split, join}) {
    const ClassParameterEntry& delimiter = row->parameters[1];
    EXPECT_STREQ(delimiter.name, "delimiter");
    EXPECT_EQ(delimiter.hasDefault, 1);
    EXPECT_EQ(DefaultText(delimiter), " ") << row->name;
  }
}

// The address of a class definition is not known until its accessor has run, so such types are
// filled in at run time. A parameter that was missed still has a null type and is reported with
// its row and index.
TEST(IntrinsicFunctionsTable, ClassLibraryTypesAreFilledFromTheirDefinitions) {
  for (const ClassMethodEntry* row : TableRows()) {
    for (uint32_t i = 0; i < row->parameterCount; ++i) {
      EXPECT_NE(row->parameters[i].type, nullptr) << row->name << " parameter " << i;
    }
  }
  EXPECT_EQ(ByName("WatchCursor")->returnType, MouseCursorClassDefinition());
  EXPECT_EQ(ByName("Encoding")->returnType, TextEncodingClassDefinition());
  EXPECT_EQ(ByName("ParseDate")->parameters[1].type, DateClassDefinition());
  EXPECT_EQ(ByName("ParseDate")->parameters[1].byRef, 1);
  // The result is an array type, so it is checked by its printed name instead of by a class
  // definition's address.
  test::OwnedString splitResult(TypeName(ByName("Split")->returnType));
  EXPECT_EQ(test::BytesOf(splitResult.s), "String()");
  // Fetching the definitions above can trip the run-time's assertions; these are recorded as
  // reports, so they have to be checked for.
  EXPECT_TRUE(test::Asserts().reports.empty());
}

// The names in the language and in the code differ, as in TemporaryFolder and
// getTemporaryItemsFolder, so the rows are tied to their functions by address. Volume belongs here
// because it returns a FolderItem too.
TEST(IntrinsicFunctionsTable, FolderFunctionsAnswerFolderItemsAndTheSpecialFolderModule) {
  const struct {
    const char* name;
    const void* function;
  } rows[] = {
      {"PreferencesFolder", CodeAddress(&getPreferencesFolder)},
      {"TemporaryFolder", CodeAddress(&getTemporaryItemsFolder)},
      {"DocumentsFolder", CodeAddress(&GetDocumentsFolder)},
      {"GetFolderItem", CodeAddress(&RuntimeGetFolderItem)},
      {"GetTrueFolderItem", CodeAddress(&RuntimeGetTrueFolderItem)},
      {"Volume", CodeAddress(&getVolume)},
  };
  for (const auto& expected : rows) {
    const ClassMethodEntry* row = ByName(expected.name);
    ASSERT_NE(row, nullptr) << expected.name;
    EXPECT_EQ(row->function.toc, expected.function) << expected.name;
    EXPECT_EQ(row->returnType, FolderItemClassDefinition()) << expected.name;
  }
  const ClassParameterEntry& pathMode = ByName("GetFolderItem")->parameters[1];
  EXPECT_STREQ(pathMode.name, "pathMode");
  EXPECT_EQ(pathMode.hasDefault, 1);
  EXPECT_EQ(ByName("VolumeCount")->returnType, &kIntegerType);

  const ClassMethodEntry* special = ByName("SpecialFolder");
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->returnType, SpecialFolderDefinition());
  // The table keeps code as an untyped address, so it is cast back to the accessor's signature: no
  // arguments, one object returned. The cast must follow any change to that signature, since
  // calling through a wrong type is undefined.
  auto accessor = reinterpret_cast<RuntimeObjectHeader* (*)()>(special->function.toc);
  RuntimeObjectHeader* module = accessor();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(ObjectIsaChecked(module, SpecialFolderDefinition(), false));
  // The accessor handed over a reference, which is given back here.
  RuntimeUnlockObject(module);
}

}  // namespace
}  // namespace kq
