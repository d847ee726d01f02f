/*
 * Describes the language's global functions as a table of rows, each tying a callable name to its
 * result type, parameter list, code address and export name. Built-in types are present from the
 * start, while class types begin as nil because their definitions come from functions called at
 * run time. GlobalFunctionTableComplete fills in those types and the delimiter default once,
 * partly in the rows and partly in the parameter arrays they point to.
 * InstallGlobalFunctionsIntoKernel hands the kernel three function pointers, for completing,
 * reading and counting the table. A reader that needs class types has to complete the table first.
 */
#include "app/IntrinsicFunctionsTable.h"

#include <cstddef>
#include <cstring>

#include "app/Exports.h"
#include "controls/MsgBox.h"
#include "files/Exports.h"
#include "files/FolderItem.h"
#include "graphics/Exports.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/loader/Exports.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "lang/EndOfLine.h"
#include "lang/SystemModule.h"
#include "lang/VariantConvert.h"
#include "lang/Exports.h"
#include "ui/Exports.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "kernel/registration/GlobalFunctionsPoint.h"
#include "ui/Screen.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The entry is positional: after the name and type come the by-reference mark, the has-default
// mark, the default value and the param-array mark. The other helpers each turn on one of those
// marks. Being constexpr, they let the arrays below be set up as constants, before any start-up
// code runs.
constexpr ClassParameterEntry Param(const char* name, const void* type) { return {name, type, 0, 0, 0, 0, {}}; }
// Passing by reference lets the callee write to the caller's variable. The two uses are the color
// of SelectColor and the date of ParseDate; both functions return a Boolean, so the value itself
// has to travel through the argument.
constexpr ClassParameterEntry ByRefParam(const char* name, const void* type) { return {name, type, 1, 0, 0, 0, {}}; }
// The type is that of one element, not of an array: Max and Min give the double type here, where a
// true array parameter such as Join's uses an array record.
constexpr ClassParameterEntry ParamArrayParam(const char* name, const void* type) {
  return {name, type, 0, 0, 0, 1, {}};
}
// The string default is a handle that only exists at run time.
constexpr ClassParameterEntry StringDefaultParam(const char* name) { return {name, &kStringType, 0, 1, 0, 0, {}}; }

// Left nil here: the class builders fill these types in.
constexpr const void* kClassTypeLater = nullptr;

// Split and SplitB return this type and Join accepts it, so the three describe string arrays with
// one and the same record. It has static storage because rows and parameter entries keep its
// address.
const ArrayTypeRecord kStringArrayType{kTypeArray, &kStringType, 1};

// A row stores a pointer to its parameter array, not a copy, so these arrays must live as long as
// the table. That also lets many rows share one array: this one serves Len, Trim, Val and other
// functions of a single string. Arrays named with k are const and final here; those named with g
// have an entry that is completed later.
const ClassParameterEntry kStringParameter[] = {Param("s", &kStringType)};
const ClassParameterEntry kURLParameter[] = {Param("url", &kStringType)};
const ClassParameterEntry kNameParameter[] = {Param("name", &kStringType)};
const ClassParameterEntry kCodeParameter[] = {Param("code", &kIntegerType)};
// Left, LeftB, Right and RightB share this array, both as functions and as methods, so a change
// here reaches eight rows.
const ClassParameterEntry kCutParameters[] = {Param("s", &kStringType), Param("count", &kIntegerType)};
// Leaving out the count is a separate overload with its own function, StringDBCSMid2 or
// StringMid2, and not a default value on a third parameter. The number of arguments therefore
// decides which row of Mid or MidB fits a call.
const ClassParameterEntry kMid2Parameters[] = {Param("s", &kStringType), Param("start", &kIntegerType)};
const ClassParameterEntry kMid3Parameters[] = {Param("s", &kStringType), Param("start", &kIntegerType),
                                               Param("count", &kIntegerType)};
// The string to search is the second parameter here. That order cannot serve a method form, where
// the first parameter has to be the extended object.
const ClassParameterEntry kInStrParameters[] = {Param("start", &kIntegerType), Param("s", &kStringType),
                                                Param("find", &kStringType)};
// Puts s first for the method forms of InStr and InStrB, which go to functions of their own,
// StringExtendsInStr and StringExtendsInStrB. In text.InStr(3, "a"), s is text, start is 3 and
// find is "a". Swapping this array with kInStrParameters would still compile, but would describe
// the first two arguments the wrong way round.
const ClassParameterEntry kExtendsInStrParameters[] = {Param("s", &kStringType), Param("start", &kIntegerType),
                                                       Param("find", &kStringType)};
const ClassParameterEntry kXParameter[] = {Param("x", &kDoubleType)};
// Here y comes before x, the order of C's atan2, while kPowParameters starts with x. Both arrays
// hold two doubles, so the types would not reveal a swap.
const ClassParameterEntry kATan2Parameters[] = {Param("y", &kDoubleType), Param("x", &kDoubleType)};
const ClassParameterEntry kPowParameters[] = {Param("x", &kDoubleType), Param("y", &kDoubleType)};
// Two fixed parameters come before the open list, so a call gives at least two values. In Max(1,
// 2, 3, 4), a is 1, b is 2, and 3 and 4 fall to more. The row still counts three parameters,
// however many values a call passes.
const ClassParameterEntry kExtremeParameters[] = {Param("a", &kDoubleType), Param("b", &kDoubleType),
                                                  ParamArrayParam("more", &kDoubleType)};
// RGB takes integers, while HSV and CMY take doubles, so the three cannot share one array even
// though each has three components and returns a color.
const ClassParameterEntry kRGBParameters[] = {Param("red", &kIntegerType), Param("green", &kIntegerType),
                                              Param("blue", &kIntegerType)};
const ClassParameterEntry kHSVParameters[] = {Param("hue", &kDoubleType), Param("saturation", &kDoubleType),
                                              Param("value", &kDoubleType)};
const ClassParameterEntry kCMYParameters[] = {Param("cyan", &kDoubleType), Param("magenta", &kDoubleType),
                                              Param("yellow", &kDoubleType)};
