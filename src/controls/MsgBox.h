// MsgBox, and the pieces of it that do not need a display.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Splits the text at its first empty line, when that comes after the first
// byte: the part before is the message, the part after the explanation (nil
// when there is none). Both handles are set; the caller owns the results.
void MsgBoxSplitText(TULOstring text, TULOstring* message, TULOstring* explanation);

// The value MsgBox returns for the button the dialog reports.
int32_t MsgBoxResult(int32_t pressedButton, int32_t actionResult, int32_t cancelResult, int32_t alternateResult);

// Exported. A text holding an empty line shows the part after it as the explanation.
void RuntimeMsgBox(TULOstring text);
int32_t VB_RuntimeMsgBox(TULOstring text, int32_t buttons, TULOstring title);

}  // namespace kq
