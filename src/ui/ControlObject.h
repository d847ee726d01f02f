// The application's control instance (classes Control and RectControl, from
// which every control class derives). The instance keeps the control's state;
// its pane, made when the window creates its controls, keeps the widget. The
// accessors keep the two in step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/application/Application.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class SubPane;

// Index of a control that is not part of a control array.
constexpr int32_t kControlNotInArray = static_cast<int32_t>(0x80000000u);

struct ControlObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* parentControl;  // the design-time container; not held
  SubPane* pane;                       // nil before creation and after close
  TULOstring name;
  int32_t index;
  int32_t tabPanelIndex;  // 1-based page of the enclosing panel; 0 for none
  uint8_t visible;
  uint8_t enabled;
  uint8_t autoDeactivate;
  uint8_t mouseInside;
  uint8_t lockLeft;
  uint8_t lockTop;
  uint8_t lockRight;
  uint8_t lockBottom;
  uint8_t tabStop;
  uint8_t pad53;
  int16_t top, left, bottom, right;  // in the coordinates of the outermost window
  SubPane* windowPane;               // the pane of the window that displays the control
  RuntimeObjectHeader* window;       // the owner; not held
  RuntimeObjectHeader* mouseCursor;  // held
  TULOstring helpTag;
  MenuHandlerMap* menuHandlers;  // made on first use
  int32_t tabIndex;              // the Tab order; -1 for none
  uint32_t reserved[9];          // the class's further hidden slots
};
static_assert(sizeof(ControlObject) == 124, "Control instance");
static_assert(offsetof(ControlObject, parentControl) == 24 && offsetof(ControlObject, pane) == 28 &&
                  offsetof(ControlObject, name) == 32 && offsetof(ControlObject, index) == 36 &&
                  offsetof(ControlObject, tabPanelIndex) == 40 && offsetof(ControlObject, visible) == 44 &&
                  offsetof(ControlObject, enabled) == 45 && offsetof(ControlObject, autoDeactivate) == 46 &&
                  offsetof(ControlObject, mouseInside) == 47 && offsetof(ControlObject, lockLeft) == 48 &&
                  offsetof(ControlObject, lockBottom) == 51 && offsetof(ControlObject, tabStop) == 52 &&
                  offsetof(ControlObject, top) == 54 && offsetof(ControlObject, left) == 56 &&
                  offsetof(ControlObject, bottom) == 58 && offsetof(ControlObject, right) == 60 &&
                  offsetof(ControlObject, windowPane) == 64 && offsetof(ControlObject, window) == 68 &&
                  offsetof(ControlObject, mouseCursor) == 72 && offsetof(ControlObject, helpTag) == 76 &&
                  offsetof(ControlObject, menuHandlers) == 80 && offsetof(ControlObject, tabIndex) == 84,
              "Control instance fields");

inline ControlObject* AsControlObject(RuntimeObjectHeader* object) { return reinterpret_cast<ControlObject*>(object); }

}  // namespace kq
