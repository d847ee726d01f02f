// How plug-ins draw into the application's controls and make them redraw.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported. A new Graphics (the caller's reference) drawing into the
// control's pane; nil without a pane.
RuntimeObjectHeader* TULOGetControlGraphics(RuntimeObjectHeader* control);
// The whole control, or the rectangle, redrawn with its background.
void TULOInvalidateControl(RuntimeObjectHeader* control);
void TULOInvalidateControlRect(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t right,
                               int32_t bottom);
// The pane's GTK widget; nil without a pane.
void* TULOGetControlHandle(RuntimeObjectHeader* control);

// Exported. The setters of plug-in properties that redraw the control: each
// writes the field as the plain setter does, then redraws a control's pane.
void intInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
void boolInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
void stringInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value);
void objInvalidateSetter(RuntimeObjectHeader* object, uint32_t offset, RuntimeObjectHeader* value);

}  // namespace kq
