// The System module: one object of "_SystemClass" whose members reach the
// mouse, the screen, the environment, the command line, the network
// interfaces and the system log. Members take the System object first and
// ignore it, as compiled code calls them as methods of that object.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

ObjectDefinition* SystemClassDefinition();
ObjectDefinition* NetworkInterfaceClassDefinition();
ObjectDefinition* NetworkClassDefinition();
ObjectDefinition* QuicktimeInstallStatusClassDefinition();

// The one System object, made on first use and kept; no reference is added.
RuntimeObjectHeader* SystemModuleObject();

struct NetworkInterfaceObject {
  RuntimeObjectHeader header;
  int32_t index;
};
static_assert(sizeof(NetworkInterfaceObject) == 28 && offsetof(NetworkInterfaceObject, index) == 24,
              "NetworkInterface instance");

// Exported. Object and string results carry one reference for the caller.
int32_t getMouseX(RuntimeObjectHeader* system, int32_t parameter);
int32_t getMouseY(RuntimeObjectHeader* system, int32_t parameter);
bool getMouseDown(RuntimeObjectHeader* system, int32_t parameter);
uint32_t systemPixel(RuntimeObjectHeader* system, int32_t x, int32_t y);

int32_t systemGestalt(RuntimeObjectHeader* system, int32_t selector, int32_t* result);
int32_t systemGetKeyScript(RuntimeObjectHeader* system, int32_t parameter);
void systemSetKeyScript(RuntimeObjectHeader* system, int32_t parameter, int32_t value);
RuntimeObjectHeader* systemGetQTInstallStatus(RuntimeObjectHeader* system, int32_t parameter);
bool QTInstalledGetter(RuntimeObjectHeader* status, int32_t parameter);

TULOstring SystemGetCommandLine(RuntimeObjectHeader* system);
TULOstring SystemGetEnvVariable(RuntimeObjectHeader* system, TULOstring name);
void SystemSetEnvVariable(RuntimeObjectHeader* system, TULOstring name, TULOstring value);
void SystemLogger(RuntimeObjectHeader* system, int32_t level, TULOstring message);
void SystemDebugLogger(RuntimeObjectHeader* system, TULOstring message);
// The syslog priority of a System.Log level.
int SystemLogPriority(int32_t level);
// The current theme's frame: caption height, side border and bottom border;
// all 0, and the result 0, when the theme gives none.
int32_t SystemGetWindowMetrics(RuntimeObjectHeader* system, int32_t frameType, int32_t* captionHeight,
                               int32_t* borderWidth, int32_t* borderHeight);
// The translation of name from the application's message catalogue, else defaultValue.
TULOstring SystemGetLocalizedString(RuntimeObjectHeader* system, TULOstring name, TULOstring defaultValue);

// The window's mouse events record the pressure of a tablet pen.
void SystemRecordPenPressure(double pressure);
double SystemGetPenPressure(RuntimeObjectHeader* system, int32_t parameter);
int32_t SystemGetPenType(RuntimeObjectHeader* system, int32_t parameter);
// False for an index outside 0 to 31.
bool SystemGetPenButton(RuntimeObjectHeader* system, int32_t index);

// A new Picture of a whole window frame drawn with the current theme; nil
// without a theme and for a size below 1. The backdrop is borrowed.
RuntimeObjectHeader* SystemDrawWindow(RuntimeObjectHeader* system, TULOstring title, int32_t width, int32_t height,
                                      int32_t frameType, bool minBox, bool maxBox, bool closeBox, bool growBox,
                                      RuntimeObjectHeader* backDrop, bool stretchBackDrop, uint32_t pictureFillColor);

int32_t SystemGetNetworkInterfaceCount(RuntimeObjectHeader* system, int32_t parameter);
RuntimeObjectHeader* GetNetworkInterfaceObject(RuntimeObjectHeader* system, int32_t index);
void NetworkInterfaceCtor(RuntimeObjectHeader* networkInterface);
TULOstring SystemGetMACAddress(RuntimeObjectHeader* networkInterface, int32_t parameter);
TULOstring SystemGetIPAddress(RuntimeObjectHeader* networkInterface, int32_t parameter);
TULOstring SystemGetSubnetMask(RuntimeObjectHeader* networkInterface, int32_t parameter);

RuntimeObjectHeader* SystemGetNetwork(RuntimeObjectHeader* system, int32_t parameter);
bool NetworkSafeToConnect(RuntimeObjectHeader* network);
TULOstring NetworkLookupIPAddress(RuntimeObjectHeader* network, TULOstring hostName);
TULOstring NetworkLookupDNSAddress(RuntimeObjectHeader* network, TULOstring address);
void NetworkWakeOnLAN(RuntimeObjectHeader* network, TULOstring address, TULOstring hardwareAddress);

}  // namespace kq
