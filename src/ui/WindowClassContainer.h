// ContainerControl: a window placed inside another window, where an
// EmbeddedWindowControl stands for it. Most of its properties pass through
// to that control.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported. The pass-through accessors take the field's offset in the
// EmbeddedWindowControl; they answer 0 (or do nothing) while there is none.
void eWindowInitialParentSetter(RuntimeObjectHeader* container, int32_t param, TULOstring name);
// The offset comes from the accessor's row in the property table, so a row must pair each of these
// with a field of the matching type: integer, Boolean or string.
int32_t eWindowIntPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset);
bool eWindowBoolPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset);
void eWindowBoolPassThroughSetter(RuntimeObjectHeader* container, uint32_t offset, bool value);
TULOstring eWindowStringPassThroughGetter(RuntimeObjectHeader* container, uint32_t offset);
// From here on param is ignored. It fills the place where the pass-through accessors take their
// offset, and the table rows give 0 for it unless a pass-through getter shares the row.
bool eWindowEnabledGetter(RuntimeObjectHeader* container, int32_t param);
// The result carries a reference that the caller must release.
RuntimeObjectHeader* eWindowControlGetter(RuntimeObjectHeader* container, int32_t param);
// Also returns a reference, but reads the container's own field rather than the control's.
RuntimeObjectHeader* eWindowContainingWindowGettter(RuntimeObjectHeader* container, int32_t param);
RuntimeObjectHeader* eWindowParentGetter(RuntimeObjectHeader* container, int32_t param);
void eWindowParentSetter(RuntimeObjectHeader* container, int32_t param, RuntimeObjectHeader* parent);
int32_t eWindowTabIndexGetter(RuntimeObjectHeader* container, int32_t param);
void eWindowTabIndexSetter(RuntimeObjectHeader* container, int32_t param, int32_t index);
bool eWindowTabStopGetter(RuntimeObjectHeader* container, int32_t param);
void eWindowTabStopSetter(RuntimeObjectHeader* container, int32_t param, bool tabStop);
void eWindowTabPanelIndexSetter(RuntimeObjectHeader* container, int32_t param, int32_t index);
void eWindowEnabledSetter(RuntimeObjectHeader* container, int32_t param, bool enabled);
void eWindowAutoDeactivateSetter(RuntimeObjectHeader* container, int32_t param, bool autoDeactivate);
void eWindowHelpTagSetter(RuntimeObjectHeader* container, int32_t param, TULOstring text);

// Compiled code may leave out the last four arguments; the method table then supplies 0, 0, -1 and
// -1.
void EmbedWithin(RuntimeObjectHeader* container, RuntimeObjectHeader* hostWindow, int32_t left, int32_t top,
                 int32_t width, int32_t height);
// Registered under the name EmbedWithin too, as a second overload with the same defaults.
void EmbedWithinControl(RuntimeObjectHeader* container, RuntimeObjectHeader* hostControl, int32_t left, int32_t top,
                        int32_t width, int32_t height);
// The page has no default, so it must be given along with the panel.
void EmbedWithinPanel(RuntimeObjectHeader* container, RuntimeObjectHeader* panel, int32_t page, int32_t left,
                      int32_t top, int32_t width, int32_t height);

}  // namespace kq
