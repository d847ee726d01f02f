// The System module: one object of "_SystemClass" whose members reach the
// mouse, the screen, the environment, the command line and the system log;
// the floors above install the members that are theirs (SystemModuleMembers.h).
// Members take the System object first and ignore it, as compiled code calls
// them as methods of that object.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

ObjectDefinition* SystemClassDefinition();

// The one System object, made on first use and kept; no reference is added.
RuntimeObjectHeader* SystemModuleObject();

// Exported. Object and string results carry one reference for the caller.
int32_t getMouseX(RuntimeObjectHeader* system, int32_t parameter);
int32_t getMouseY(RuntimeObjectHeader* system, int32_t parameter);
bool getMouseDown(RuntimeObjectHeader* system, int32_t parameter);
uint32_t systemPixel(RuntimeObjectHeader* system, int32_t x, int32_t y);

int32_t systemGestalt(RuntimeObjectHeader* system, int32_t selector, int32_t* result);
int32_t systemGetKeyScript(RuntimeObjectHeader* system, int32_t parameter);
void systemSetKeyScript(RuntimeObjectHeader* system, int32_t parameter, int32_t value);

TULOstring SystemGetCommandLine(RuntimeObjectHeader* system);
TULOstring SystemGetEnvVariable(RuntimeObjectHeader* system, TULOstring name);
void SystemSetEnvVariable(RuntimeObjectHeader* system, TULOstring name, TULOstring value);
void SystemLogger(RuntimeObjectHeader* system, int32_t level, TULOstring message);
void SystemDebugLogger(RuntimeObjectHeader* system, TULOstring message);
// The syslog priority of a System.Log level.
int SystemLogPriority(int32_t level);
// The translation of name from the application's message catalogue, else defaultValue.
TULOstring SystemGetLocalizedString(RuntimeObjectHeader* system, TULOstring name, TULOstring defaultValue);

// The window's mouse events record the pressure of a tablet pen.
void SystemRecordPenPressure(double pressure);
double SystemGetPenPressure(RuntimeObjectHeader* system, int32_t parameter);
int32_t SystemGetPenType(RuntimeObjectHeader* system, int32_t parameter);
// False for an index outside 0 to 31.
bool SystemGetPenButton(RuntimeObjectHeader* system, int32_t index);

}  // namespace kq