const ClassParameterEntry kSelectColorParameters[] = {ByRefParam("c", &kColorType), Param("prompt", &kStringType)};
const ClassParameterEntry kIndexParameter[] = {Param("index", &kIntegerType)};
const ClassParameterEntry kMessageParameter[] = {Param("message", &kStringType)};
// Belongs to the MsgBox overload that returns an integer and runs VB_RuntimeMsgBox. The form that
// takes a message alone has no result and runs RuntimeMsgBox, so the two rows differ in function
// and result type as well as in parameters.
const ClassParameterEntry kMsgBoxParameters[] = {Param("message", &kStringType), Param("buttons", &kIntegerType),
                                                 Param("title", &kStringType)};
// Having source first lets the same array serve the method forms: in a.Replace(b, c), a is source,
// b is find and c is replacement.
const ClassParameterEntry kReplaceParameters[] = {Param("source", &kStringType), Param("find", &kStringType),
                                                  Param("replacement", &kStringType)};
// Not const, because CompleteParameterTypes writes the type of entry 1. It does so by index, so
// putting a parameter in front of enc means changing that index too.
ClassParameterEntry gEncodingParameters[] = {Param("s", &kStringType), Param("enc", kClassTypeLater)};
const ClassParameterEntry kCountFieldsParameters[] = {Param("source", &kStringType), Param("separator", &kStringType)};
const ClassParameterEntry kNthFieldParameters[] = {Param("source", &kStringType), Param("separator", &kStringType),
                                                   Param("n", &kIntegerType)};
// One table for Split and SplitB, so they share the default.
ClassParameterEntry gSplitParameters[] = {Param("source", &kStringType), StringDefaultParam("delimiter")};
// The strings entry is complete as it stands; what is still open is the default value of entry 1,
// which CompleteDelimiterDefault sets to the same handle that Split uses.
ClassParameterEntry gJoinParameters[] = {Param("strings", &kStringArrayType), StringDefaultParam("delimiter")};
const ClassParameterEntry kStrCompParameters[] = {Param("a", &kStringType), Param("b", &kStringType),
                                                  Param("mode", &kIntegerType)};
const ClassParameterEntry kSizeParameter[] = {Param("size", &kIntegerType)};
// The path mode is optional: 0, a native path or a SaveInfo.
const ClassParameterEntry kFolderItemPathParameters[] = {Param("path", &kStringType),
                                                         {"pathMode", &kIntegerType, 0, 1, 0, 0, {}}};
const ClassParameterEntry kBitwiseParameters[] = {Param("a", &kUInt64Type), Param("b", &kUInt64Type)};
// Shared by CStr, VarType, IsNull and the variant overload of Str, so setting entry 0 once
// completes the parameter of all four rows.
ClassParameterEntry gVariantParameter[] = {Param("v", kClassTypeLater)};
ClassParameterEntry gParseDateParameters[] = {Param("text", &kStringType), ByRefParam("d", kClassTypeLater)};
const ClassParameterEntry kGetTextEncodingParameters[] = {Param("base", &kIntegerType), Param("variant", &kIntegerType),
                                                          Param("format", &kIntegerType)};
const ClassParameterEntry kFontNameParameter[] = {Param("fontName", &kStringType)};
ClassParameterEntry gTextConverterParameters[] = {Param("source", kClassTypeLater),
                                                  Param("destination", kClassTypeLater)};
ClassParameterEntry gPrinterParameter[] = {Param("setup", kClassTypeLater)};
// The two open types become different classes: entry 0 gets the printer setup and entry 1 the
// window. Exchanging the parameters would need the same exchange in CompleteParameterTypes.
ClassParameterEntry gPrinterDialogParameters[] = {Param("setup", kClassTypeLater), Param("parent", kClassTypeLater)};
ClassParameterEntry gMenuParameter[] = {Param("menu", kClassTypeLater)};
ClassParameterEntry gSetPropertiesParameters[] = {Param("obj", kClassTypeLater), Param("data", &kStringType)};
ClassParameterEntry gExceptionParameter[] = {Param("exc", kClassTypeLater)};
ClassParameterEntry gInstallHandlerParameters[] = {Param("obj", kClassTypeLater), Param("eventName", &kStringType),
                                                   Param("handler", &kPtrType)};
ClassParameterEntry gAppParameter[] = {Param("app", kClassTypeLater)};
ClassParameterEntry gConsoleAppParameters[] = {Param("app", kClassTypeLater), Param("isService", &kBooleanType)};
const ClassParameterEntry kLineEndingsParameters[] = {Param("text", &kStringType), Param("lineEnding", &kStringType)};
const ClassParameterEntry kFormatParameters[] = {Param("value", &kDoubleType), Param("format", &kStringType)};
// The arrays from here to kCurrencyValue differ in type alone. Hex, Oct, Bin and Str have one row
// per value type, and the argument's type is what tells those rows apart. It matters where equal
// bits mean different numbers: the byte FF is -1 as an Int8 but 255 as a UInt8, so each goes to
// its own function.
const ClassParameterEntry kIntegerValue[] = {Param("value", &kIntegerType)};
const ClassParameterEntry kInt8Value[] = {Param("value", &kInt8Type)};
const ClassParameterEntry kUInt8Value[] = {Param("value", &kUInt8Type)};
const ClassParameterEntry kInt16Value[] = {Param("value", &kInt16Type)};
const ClassParameterEntry kUInt16Value[] = {Param("value", &kUInt16Type)};
const ClassParameterEntry kInt32Value[] = {Param("value", &kInt32Type)};
const ClassParameterEntry kUInt32Value[] = {Param("value", &kUInt32Type)};
const ClassParameterEntry kInt64Value[] = {Param("value", &kInt64Type)};
const ClassParameterEntry kUInt64Value[] = {Param("value", &kUInt64Type)};
// Has the same type as kXParameter but another parameter name: the conversion functions call their
// argument value, the mathematical ones x.
const ClassParameterEntry kDoubleValue[] = {Param("value", &kDoubleType)};
const ClassParameterEntry kSingleValue[] = {Param("value", &kSingleType)};
// Used by Str alone; the rows for Hex, Oct and Bin end with double and single.
const ClassParameterEntry kCurrencyValue[] = {Param("value", &kCurrencyType)};

