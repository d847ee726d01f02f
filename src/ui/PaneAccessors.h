// Property accessors of control classes whose value lives both in the
// control and in a field of its pane. The parameter packs the two offsets:
// bits 0 to 9 the field in the control, bits 20 to 29 the field in the pane.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "ui/GTKHelpers.h"

namespace kq {

// Exported. A getter reads the pane's field when there is a pane; a setter
// writes the pane's field and refreshes the pane, then the control's field.
int32_t paneIntGetter(RuntimeObjectHeader* control, uint32_t packed);
void paneIntSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value);
int32_t paneShortGetter(RuntimeObjectHeader* control, uint32_t packed);
void paneShortSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value);
int32_t paneBoolGetter(RuntimeObjectHeader* control, uint32_t packed);
void paneBoolSetter(RuntimeObjectHeader* control, uint32_t packed, int32_t value);
TULOstring paneStringGetter(RuntimeObjectHeader* control, uint32_t packed);
void paneStringSetter(RuntimeObjectHeader* control, uint32_t packed, TULOstring value);
RuntimeObjectHeader* paneObjGetter(RuntimeObjectHeader* control, uint32_t packed);
void paneObjSetter(RuntimeObjectHeader* control, uint32_t packed, RuntimeObjectHeader* value);

// The colours of frames, fills, text, tinges and bevels, index 0 to 6 in
// that order: the current GTK theme's, except the two tinges, which are
// fixed. rgb (16-bit components) and packed (0x00RRGGBB) may be nil.
void RuntimeSystemColor(int32_t index, ThemeRGB* rgb, uint32_t* packed);

// Exported. Each answers its colour as 0x00RRGGBB.
uint32_t getFrameColor();
uint32_t getFillColor();
uint32_t getTextColor();
uint32_t getLightTingeColor();
uint32_t getDarkTingeColor();
uint32_t getLightBevelColor();
uint32_t getDarkBevelColor();

}  // namespace kq
