// The application's Keyboard object ("_Keyboard"): the modifiers of the last
// user event, the keys held down now, and the names of key codes. Key codes
// are the classic virtual key codes (Tab 0x30, Escape 0x35, ...).
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Masks that stand for the platform's menu-shortcut modifiers.
constexpr int32_t kMenuShortcutMask = -1;
constexpr int32_t kAlternateMenuShortcutMask = -2;

ObjectDefinition* KeyboardDefinition();

// Exported.
RuntimeObjectHeader* getKeyboardObject();
bool modifierKeyGetter(RuntimeObjectHeader* keyboard, int32_t mask);
bool asyncModifierKeyGetter(RuntimeObjectHeader* keyboard, int32_t mask);
bool keyboardAsyncKeyDown(RuntimeObjectHeader* keyboard, int32_t keyCode);
TULOstring keyboardKeyName(RuntimeObjectHeader* keyboard, int32_t keyCode);

}  // namespace kq
