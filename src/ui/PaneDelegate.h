// The receiver of a pane's reports: the router that a control's CreatePane
// made. It turns what happens to the pane into the control's events.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"

namespace kq {

class SubPane;
class DragItem;

class PaneDelegate {
 public:
  virtual ~PaneDelegate() = default;

  // The pane is closing; the delegate lets go of it.
  virtual void PaneClosing(SubPane* pane) = 0;
  // x and y are the pointer's window content coordinates; the item is the
  // pane's CurrentDragItem.
  virtual void DropObject(SubPane* pane, int32_t x, int32_t y) = 0;
  // Asked when the pane becomes or stops being the pane that draws; true
  // means the delegate took care of it.
  virtual bool BecomeCurrentPane(SubPane* pane) = 0;
  virtual bool ResignCurrentPane(SubPane* pane) = 0;
  // Narrows the pane's rectangle for hit-testing, invalidation and drops.
  virtual void AdjustRect(SubPane* pane, Rect* rect) = 0;
  // True refuses the drag.
  virtual bool DragEnter(SubPane* pane, DragItem* item) = 0;
  virtual void DragExit(SubPane* pane, DragItem* item) = 0;
  // True accepts a drop at (x, y).
  virtual bool DragOver(SubPane* pane, int32_t x, int32_t y, DragItem* item) = 0;
  // True when the key was handled.
  virtual bool KeyDown(SubPane* pane, TULOstring key) = 0;
  virtual bool KeyUp(SubPane* pane, TULOstring key) = 0;
};

}  // namespace kq
