// Menu items that act on their own when the application leaves them alone:
// QuitMenuItem quits, PrefsMenuItem only offers the command, and AppleMenuItem
// is a plain MenuItem here.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* AppleMenuItemClassDefinition();
ObjectDefinition* QuitMenuItemClassDefinition();
ObjectDefinition* PrefsMenuItemClassDefinition();

// Exported. They stand in for the MenuItem Action event and always take the command.
int32_t QuitMenuAction(RuntimeObjectHeader* item);
int32_t PrefsMenuAction(RuntimeObjectHeader* item);

}  // namespace kq
