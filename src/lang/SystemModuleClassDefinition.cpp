/*
 * Turns two tables, one of properties and one of methods, into the class definition of the System
 * object. Rows that start with a null code pointer get it from SystemModuleInstallCode, which
 * matches export names. SystemModuleInstallClasses only queues functions that give a member's
 * class; BuildSystemClass calls them on the first request for the definition. The tables are read
 * once for that build, so both installs must come before the first call of SystemClassDefinition
 * or SystemModuleObject.
 */
#include <cstring>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/platform/SharedLibraryPosix.h"
#include "lang/SystemModule.h"
#include "lang/SystemModuleMembers.h"

namespace kq {
namespace {

// A row without code is a member of a floor above, which installs its code.
ClassPropertyEntry gSystemProperties[] = {
    {0, "SerialPortCount", &kIntegerType, nullptr, "getSerialPortCount", nullptr, nullptr,
     0, 0},
    {0, "MouseX", &kIntegerType, CodeAddress(&getMouseX), "getMouseX", nullptr, nullptr, 0, 0},
    {0, "MouseY", &kIntegerType, CodeAddress(&getMouseY), "getMouseY", nullptr, nullptr, 0, 0},
    {0, "MouseDown", &kBooleanType, CodeAddress(&getMouseDown), "getMouseDown", nullptr, nullptr, 0, 0},
    {0, "KeyScript", &kIntegerType, CodeAddress(&systemGetKeyScript), "systemGetKeyScript",
     CodeAddress(&systemSetKeyScript), "systemSetKeyScript", 0, 0},
    {0, "Quicktime", nullptr, nullptr, "systemGetQTInstallStatus", nullptr, nullptr,
     0, 0},
    {0, "KeyChain", nullptr, nullptr, "systemGetDefaultKeyChain",
     nullptr, "systemSetDefaultKeyChain", 0, 0},
    {0, "KeyChainCount", &kIntegerType, nullptr, "systemGetKeyChainCount", nullptr,
     nullptr, 0, 0},
    {0, "Cursors", nullptr, nullptr, "GetCursorsClass", nullptr, nullptr, 0, 0},
    {0, "NetworkInterfaceCount", &kIntegerType, nullptr,
     "SystemGetNetworkInterfaceCount", nullptr, nullptr, 0, 0},
    {0, "PenPressure", &kDoubleType, CodeAddress(&SystemGetPenPressure), "SystemGetPenPressure", nullptr, nullptr,
     0, 0},
    {0, "PenType", &kIntegerType, CodeAddress(&SystemGetPenType), "SystemGetPenType", nullptr, nullptr, 0, 0},
    {0, "Network", nullptr, nullptr, "SystemGetNetwork", nullptr, nullptr, 0, 0},
};

// Serves SerialPort, GetNetworkInterface and PenButtonPushed, so a change here alters all three
// signatures.
const ClassParameterEntry kIndexParameter[] = {
    {"Index", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kPathParameter[] = {
    {"path", &kStringType, 0, 0, 0, 0, {}},
};

// The 1 on result goes with the pointer that systemGestalt takes for it and writes through; code
// is passed as a plain value.
const ClassParameterEntry kGestaltParameters[] = {
    {"code", &kOSTypeType, 0, 0, 0, 0, {}},
    {"result", &kIntegerType, 1, 0, 0, 0, {}},
};

const ClassParameterEntry kPixelParameters[] = {
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kNameParameter[] = {
    {"Name", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kLogParameters[] = {
    {"level", &kIntegerType, 0, 0, 0, 0, {}},
    {"msg", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kDebugLogParameters[] = {
    {"msg", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kFunctionAvailableParameters[] = {
    {"functionName", &kStringType, 0, 0, 0, 0, {}},
    {"libraryName", &kStringType, 0, 0, 0, 0, {}},
};

// The backdrop is of the class of the frame that _DrawWindow returns, typed
// when the definition is built.
ClassParameterEntry gDrawWindowParameters[] = {
    {"title", &kStringType, 0, 0, 0, 0, {}},        {"width", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},      {"frameType", &kIntegerType, 0, 0, 0, 0, {}},
    {"minBox", &kBooleanType, 0, 0, 0, 0, {}},      {"maxBox", &kBooleanType, 0, 0, 0, 0, {}},
    {"closeBox", &kBooleanType, 0, 0, 0, 0, {}},    {"growBox", &kBooleanType, 0, 0, 0, 0, {}},
    {"backDrop", nullptr, 0, 0, 0, 0, {}},          {"stretchBackDrop", &kBooleanType, 0, 0, 0, 0, {}},
    {"pictureFillColor", &kColorType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kWindowMetricsParameters[] = {
    {"frameType", &kIntegerType, 0, 0, 0, 0, {}},
    {"captionHeight", &kIntegerType, 1, 0, 0, 0, {}},
    {"borderWidth", &kIntegerType, 1, 0, 0, 0, {}},
    {"borderHeight", &kIntegerType, 1, 0, 0, 0, {}},
};

const ClassParameterEntry kLocalizedStringParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"defaultValue", &kStringType, 0, 0, 0, 0, {}},
};

// The number after a parameter table is its length, written by hand, so a parameter added to
// gDrawWindowParameters also means raising the 11. A null return type stands on methods that
// return nothing, such as Log, and on those whose class is set later by SetMethodReturnType.
// EnvironmentVariable fills both function slots, the first to read and the second to assign.
ClassMethodEntry gSystemMethods[] = {
    {"SerialPort", nullptr, kIndexParameter, 1, {nullptr, "getSerialPort", {}}, {}, 0, 0, 0},
    {"SerialPort", nullptr, kPathParameter, 1, {nullptr, "getSerialPortByPath", {}}, {}, 0,
     0, 0},
    {"Gestalt", &kBooleanType, kGestaltParameters, 2, {CodeAddress(&systemGestalt), "systemGestalt", {}}, {}, 0, 0,
     0},
    {"CommandLine", &kStringType, nullptr, 0, {CodeAddress(&SystemGetCommandLine), "SystemGetCommandLine", {}}, {},
     0, 0, 0},
    {"Pixel", &kColorType, kPixelParameters, 2, {CodeAddress(&systemPixel), "systemPixel", {}}, {}, 0, 0, 0},
    {"GetNetworkInterface", nullptr, kIndexParameter, 1,
     {nullptr, "GetNetworkInterfaceObject", {}}, {}, 0, 0, 0},
    {"PenButtonPushed", &kBooleanType, kIndexParameter, 1,
     {CodeAddress(&SystemGetPenButton), "SystemGetPenButton", {}}, {}, 0, 0, 0},
    {"EnvironmentVariable", &kStringType, kNameParameter, 1,
     {CodeAddress(&SystemGetEnvVariable), "SystemGetEnvVariable", {}},
     {CodeAddress(&SystemSetEnvVariable), "SystemSetEnvVariable", {}}, 0, 0, 0},
    {"Log", nullptr, kLogParameters, 2, {CodeAddress(&SystemLogger), "SystemLogger", {}}, {}, 0, 0, 0},
    {"DebugLog", nullptr, kDebugLogParameters, 1, {CodeAddress(&SystemDebugLogger), "SystemDebugLogger", {}}, {}, 0,
     0, 0},
    {"IsFunctionAvailable", &kBooleanType, kFunctionAvailableParameters, 2,
     {CodeAddress(&IsFunctionAvailable), "IsFunctionAvailable", {}}, {}, 0, 0, 0},
    {"_DrawWindow", nullptr, gDrawWindowParameters, 11, {nullptr, "SystemDrawWindow", {}},
     {}, 0, 0, 0},
    {"_GetWindowMetrics", &kBooleanType, kWindowMetricsParameters, 4,
     {nullptr, "SystemGetWindowMetrics", {}}, {}, 0, 0, 0},
    {"_GetLocalizedString", &kStringType, kLocalizedStringParameters, 2,
     {CodeAddress(&SystemGetLocalizedString), "SystemGetLocalizedString", {}}, {}, 0, 0, 0},
};

// Goes on after a match because names may repeat: SerialPort has two rows, by index and by path,
// and both must return the same class.
void SetMethodReturnType(const char* name, const void* type) {
  for (ClassMethodEntry& method : gSystemMethods) {
    if (std::strcmp(method.name, name) == 0) method.returnType = type;
  }
}

// A row without a setter has a null export name, which strcmp must not be given. A match
// overwrites whatever the slot holds; otherwise the slot is left alone.
void InstallCodeOf(void** slot, const char* exportName, const SystemModuleCode& code) {
  if (exportName && std::strcmp(exportName, code.exportName) == 0) *slot = code.code;
}

// The classes are asked for only when the module's class is built: their own
// definitions may need classes that are not built yet at installation. There
// is room for the classes of every floor's members.
constexpr size_t kMostInstalledClasses = 8;
// Entries are copied here but their member strings are not, so those must still exist when the
// class is built.
SystemModuleClass gInstalledClasses[kMostInstalledClasses];
size_t gInstalledClassCount = 0;

// An installed member may be a property or a method, so its name is tried against both tables:
// Quicktime is a row of the first, SerialPort of the second.
void SetMemberClass(const SystemModuleClass& installed) {
  ObjectDefinition* definition = installed.definition();
  SetPropertyType(gSystemProperties, installed.member, definition);
  SetMethodReturnType(installed.member, definition);
  if (std::strcmp(installed.member, "_DrawWindow") != 0) return;
  for (ClassParameterEntry& parameter : gDrawWindowParameters) {
    if (std::strcmp(parameter.name, "backDrop") == 0) parameter.type = definition;
  }
}

ObjectDefinition* BuildSystemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("_SystemClass", nullptr, kObjectHeaderSize);
  // The types must be in the rows before the calls below read them. Members are set in the order
  // of installation, so a later class for the same method replaces an earlier one.
  for (size_t i = 0; i < gInstalledClassCount; ++i) SetMemberClass(gInstalledClasses[i]);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gSystemProperties, CountOf(gSystemProperties)));
  ClassDefMethodsFromTable(definition, gSystemMethods, CountOf(gSystemMethods));
  return definition;
}

}  // namespace

ObjectDefinition* SystemClassDefinition() {
  // The first call builds the definition and later calls return the same one. A class function
  // called during the build must not come back here, since entering a static's initialisation
  // again from within it is undefined behaviour.
  static ObjectDefinition* const definition = BuildSystemClass();
  return definition;
}

// Each entry is compared with the getter, setter and method names of both tables, and each slot
// that matches gets the code. An entry that matches no row changes nothing and gives no sign.
void SystemModuleInstallCode(const SystemModuleCode* codes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const SystemModuleCode& code = codes[i];
    for (ClassPropertyEntry& property : gSystemProperties) {
      InstallCodeOf(&property.getter, property.getterName, code);
      InstallCodeOf(&property.setter, property.setterName, code);
    }
    for (ClassMethodEntry& method : gSystemMethods) {
      InstallCodeOf(&method.function.toc, method.function.exportName, code);
      InstallCodeOf(&method.secondFunction.toc, method.secondFunction.exportName, code);
    }
  }
}

void SystemModuleInstallClasses(const SystemModuleClass* classes, size_t count) {
  // Appends, so several floors can call this in turn. Filling stops at kMostInstalledClasses: with
  // 6 held and 4 offered, the first 2 are taken and the others ignored.
  for (size_t i = 0; i < count && gInstalledClassCount < kMostInstalledClasses; ++i) {
    gInstalledClasses[gInstalledClassCount++] = classes[i];
  }
}

RuntimeObjectHeader* SystemModuleObject() {
  // The first call also builds the class, so the installs have to be done by then.
  static RuntimeObjectHeader* const system = ObjectDefinitionNewInstance(SystemClassDefinition());
  return system;
}

}  // namespace kq
