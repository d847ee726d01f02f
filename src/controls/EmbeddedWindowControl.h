// The EmbeddedWindowControl: a canvas that shows a ContainerControl (its
// template window) inside another window and hands the control's events on
// to that window's handlers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/Canvas.h"
#include "kernel/strings/StringRecord.h"
#include "ui/EmbeddedWindowControlSeam.h"

namespace kq {

struct EmbeddedWindowControlObject {
  CanvasObject canvas;
  RuntimeObjectHeader* templateWindow;  // held
};
static_assert(sizeof(EmbeddedWindowControlObject) == 148, "EmbeddedWindowControl instance");
static_assert(offsetof(EmbeddedWindowControlObject, templateWindow) == kEmbeddedTemplateWindowOffset &&
                  offsetof(CanvasObject, acceptFocus) == kEmbeddedAcceptFocusOffset &&
                  offsetof(CanvasObject, acceptTabs) == kEmbeddedAcceptTabsOffset &&
                  offsetof(CanvasObject, useFocusRing) == kEmbeddedUseFocusRingOffset &&
                  offsetof(CanvasObject, eraseBackground) == kEmbeddedEraseBackgroundOffset,
              "EmbeddedWindowControl fields");

ObjectDefinition* EmbeddedWindowControlClassDefinition();
// Registers the class and hands it to the control framework, which makes one
// for every ContainerControl.
void RegisterEmbeddedWindowControlClass();

// Exported.
void EmbeddedWindowControlInitializer(RuntimeObjectHeader* control);
void EmbeddedWindowControlFinalizer(RuntimeObjectHeader* control);
void ewcOpen(RuntimeObjectHeader* control);
void ewcClose(RuntimeObjectHeader* control);
void ewcMouseMove(RuntimeObjectHeader* control, int32_t x, int32_t y);
void ewcMouseEnter(RuntimeObjectHeader* control);
void ewcMouseExit(RuntimeObjectHeader* control);
void ewcDropObject(RuntimeObjectHeader* control, RuntimeObjectHeader* item, int32_t action);
bool ewcMouseWheel(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t dx, int32_t dy);
void ewcPaint(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics);
bool ewcMouseDown(RuntimeObjectHeader* control, int32_t x, int32_t y);
void ewcMouseDrag(RuntimeObjectHeader* control, int32_t x, int32_t y);
void ewcMouseUp(RuntimeObjectHeader* control, int32_t x, int32_t y);
bool ewcKeyDown(RuntimeObjectHeader* control, TULOstring key);
void ewcGotFocus(RuntimeObjectHeader* control);
void ewcLostFocus(RuntimeObjectHeader* control);
void ewcEnableMenuItems(RuntimeObjectHeader* control);

}  // namespace kq
