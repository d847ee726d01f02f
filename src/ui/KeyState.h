// The keyboard as the key snooper sees it: the keys held down now and the
// modifier word of the last user event (0x100 Command, 0x200 Shift, 0x800 Alt,
// 0x1000 Control). Main thread only.
#pragma once

#include <cstdint>

namespace kq {

uint16_t KeyStateModifiers();
void KeyStateSetModifiers(uint16_t modifiers);

// Keys are held by hardware key code, so that a key counts as down whatever
// level (Shift, Caps Lock) made it produce its keysym. Each press and release
// recomputes the modifier word from the Shift, Alt and Control keys held.
void KeyStateRecordPress(uint16_t hardwareKeycode);
void KeyStateRecordRelease(uint16_t hardwareKeycode);
// Keys released while another program had the focus were never seen to go up.
void KeyStateClear();

// Whether a key that produces the keysym on any level of the keymap is down.
bool KeyStateKeysymIsDown(uint32_t keysym);

// Classic key codes 0 to 127 through the classic key-code table; any other
// value is taken as a keysym.
uint32_t ClassicKeyCodeToKeysym(uint32_t code);
bool KeyStateClassicKeyIsDown(uint32_t code);

}  // namespace kq
