// The button sets of MsgBox: which buttons a MsgBox code shows, what they
// say, which one is the default, and the icon.
#pragma once

#include <cstdint>

#include "controls/MessageDialog.h"

namespace kq {

// Bits 0-3 of code choose the buttons, bits 4-6 the icon and bits 8-9 the
// default button. The three results, which the caller presets to 1, 2 and 5,
// receive the values MsgBox returns for the action, cancel and alternate buttons.
void MsgBoxConfigureButtons(MessageDialogObject* dialog, int32_t code, int32_t* actionResult,
                            int32_t* cancelResult, int32_t* alternateResult);

}  // namespace kq