// For functions without parameters, so the row gets a nil parameter pointer and a count of 0;
// readers have to go by the count. The function's type is a template argument, which lets any
// signature through. Nothing compares that signature with the result type given, so a row with the
// wrong type still compiles and describes a call the function does not have.
template <typename Function>
ClassMethodEntry Row(const char* name, const void* result, Function function, const char* exportName) {
  // The inner braces pair the code address with the export name. The compiler checks that
  // &getWindow exists but cannot check the text "getWindow", so renaming a function means changing
  // the string in its rows as well.
  return {name, result, nullptr, 0, {CodeAddress(function), exportName, {}}, {}, 0, 0, 0};
}

// Taking the array by reference lets the compiler work out N, so the count cannot drift from the
// array: kMid3Parameters gives 3. A plain pointer would not match this overload.
template <typename Function, size_t N>
ClassMethodEntry Row(const char* name, const void* result, const ClassParameterEntry (&parameters)[N],
                     Function function, const char* exportName, uint32_t kind = 0) {
  // Because the row keeps the address of the array, a type written into a g array later shows
  // through every row that uses it, without touching the row. The kind stays 0 for a plain
  // function and is passed on for a method form.
  return {name, result, parameters, N, {CodeAddress(function), exportName, {}}, {}, kind, 0, 0};
}

// The method forms: the first parameter is the object the method extends.
template <typename Function, size_t N>
ClassMethodEntry Method(const char* name, const void* result, const ClassParameterEntry (&parameters)[N],
                        Function function, const char* exportName) {
  // Nothing but the kind sets a method row apart from a plain one. The extended object still
  // counts as a parameter: Left as a method keeps two entries, s and count, although s.Left(3)
  // writes one argument. This is also why there is no variant without parameters.
  return Row(name, result, parameters, function, exportName, kMethodExtends);
}

// Passed by value, but it refers to the one static table, so every copy sees the same rows and
// stays valid until the program ends.
struct GlobalFunctionRows {
  // Not const, because SetReturnType writes result types through this pointer.
  ClassMethodEntry* rows;
  // Counts rows and not distinct names: each overload and each method form adds one.
  uint32_t count;
};

