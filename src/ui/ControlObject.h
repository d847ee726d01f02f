// The application's control instance (classes Control and RectControl), as
// far as panes read and write it: the pane keeps the control's rectangle,
// lock flags and tab order in step with its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/RuntimeObject.h"
#include "kernel/StringRecord.h"

namespace kq {

class SubPane;

// Index of a control that is not part of a control array.
constexpr int32_t kControlNotInArray = static_cast<int32_t>(0x80000000u);

struct ControlObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* parentControl;  // not held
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
  void* windowPane;
  RuntimeObjectHeader* window;
  RuntimeObjectHeader* mouseCursor;  // held
  TULOstring helpTag;
  void* menuHandlers;
  int32_t tabIndex;  // the Tab order; -1 for none
  uint32_t reserved[9];
};
static_assert(sizeof(ControlObject) == 124, "Control instance");
static_assert(offsetof(ControlObject, pane) == 28 && offsetof(ControlObject, name) == 32 &&
                  offsetof(ControlObject, tabPanelIndex) == 40 && offsetof(ControlObject, visible) == 44 &&
                  offsetof(ControlObject, lockLeft) == 48 && offsetof(ControlObject, tabStop) == 52 &&
                  offsetof(ControlObject, top) == 54 && offsetof(ControlObject, windowPane) == 64 &&
                  offsetof(ControlObject, window) == 68 && offsetof(ControlObject, helpTag) == 76 &&
                  offsetof(ControlObject, tabIndex) == 84,
              "Control instance fields");

inline ControlObject* AsControlObject(RuntimeObjectHeader* object) {
  return reinterpret_cast<ControlObject*>(object);
}
inline ControlObject* AsControl(RuntimeObjectHeader* object) { return AsControlObject(object); }

// Whether the object is an instance of the class Control.
bool IsControl(RuntimeObjectHeader* object);
// The control's Open and Close events.
void ControlFireOpen(RuntimeObjectHeader* control);
void ControlFireClose(RuntimeObjectHeader* control);

}  // namespace kq
