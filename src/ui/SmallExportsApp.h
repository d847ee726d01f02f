// Small exports of the application's context: its object, the current
// event, the theme colours without a system-colour index, and the AppleEvent
// entries that do nothing here.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported.
// The application object, with a reference.
RuntimeObjectHeader* getAppObject();
// The System module's object; no reference added.
RuntimeObjectHeader* getSystemObject();
// Whether the event being handled is a press of the contextual-menu button.
bool IsCMMClick();
// 0x00RRGGBB.
uint32_t GetDisabledTextColor();
uint32_t getHilightColor();
// There are no AppleEvents on this platform: nil.
RuntimeObjectHeader* newAppleEventObject();
RuntimeObjectHeader* getAppleEventTarget();
RuntimeObjectHeader* newAppleEventTarget();

}  // namespace kq