// In the language's table order; a function joins when the run-time has it.
// Made on first use: its initializer is long, and only plug-ins and the
// debugger ask for the table.
GlobalFunctionRows GlobalFunctions() {
  // As a local static, the table is filled on the first call and reused afterwards, so types
  // written into it later persist. Names repeat by design: Hex has eleven rows, one per value
  // type, and Trim has a function row and a method row. A nil result means that nothing is
  // returned, and kClassTypeLater has that same value, so before completion App looks just like
  // Beep. A new row that uses kClassTypeLater therefore needs a matching line in
  // CompleteReturnTypes.
  static ClassMethodEntry table[] = {
      Row("Window", kClassTypeLater, kIndexParameter, &getWindow, "getWindow"),
      Row("WatchCursor", kClassTypeLater, &getWatchCursor, "getWatchCursor"),
      Row("IBeamCursor", kClassTypeLater, &getIBeamCursor, "getIBeamCursor"),
      Row("ArrowCursor", kClassTypeLater, &getArrowCursor, "getArrowCursor"),
      Row("App", kClassTypeLater, &getAppObject, "getAppObject"),
      Row("Screen", kClassTypeLater, kIndexParameter, &getScreen, "getScreen"),
      Row("_GetImplicitWindow", kClassTypeLater, kNameParameter, &RuntimeGetImplicitWindow, "RuntimeGetImplicitWindow"),
      Row("OpenPrinter", kClassTypeLater, gPrinterParameter, &RuntimeOpenPrinter, "RuntimeOpenPrinter"),
      Row("OpenPrinterDialog", kClassTypeLater, gPrinterDialogParameters, &RuntimeOpenPrinterDialog,
          "RuntimeOpenPrinterDialog"),
      Row("ScreenCount", &kIntegerType, &getScreenCount, "getScreenCount"),
      Row("SelectColor", &kBooleanType, kSelectColorParameters, &selectColor, "selectColor"),
      Row("Font", &kStringType, kIndexParameter, &getFontName, "getFontName"),
      Row("FontCount", &kIntegerType, &getFontCount, "getFontCount"),
      Row("MsgBox", nullptr, kMessageParameter, &RuntimeMsgBox, "RuntimeMsgBox"),
      Row("MsgBox", &kIntegerType, kMsgBoxParameters, &VB_RuntimeMsgBox, "VB_RuntimeMsgBox"),
      Row("Quit", nullptr, &KQ_ApplicationQuit, "KQ_ApplicationQuit"),
      Row("Rnd", &kDoubleType, &rnd, "rnd"),
      Row("Ticks", &kIntegerType, &RuntimeTicks, "RuntimeTicks"),
      Row("Microseconds", &kDoubleType, &RuntimeMicroseconds, "RuntimeMicroseconds"),
      Row("Beep", nullptr, &RuntimeBeep, "RuntimeBeep"),
      Row("AppleMenuFolder", kClassTypeLater, &getAppleMenuFolder, "getAppleMenuFolder"),
      Row("ControlPanelsFolder", kClassTypeLater, &getControlPanelsFolder, "getControlPanelsFolder"),
      Row("ExtensionsFolder", kClassTypeLater, &getExtensionsFolder, "getExtensionsFolder"),
      Row("DesktopFolder", kClassTypeLater, &getDesktopFolder, "getDesktopFolder"),
      Row("PreferencesFolder", kClassTypeLater, &getPreferencesFolder, "getPreferencesFolder"),
      Row("StartupItemsFolder", kClassTypeLater, &getStartupItemsFolder, "getStartupItemsFolder"),
      Row("ShutdownItemsFolder", kClassTypeLater, &getShutdownItemsFolder, "getShutdownItemsFolder"),
      Row("ApplicationSupportFolder", kClassTypeLater, &getApplicationSupportFolder, "getApplicationSupportFolder"),
      Row("FontsFolder", kClassTypeLater, &getFontsFolder, "getFontsFolder"),
      Row("TrashFolder", kClassTypeLater, &getTrashFolder, "getTrashFolder"),
      Row("SystemFolder", kClassTypeLater, &getSystemFolder, "getSystemFolder"),
      Row("TemporaryFolder", kClassTypeLater, &getTemporaryItemsFolder, "getTemporaryItemsFolder"),
      Row("DocumentsFolder", kClassTypeLater, &GetDocumentsFolder, "GetDocumentsFolder"),
      Row("ShowURL", nullptr, kURLParameter, &GlobalShowURL, "GlobalShowURL"),
      Row("UserCancelled", &kBooleanType, &getUserCancelled, "getUserCancelled"),
      Row("FrameColor", &kColorType, &getFrameColor, "getFrameColor"),
      Row("FillColor", &kColorType, &getFillColor, "getFillColor"),
      Row("TextColor", &kColorType, &getTextColor, "getTextColor"),
      Row("LightTingeColor", &kColorType, &getLightTingeColor, "getLightTingeColor"),
      Row("DarkTingeColor", &kColorType, &getDarkTingeColor, "getDarkTingeColor"),
      Row("LightBevelColor", &kColorType, &getLightBevelColor, "getLightBevelColor"),
      Row("DarkBevelColor", &kColorType, &getDarkBevelColor, "getDarkBevelColor"),
      Row("DisabledTextColor", &kColorType, &GetDisabledTextColor, "GetDisabledTextColor"),
      Row("WindowCount", &kIntegerType, &getWindowCount, "getWindowCount"),
      Row("VolumeCount", &kIntegerType, &getVolumeCount, "getVolumeCount"),
      Row("IsContextualClick", &kBooleanType, &IsCMMClick, "IsCMMClick"),
      Row("HighlightColor", &kColorType, &getHilightColor, "getHilightColor"),
      Row("Keyboard", kClassTypeLater, &getKeyboardObject, "getKeyboardObject"),
      Row("System", kClassTypeLater, &getSystemObject, "getSystemObject"),
      Row("ClearFocus", nullptr, &clearFocus, "clearFocus"),
      Row("EnableMenuItems", nullptr, gMenuParameter, &enableMenuItems, "enableMenuItems"),
      Row("GetTemporaryFolderItem", kClassTypeLater, &getTemporaryFolderItem, "getTemporaryFolderItem"),
      Row("_ScriptExecute", nullptr, &RuntimeScriptExecute, "RuntimeScriptExecute"),
      Row("_AddStringScriptParam", nullptr, &RuntimeAddStringScriptParam, "RuntimeAddStringScriptParam"),
      Row("_AddIntegerScriptParam", nullptr, &RuntimeAddIntegerScriptParam, "RuntimeAddIntegerScriptParam"),
      Row("_CompleteParamScriptExecute", nullptr, &RuntimeCompleteParamScriptExecute,
          "RuntimeCompleteParamScriptExecute"),
      Row("ReplaceLineEndings", &kStringType, kLineEndingsParameters, &RuntimeReplaceLineEndings,
          "RuntimeReplaceLineEndings"),
      Row("EndOfLine", kClassTypeLater, &RuntimeGetEndOfLineObject, "RuntimeGetEndOfLineObject"),
      Row("SpecialFolder", kClassTypeLater, &systemGetSpecialFoldersClass, "systemGetSpecialFoldersClass"),
      Row("GetFolderItem", kClassTypeLater, kFolderItemPathParameters, &RuntimeGetFolderItem, "RuntimeGetFolderItem"),
      Row("GetTrueFolderItem", kClassTypeLater, kFolderItemPathParameters, &RuntimeGetTrueFolderItem,
          "RuntimeGetTrueFolderItem"),
      Row("RGB", &kColorType, kRGBParameters, &RuntimeRGB, "RuntimeRGB"),
      Row("HSV", &kColorType, kHSVParameters, &RuntimeHSV, "RuntimeHSV"),
      Row("CMY", &kColorType, kCMYParameters, &RuntimeCMY, "RuntimeCMY"),
      Row("LeftB", &kStringType, kCutParameters, &StringLeft, "StringLeft"),
      Row("Left", &kStringType, kCutParameters, &StringDBCSLeft, "StringDBCSLeft"),
      Row("RightB", &kStringType, kCutParameters, &StringRight, "StringRight"),
      Row("Right", &kStringType, kCutParameters, &StringDBCSRight, "StringDBCSRight"),
      Row("LenB", &kIntegerType, kStringParameter, &StringLen, "StringLen"),
      Row("Len", &kIntegerType, kStringParameter, &StringDBCSLen, "StringDBCSLen"),
      Row("AscB", &kIntegerType, kStringParameter, &StringAsc, "StringAsc"),
      Row("Asc", &kIntegerType, kStringParameter, &StringDBCSAsc, "StringDBCSAsc"),
      Row("ChrB", &kStringType, kCodeParameter, &StringChr, "StringChr"),
      Row("Chr", &kStringType, kCodeParameter, &StringDBCSChr, "StringDBCSChr"),
      Row("Val", &kDoubleType, kStringParameter, &StringVal, "StringVal"),
      Row("ACos", &kDoubleType, kXParameter, &RuntimeACos, "RuntimeACos"),
      Row("ASin", &kDoubleType, kXParameter, &RuntimeASin, "RuntimeASin"),
      Row("ATan", &kDoubleType, kXParameter, &RuntimeATan, "RuntimeATan"),
      Row("ATan2", &kDoubleType, kATan2Parameters, &RuntimeATan2, "RuntimeATan2"),
      Row("Cos", &kDoubleType, kXParameter, &RuntimeCos, "RuntimeCos"),
      Row("Exp", &kDoubleType, kXParameter, &RuntimeExp, "RuntimeExp"),
      Row("Log", &kDoubleType, kXParameter, &RuntimeLog, "RuntimeLog"),
      Row("Sin", &kDoubleType, kXParameter, &RuntimeSin, "RuntimeSin"),
      Row("Pow", &kDoubleType, kPowParameters, &RuntimePow, "RuntimePow"),
      Row("Sqrt", &kDoubleType, kXParameter, &RuntimeSqrt, "RuntimeSqrt"),
      Row("Tan", &kDoubleType, kXParameter, &RuntimeTan, "RuntimeTan"),
      Row("Ceil", &kDoubleType, kXParameter, &RuntimeCeil, "RuntimeCeil"),
      Row("Floor", &kDoubleType, kXParameter, &RuntimeFloor, "RuntimeFloor"),
      Row("Round", &kDoubleType, kXParameter, &RuntimeRound, "RuntimeRound"),
      Row("Abs", &kDoubleType, kXParameter, &RuntimeAbs, "RuntimeAbs"),
      Row("Sign", &kIntegerType, kXParameter, &RuntimeSign, "RuntimeSign"),
      Row("Max", &kDoubleType, kExtremeParameters, &RuntimeMax, "RuntimeMax"),
      Row("Min", &kDoubleType, kExtremeParameters, &RuntimeMin, "RuntimeMin"),
      Row("Hex", &kStringType, kIntegerValue, &RuntimeHex, "RuntimeHex"),
      Row("Hex", &kStringType, kInt8Value, &RuntimeHexInt8, "RuntimeHexInt8"),
      Row("Hex", &kStringType, kUInt8Value, &RuntimeHexUInt8, "RuntimeHexUInt8"),
      Row("Hex", &kStringType, kInt16Value, &RuntimeHexInt16, "RuntimeHexInt16"),
      Row("Hex", &kStringType, kUInt16Value, &RuntimeHexUInt16, "RuntimeHexUInt16"),
      Row("Hex", &kStringType, kInt32Value, &RuntimeHexInt32, "RuntimeHexInt32"),
      Row("Hex", &kStringType, kUInt32Value, &RuntimeHexUInt32, "RuntimeHexUInt32"),
      Row("Hex", &kStringType, kInt64Value, &RuntimeHexInt64, "RuntimeHexInt64"),
      Row("Hex", &kStringType, kUInt64Value, &RuntimeHexUInt64, "RuntimeHexUInt64"),
      Row("Hex", &kStringType, kDoubleValue, &RuntimeHexDouble, "RuntimeHexDouble"),
      Row("Hex", &kStringType, kSingleValue, &RuntimeHexSingle, "RuntimeHexSingle"),
      Row("Oct", &kStringType, kIntegerValue, &RuntimeOct, "RuntimeOct"),
      Row("Oct", &kStringType, kInt8Value, &RuntimeOctInt8, "RuntimeOctInt8"),
      Row("Oct", &kStringType, kUInt8Value, &RuntimeOctUInt8, "RuntimeOctUInt8"),
      Row("Oct", &kStringType, kInt16Value, &RuntimeOctInt16, "RuntimeOctInt16"),
      Row("Oct", &kStringType, kUInt16Value, &RuntimeOctUInt16, "RuntimeOctUInt16"),
      Row("Oct", &kStringType, kInt32Value, &RuntimeOctInt32, "RuntimeOctInt32"),
      Row("Oct", &kStringType, kUInt32Value, &RuntimeOctUInt32, "RuntimeOctUInt32"),
      Row("Oct", &kStringType, kInt64Value, &RuntimeOctInt64, "RuntimeOctInt64"),
      Row("Oct", &kStringType, kUInt64Value, &RuntimeOctUInt64, "RuntimeOctUInt64"),
      Row("Oct", &kStringType, kDoubleValue, &RuntimeOctDouble, "RuntimeOctDouble"),
      Row("Oct", &kStringType, kSingleValue, &RuntimeOctSingle, "RuntimeOctSingle"),
      Row("Bin", &kStringType, kIntegerValue, &RuntimeBin, "RuntimeBin"),
      Row("Bin", &kStringType, kInt8Value, &RuntimeBinInt8, "RuntimeBinInt8"),
      Row("Bin", &kStringType, kUInt8Value, &RuntimeBinUInt8, "RuntimeBinUInt8"),
      Row("Bin", &kStringType, kInt16Value, &RuntimeBinInt16, "RuntimeBinInt16"),
      Row("Bin", &kStringType, kUInt16Value, &RuntimeBinUInt16, "RuntimeBinUInt16"),
      Row("Bin", &kStringType, kInt32Value, &RuntimeBinInt32, "RuntimeBinInt32"),
      Row("Bin", &kStringType, kUInt32Value, &RuntimeBinUInt32, "RuntimeBinUInt32"),
      Row("Bin", &kStringType, kInt64Value, &RuntimeBinInt64, "RuntimeBinInt64"),
      Row("Bin", &kStringType, kUInt64Value, &RuntimeBinUInt64, "RuntimeBinUInt64"),
      Row("Bin", &kStringType, kDoubleValue, &RuntimeBinDouble, "RuntimeBinDouble"),
      Row("Bin", &kStringType, kSingleValue, &RuntimeBinSingle, "RuntimeBinSingle"),
      Row("Replace", &kStringType, kReplaceParameters, &StringReplace, "StringReplace"),
      Row("ReplaceAll", &kStringType, kReplaceParameters, &StringReplaceAll, "StringReplaceAll"),
      Row("ReplaceB", &kStringType, kReplaceParameters, &StringReplaceB, "StringReplaceB"),
      Row("ReplaceAllB", &kStringType, kReplaceParameters, &StringReplaceAllB, "StringReplaceAllB"),
      Row("Uppercase", &kStringType, kStringParameter, &StringUCase, "StringUCase"),
      Row("Lowercase", &kStringType, kStringParameter, &StringLCase, "StringLCase"),
      Row("Titlecase", &kStringType, kStringParameter, &StringTitleCase, "StringTitleCase"),
      Row("Encoding", kClassTypeLater, kStringParameter, &StringGetEncoding, "StringGetEncoding"),
      Row("DefineEncoding", &kStringType, gEncodingParameters, &StringSetEncoding, "StringSetEncoding"),
      Row("ConvertEncoding", &kStringType, gEncodingParameters, &StringConvertEncoding, "StringConvertEncoding"),
      Row("CountFields", &kIntegerType, kCountFieldsParameters, &StringCountFields, "StringCountFields"),
      Row("CountFieldsB", &kIntegerType, kCountFieldsParameters, &StringCountFieldsB, "StringCountFieldsB"),
      Row("NthField", &kStringType, kNthFieldParameters, &StringNthField, "StringNthField"),
      Row("NthFieldB", &kStringType, kNthFieldParameters, &StringNthFieldB, "StringNthFieldB"),
      Row("Split", &kStringArrayType, gSplitParameters, &StringSplit, "StringSplit"),
      Row("SplitB", &kStringArrayType, gSplitParameters, &StringSplitB, "StringSplitB"),
      Row("Join", &kStringType, gJoinParameters, &StringJoin, "StringJoin"),
      Row("StrComp", &kIntegerType, kStrCompParameters, &StringStrCompare, "StringStrCompare"),
      Row("Format", &kStringType, kFormatParameters, &StringFormat, "StringFormat"),
      Row("NewMemoryBlock", kClassTypeLater, kSizeParameter, &newMemoryBlock, "newMemoryBlock"),
      Row("Volume", kClassTypeLater, kIndexParameter, &getVolume, "getVolume"),
      Row("BitwiseAnd", &kUInt64Type, kBitwiseParameters, &BitwiseAnd, "BitwiseAnd"),
      Row("BitwiseOr", &kUInt64Type, kBitwiseParameters, &BitwiseOr, "BitwiseOr"),
      Row("BitwiseXor", &kUInt64Type, kBitwiseParameters, &BitwiseXor, "BitwiseXor"),
      Row("CStr", &kStringType, gVariantParameter, &runCStr, "runCStr"),
      Row("CDbl", &kDoubleType, kStringParameter, &runCDbl, "runCDbl"),
      Row("CLong", &kInt64Type, kStringParameter, &runCLong, "runCLong"),
      Row("Trim", &kStringType, kStringParameter, &runTrim, "runTrim"),
      Row("LTrim", &kStringType, kStringParameter, &runLTrim, "runLTrim"),
      Row("RTrim", &kStringType, kStringParameter, &runRTrim, "runRTrim"),
      Row("VarType", &kIntegerType, gVariantParameter, &VarType, "VarType"),
      Row("_NumericType", &kIntegerType, kStringParameter, &RuntimeTypeOfNumeric, "RuntimeTypeOfNumeric"),
      Row("IsNull", &kBooleanType, gVariantParameter, &IsNull, "IsNull"),
      Row("ParseDate", &kBooleanType, gParseDateParameters, &parseDate, "parseDate"),
      Row("GetTextEncoding", kClassTypeLater, kGetTextEncodingParameters, &getTextEncoding, "getTextEncoding"),
      Row("GetInternetTextEncoding", kClassTypeLater, kNameParameter, &getInternetTextEncoding,
          "getInternetTextEncoding"),
      Row("GetFontTextEncoding", kClassTypeLater, kFontNameParameter, &getFontTextEncoding, "getFontTextEncoding"),
      Row("GetTextConverter", kClassTypeLater, gTextConverterParameters, &getTextConverter, "getTextConverter"),
      Row("GuessJapaneseEncoding", kClassTypeLater, kStringParameter, &guessJapaneseEncoding, "guessJapaneseEncoding"),
      Row("Print", nullptr, kStringParameter, &RuntimeConsolePrint, "RuntimeConsolePrint"),
      Row("Input", &kStringType, &RuntimeConsoleInput, "RuntimeConsoleInput"),
      Row("stdin", kClassTypeLater, &RuntimeGetStdIn, "RuntimeGetStdIn"),
      Row("stdout", kClassTypeLater, &RuntimeGetStdOut, "RuntimeGetStdOut"),
      Row("stderr", kClassTypeLater, &RuntimeGetStdErr, "RuntimeGetStdErr"),
      Row("_ScriptFunction", &kIntegerType, &RuntimeScriptFunction, "RuntimeScriptFunction"),
      Row("_StartParamScript", &kIntegerType, &RuntimeStartParamScript, "RuntimeStartParamScript"),
      Row("_CompleteParamScriptFunction", &kIntegerType, &RuntimeCompleteParamScriptFunction,
          "RuntimeCompleteParamScriptFunction"),
      Row("Str", &kStringType, kDoubleValue, &StringStrDouble, "StringStrDouble"),
      Row("Str", &kStringType, kSingleValue, &StringStrSingle, "StringStrSingle"),
      Row("Str", &kStringType, kInt8Value, &StringStrInt8, "StringStrInt8"),
      Row("Str", &kStringType, kUInt8Value, &StringStrUInt8, "StringStrUInt8"),
      Row("Str", &kStringType, kInt16Value, &StringStrInt16, "StringStrInt16"),
      Row("Str", &kStringType, kUInt16Value, &StringStrUInt16, "StringStrUInt16"),
      Row("Str", &kStringType, kInt32Value, &StringStrInt32, "StringStrInt32"),
      Row("Str", &kStringType, kUInt32Value, &StringStrUInt32, "StringStrUInt32"),
      Row("Str", &kStringType, kUInt64Value, &StringStrUInt64, "StringStrUInt64"),
      Row("Str", &kStringType, kInt64Value, &StringStrInt64, "StringStrInt64"),
      Row("Str", &kStringType, kCurrencyValue, &StringStrCurrency, "StringStrCurrency"),
      Row("Str", &kStringType, gVariantParameter, &StringStrVariant, "StringStrVariant"),
      Row("InStr", &kIntegerType, kInStrParameters, &StringInStr, "StringInStr"),
      Row("InStrB", &kIntegerType, kInStrParameters, &StringInStrB, "StringInStrB"),
      Row("Mid", &kStringType, kMid2Parameters, &StringDBCSMid2, "StringDBCSMid2"),
      Row("Mid", &kStringType, kMid3Parameters, &StringDBCSMid3, "StringDBCSMid3"),
      Row("MidB", &kStringType, kMid2Parameters, &StringMid2, "StringMid2"),
      Row("MidB", &kStringType, kMid3Parameters, &StringMid3, "StringMid3"),
      Row("_SetProperties", nullptr, gSetPropertiesParameters, &RuntimeMassPropertySetter, "RuntimeMassPropertySetter"),
      Row("_UnhandledException", nullptr, gExceptionParameter, &UnhandledException, "UnhandledException"),
      Row("_InstallInstanceEventHandler", nullptr, gInstallHandlerParameters, &RuntimeInstallInstanceEventHandler,
          "RuntimeInstallInstanceEventHandler"),
      Row("_RuntimeRun", nullptr, &RuntimeRun, "RuntimeRun"),
      Row("_RuntimeRegisterAppObject", nullptr, gAppParameter, &RuntimeRegisterAppObject, "RuntimeRegisterAppObject"),
      Row("_RuntimeRegisterConsoleAppObject", nullptr, gConsoleAppParameters, &RuntimeRegisterConsoleAppObject,
          "RuntimeRegisterConsoleAppObject"),
      Method("Mid", &kStringType, kMid2Parameters, &StringDBCSMid2, "StringDBCSMid2"),
      Method("Mid", &kStringType, kMid3Parameters, &StringDBCSMid3, "StringDBCSMid3"),
      Method("MidB", &kStringType, kMid2Parameters, &StringMid2, "StringMid2"),
      Method("MidB", &kStringType, kMid3Parameters, &StringMid3, "StringMid3"),
      Method("Trim", &kStringType, kStringParameter, &runTrim, "runTrim"),
      Method("LTrim", &kStringType, kStringParameter, &runLTrim, "runLTrim"),
      Method("RTrim", &kStringType, kStringParameter, &runRTrim, "runRTrim"),
      Method("CDbl", &kDoubleType, kStringParameter, &runCDbl, "runCDbl"),
      Method("CLong", &kInt64Type, kStringParameter, &runCLong, "runCLong"),
      Method("Replace", &kStringType, kReplaceParameters, &StringReplace, "StringReplace"),
      Method("ReplaceAll", &kStringType, kReplaceParameters, &StringReplaceAll, "StringReplaceAll"),
      Method("ReplaceB", &kStringType, kReplaceParameters, &StringReplaceB, "StringReplaceB"),
      Method("ReplaceAllB", &kStringType, kReplaceParameters, &StringReplaceAllB, "StringReplaceAllB"),
      Method("Uppercase", &kStringType, kStringParameter, &StringUCase, "StringUCase"),
      Method("Lowercase", &kStringType, kStringParameter, &StringLCase, "StringLCase"),
      Method("Titlecase", &kStringType, kStringParameter, &StringTitleCase, "StringTitleCase"),
      Method("Encoding", kClassTypeLater, kStringParameter, &StringGetEncoding, "StringGetEncoding"),
      Method("DefineEncoding", &kStringType, gEncodingParameters, &StringSetEncoding, "StringSetEncoding"),
      Method("ConvertEncoding", &kStringType, gEncodingParameters, &StringConvertEncoding, "StringConvertEncoding"),
      Method("CountFields", &kIntegerType, kCountFieldsParameters, &StringCountFields, "StringCountFields"),
      Method("CountFieldsB", &kIntegerType, kCountFieldsParameters, &StringCountFieldsB, "StringCountFieldsB"),
      Method("NthField", &kStringType, kNthFieldParameters, &StringNthField, "StringNthField"),
      Method("NthFieldB", &kStringType, kNthFieldParameters, &StringNthFieldB, "StringNthFieldB"),
      Method("LeftB", &kStringType, kCutParameters, &StringLeft, "StringLeft"),
      Method("Left", &kStringType, kCutParameters, &StringDBCSLeft, "StringDBCSLeft"),
      Method("RightB", &kStringType, kCutParameters, &StringRight, "StringRight"),
      Method("Right", &kStringType, kCutParameters, &StringDBCSRight, "StringDBCSRight"),
      Method("LenB", &kIntegerType, kStringParameter, &StringLen, "StringLen"),
      Method("Len", &kIntegerType, kStringParameter, &StringDBCSLen, "StringDBCSLen"),
      Method("AscB", &kIntegerType, kStringParameter, &StringAsc, "StringAsc"),
      Method("Asc", &kIntegerType, kStringParameter, &StringDBCSAsc, "StringDBCSAsc"),
      Method("Val", &kDoubleType, kStringParameter, &StringVal, "StringVal"),
      Method("Split", &kStringArrayType, gSplitParameters, &StringSplit, "StringSplit"),
      Method("SplitB", &kStringArrayType, gSplitParameters, &StringSplitB, "StringSplitB"),
      Method("InStr", &kIntegerType, kExtendsInStrParameters, &StringExtendsInStr, "StringExtendsInStr"),
      Method("InStrB", &kIntegerType, kExtendsInStrParameters, &StringExtendsInStrB, "StringExtendsInStrB"),
  };
  // The count follows from the initializer, so adding a row needs no change here.
  return {table, sizeof(table) / sizeof(table[0])};
}

