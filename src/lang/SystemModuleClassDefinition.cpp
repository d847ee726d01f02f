#include <cstring>

#include "graphics/Picture.h"  // floor: the System module hands out pictures
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/platform/SharedLibraryPosix.h"
#include "lang/SystemModule.h"
#include "net/SerialPortClass.h"  // floor: the System module lists the serial ports
#include "ui/MouseCursorStock.h"  // floor: the System module hands out the stock mouse cursors
#include "unsupported/KeyChain.h"  // floor: the System module hands out the key chain stubs

namespace kq {
namespace {

ClassPropertyEntry gSystemProperties[] = {
    {0, "SerialPortCount", &kIntegerType, CodeAddress(&getSerialPortCount), "getSerialPortCount", nullptr, nullptr,
     0, 0},
    {0, "MouseX", &kIntegerType, CodeAddress(&getMouseX), "getMouseX", nullptr, nullptr, 0, 0},
    {0, "MouseY", &kIntegerType, CodeAddress(&getMouseY), "getMouseY", nullptr, nullptr, 0, 0},
    {0, "MouseDown", &kBooleanType, CodeAddress(&getMouseDown), "getMouseDown", nullptr, nullptr, 0, 0},
    {0, "KeyScript", &kIntegerType, CodeAddress(&systemGetKeyScript), "systemGetKeyScript",
     CodeAddress(&systemSetKeyScript), "systemSetKeyScript", 0, 0},
    {0, "Quicktime", nullptr, CodeAddress(&systemGetQTInstallStatus), "systemGetQTInstallStatus", nullptr, nullptr,
     0, 0},
    {0, "KeyChain", nullptr, CodeAddress(&systemGetDefaultKeyChain), "systemGetDefaultKeyChain",
     CodeAddress(&systemSetDefaultKeyChain), "systemSetDefaultKeyChain", 0, 0},
    {0, "KeyChainCount", &kIntegerType, CodeAddress(&systemGetKeyChainCount), "systemGetKeyChainCount", nullptr,
     nullptr, 0, 0},
    {0, "Cursors", nullptr, CodeAddress(&GetCursorsClass), "GetCursorsClass", nullptr, nullptr, 0, 0},
    {0, "NetworkInterfaceCount", &kIntegerType, CodeAddress(&SystemGetNetworkInterfaceCount),
     "SystemGetNetworkInterfaceCount", nullptr, nullptr, 0, 0},
    {0, "PenPressure", &kDoubleType, CodeAddress(&SystemGetPenPressure), "SystemGetPenPressure", nullptr, nullptr,
     0, 0},
    {0, "PenType", &kIntegerType, CodeAddress(&SystemGetPenType), "SystemGetPenType", nullptr, nullptr, 0, 0},
    {0, "Network", nullptr, CodeAddress(&SystemGetNetwork), "SystemGetNetwork", nullptr, nullptr, 0, 0},
};

const ClassParameterEntry kIndexParameter[] = {
    {"Index", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kPathParameter[] = {
    {"path", &kStringType, 0, 0, 0, 0, {}},
};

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

// The backdrop is a Picture, typed when the definition is built.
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

ClassMethodEntry gSystemMethods[] = {
    {"SerialPort", nullptr, kIndexParameter, 1, {CodeAddress(&getSerialPort), "getSerialPort", {}}, {}, 0, 0, 0},
    {"SerialPort", nullptr, kPathParameter, 1, {CodeAddress(&getSerialPortByPath), "getSerialPortByPath", {}}, {}, 0,
     0, 0},
    {"Gestalt", &kBooleanType, kGestaltParameters, 2, {CodeAddress(&systemGestalt), "systemGestalt", {}}, {}, 0, 0,
     0},
    {"CommandLine", &kStringType, nullptr, 0, {CodeAddress(&SystemGetCommandLine), "SystemGetCommandLine", {}}, {},
     0, 0, 0},
    {"Pixel", &kColorType, kPixelParameters, 2, {CodeAddress(&systemPixel), "systemPixel", {}}, {}, 0, 0, 0},
    {"GetNetworkInterface", nullptr, kIndexParameter, 1,
     {CodeAddress(&GetNetworkInterfaceObject), "GetNetworkInterfaceObject", {}}, {}, 0, 0, 0},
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
    {"_DrawWindow", nullptr, gDrawWindowParameters, 11, {CodeAddress(&SystemDrawWindow), "SystemDrawWindow", {}},
     {}, 0, 0, 0},
    {"_GetWindowMetrics", &kBooleanType, kWindowMetricsParameters, 4,
     {CodeAddress(&SystemGetWindowMetrics), "SystemGetWindowMetrics", {}}, {}, 0, 0, 0},
    {"_GetLocalizedString", &kStringType, kLocalizedStringParameters, 2,
     {CodeAddress(&SystemGetLocalizedString), "SystemGetLocalizedString", {}}, {}, 0, 0, 0},
};

void SetMethodReturnType(const char* name, const void* type) {
  for (ClassMethodEntry& method : gSystemMethods) {
    if (std::strcmp(method.name, name) == 0) method.returnType = type;
  }
}

ObjectDefinition* BuildSystemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("_SystemClass", nullptr, kObjectHeaderSize);
  SetPropertyType(gSystemProperties, "Quicktime", QuicktimeInstallStatusClassDefinition());
  SetPropertyType(gSystemProperties, "Cursors", CursorsClassDefinition());
  SetPropertyType(gSystemProperties, "Network", NetworkClassDefinition());
  SetPropertyType(gSystemProperties, "KeyChain", KeyChainClassDefinition());
  SetMethodReturnType("GetNetworkInterface", NetworkInterfaceClassDefinition());
  SetMethodReturnType("SerialPort", SerialPortClassDefinition());
  SetMethodReturnType("_DrawWindow", PictureClassDefinition());
  for (ClassParameterEntry& parameter : gDrawWindowParameters) {
    if (std::strcmp(parameter.name, "backDrop") == 0) parameter.type = PictureClassDefinition();
  }
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gSystemProperties, CountOf(gSystemProperties)));
  ClassDefMethodsFromTable(definition, gSystemMethods, CountOf(gSystemMethods));
  return definition;
}

}  // namespace

ObjectDefinition* SystemClassDefinition() {
  static ObjectDefinition* const definition = BuildSystemClass();
  return definition;
}

RuntimeObjectHeader* SystemModuleObject() {
  static RuntimeObjectHeader* const system = ObjectDefinitionNewInstance(SystemClassDefinition());
  return system;
}

}  // namespace kq
