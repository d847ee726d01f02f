// The canvas: a control the application draws itself in its Paint event,
// over an optional Backdrop picture, with the mouse, key and focus events
// forwarded by its pane (it has no router).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

struct CanvasObject {
  ControlObject control;
  RuntimeObjectHeader* backdrop;  // Picture, locked
  RuntimeObjectHeader* graphics;  // made once, locked
  uint8_t acceptFocus;
  uint8_t acceptTabs;
  uint8_t useFocusRing;
  uint8_t eraseBackground;
  uint8_t buffered;
  uint8_t pad137[3];
  uint32_t spare;
};
static_assert(sizeof(CanvasObject) == 144, "Canvas instance");
static_assert(offsetof(CanvasObject, backdrop) == 124 && offsetof(CanvasObject, graphics) == 128 &&
                  offsetof(CanvasObject, acceptFocus) == 132 && offsetof(CanvasObject, acceptTabs) == 133 &&
                  offsetof(CanvasObject, useFocusRing) == 134 && offsetof(CanvasObject, eraseBackground) == 135 &&
                  offsetof(CanvasObject, buffered) == 136,
              "Canvas fields");

inline CanvasObject* AsCanvas(RuntimeObjectHeader* object) { return reinterpret_cast<CanvasObject*>(object); }

// The canvas's rows of its own events.
enum CanvasEvent : int32_t {
  kCanvasPaint = 0,
  kCanvasGotFocus,
  kCanvasLostFocus,
  kCanvasMouseDown,
  kCanvasMouseDrag,
  kCanvasMouseUp,
  kCanvasEnableMenuItems,
};

// The owner link is cleared by the control's destructor.
SubPane* NewRuntimeCanvas(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds);
void RuntimeCanvasForgetOwner(SubPane* pane);

ObjectDefinition* CanvasClassDefinition();
const ObjectHook* CanvasEventHook(CanvasEvent event);

// Exported.
void RuntimeCanvasInitializer(RuntimeObjectHeader* control);
void RuntimeCanvasDestructor(RuntimeObjectHeader* control);
void CanvasCreatePane(RuntimeObjectHeader* control);
RuntimeObjectHeader* canvasGraphicsGetter(RuntimeObjectHeader* control, int32_t param);
void canvasBackdropSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* picture);
void canvasScroll(RuntimeObjectHeader* control, int32_t dx, int32_t dy, int32_t x, int32_t y, int32_t width,
                  int32_t height, bool moveControls);

}  // namespace kq