// Looks rows up by the language's name, not by the export name, and the comparison is
// case-sensitive. A name that matches no row changes nothing and reports nothing, so a misspelling
// would show up only as a row whose result stays nil.
void SetReturnType(const char* name, const void* type) {
  // If the table does not exist yet, this call creates it, so completion may come before any other
  // use.
  const GlobalFunctionRows table = GlobalFunctions();
  for (uint32_t i = 0; i < table.count; ++i) {
    // The loop goes on after a match because a name can occur more than once: "Encoding" is both a
    // function and a method, and both rows need the type. The other side of this is that rows
    // sharing a name all receive one type, so this must not be used for a name like MsgBox, whose
    // two forms differ in their result.
    if (std::strcmp(table.rows[i].name, name) == 0) table.rows[i].returnType = type;
  }
}

// Class definitions are fetched here and not in the table's initializer, so creating the rows does
// not call for any of them. Every name that has a kClassTypeLater result must be covered below. A
// definition needed by several rows is fetched once and kept in a local variable.
void CompleteReturnTypes() {
  ObjectDefinition* cursor = MouseCursorClassDefinition();
  SetReturnType("WatchCursor", cursor);
  SetReturnType("IBeamCursor", cursor);
  SetReturnType("ArrowCursor", cursor);
  // The window definition serves both the lookup by index and the lookup by name.
  ObjectDefinition* window = WindowClassDefinition();
  SetReturnType("Window", window);
  SetReturnType("_GetImplicitWindow", window);
  // Both ways of opening a printer return a graphics object, the thing to draw on, and not a
  // printer class.
  ObjectDefinition* graphics = GraphicsClassDefinition();
  SetReturnType("OpenPrinter", graphics);
  SetReturnType("OpenPrinterDialog", graphics);
  SetReturnType("App", ApplicationClassDefinition());
  SetReturnType("Screen", ScreenClassDefinition());
  SetReturnType("EndOfLine", EndOfLineDefinition());
  SetReturnType("Keyboard", KeyboardDefinition());
  // Whole names are compared, so "System" does not touch "SystemFolder", which gets the folder
  // item type below.
  SetReturnType("System", SystemClassDefinition());
  ObjectDefinition* folderItem = FolderItemClassDefinition();
  // These are the names that programs use, and some differ from the export names:
  // "TemporaryFolder" is the row whose export is getTemporaryItemsFolder. Volume belongs in the
  // list too, because a volume is returned as a folder item.
  for (const char* name : {"AppleMenuFolder", "ControlPanelsFolder", "ExtensionsFolder", "DesktopFolder",
                           "PreferencesFolder", "StartupItemsFolder", "ShutdownItemsFolder",
                           "ApplicationSupportFolder", "FontsFolder", "TrashFolder", "SystemFolder", "TemporaryFolder",
                           "DocumentsFolder", "GetTemporaryFolderItem", "GetFolderItem", "GetTrueFolderItem",
                           "Volume"}) {
    SetReturnType(name, folderItem);
  }
  SetReturnType("SpecialFolder", SpecialFolderDefinition());
  SetReturnType("NewMemoryBlock", MemoryBlockClassDefinition());
  ObjectDefinition* textEncoding = TextEncodingClassDefinition();
  // Five names fill six rows, since "Encoding" stands for a function and a method.
  for (const char* name :
       {"Encoding", "GetTextEncoding", "GetInternetTextEncoding", "GetFontTextEncoding", "GuessJapaneseEncoding"}) {
    SetReturnType(name, textEncoding);
  }
  SetReturnType("GetTextConverter", TextConverterClassDefinition());
  SetReturnType("stdin", StandardInputStreamClassDefinition());
  // The two output streams share one class, while stdin has a class of its own.
  ObjectDefinition* output = StandardOutputStreamClassDefinition();
  SetReturnType("stdout", output);
  SetReturnType("stderr", output);
}

// Writes into the parameter arrays and not into the rows, so one assignment reaches each row that
// shares the array: gEncodingParameters[1] completes DefineEncoding and ConvertEncoding in both
// their forms. The indexes follow the order of the entries in the arrays above and have to move
// with them.
void CompleteParameterTypes() {
  ObjectDefinition* textEncoding = TextEncodingClassDefinition();
  gEncodingParameters[1].type = textEncoding;
  // Source and destination are both text encodings; the converter class appears only as the result
  // of GetTextConverter.
  gTextConverterParameters[0].type = textEncoding;
  gTextConverterParameters[1].type = textEncoding;
  gVariantParameter[0].type = VariantClassDefinition();
  // Entry 0 is the text and already has its type, so the date at entry 1 is the one left to fill.
  gParseDateParameters[1].type = DateClassDefinition();
  gMenuParameter[0].type = MenuItemClassDefinition();
  ObjectDefinition* printerSetup = PrinterSetupClassDefinition();
  gPrinterParameter[0].type = printerSetup;
  gPrinterDialogParameters[0].type = printerSetup;
  gPrinterDialogParameters[1].type = WindowClassDefinition();
  // The general object class is used for both, since setting properties and installing an event
  // handler are not tied to one particular class.
  ObjectDefinition* object = ObjectClassDefinition();
  gSetPropertiesParameters[0].type = object;
  gInstallHandlerParameters[0].type = object;
  gExceptionParameter[0].type = RuntimeExceptionClassDefinition();
  gAppParameter[0].type = ApplicationClassDefinition();
  // Console applications have a class of their own, so the two registration functions differ in
  // the type of app as well as in the extra isService parameter.
  gConsoleAppParameters[0].type = ConsoleApplicationClassDefinition();
}

// Supplies the value alone, as StringDefaultParam has already marked the parameter as having a
// default. Until this has run, the default reads as 0. Afterwards Split("a b c") stands for
// Split("a b c", " ").
void CompleteDelimiterDefault() {
  // The default value field holds a 32-bit number, so the string handle is stored as its bits.
  // Both arrays keep this one handle and nothing here releases it; it has to stay valid for as
  // long as the table can be read.
  const uint32_t oneSpace = reinterpret_cast<uint32_t>(StringFromLiteral(" "));
  // Reaches four rows at once: Split and SplitB, each as a function and as a method.
  gSplitParameters[1].defaultValue = oneSpace;
  gJoinParameters[1].defaultValue = oneSpace;
}

}  // namespace

// May be called any number of times; calls after the first return at once. Completion is kept
// apart from GlobalFunctionTable, so fetching the rows does not by itself fill in class types.
void GlobalFunctionTableComplete() {
  static bool completed = false;
  if (completed) return;
  // Set before the work begins, so a call that comes back here while the definitions are being
  // fetched returns instead of starting over. Such a nested caller can find the table partly
  // filled.
  completed = true;
  // These three steps write to different places, namely result types in the rows, types in the
  // parameter arrays and default values, so none depends on another having run.
  CompleteReturnTypes();
  CompleteParameterTypes();
  CompleteDelimiterDefault();
}

// Gives the same address on every call, so a pointer taken before completion shows the class types
// once they are filled in. The const result keeps callers from changing rows that everyone shares.
const ClassMethodEntry* GlobalFunctionTable() { return GlobalFunctions().rows; }

// The number is fixed when the program is compiled and does not change on completion, so it may be
// read before or after that step.
uint32_t GlobalFunctionTableCount() { return GlobalFunctions().count; }

// Gives the kernel a way to reach this table through pointers. Taking the addresses runs none of
// the three functions, so installing costs neither the table nor any class definition.
void InstallGlobalFunctionsIntoKernel() {
  // Static because the kernel is handed its address, which must remain good after this function
  // returns. The members are filled by position, in the order in which a reader needs them:
  // complete, then rows, then count.
  static const GlobalFunctionOperations kGlobalFunctions = {&GlobalFunctionTableComplete, &GlobalFunctionTable,
                                                            &GlobalFunctionTableCount};
  gGlobalFunctionTable.Install(&kGlobalFunctions);
}

}  // namespace kq
