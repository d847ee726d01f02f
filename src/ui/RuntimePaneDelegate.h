// The delegate that every control's pane gets when the control's pane is
// made: it turns the pane's reports into the control's events, and keeps the
// control alive while the pane is open.
#pragma once

#include "kernel/objects/RuntimeObject.h"
#include "ui/PaneDelegate.h"

namespace kq {

class RuntimePaneDelegate final : public PaneDelegate {
 public:
  // Holds the control until the pane closes.
  explicit RuntimePaneDelegate(RuntimeObjectHeader* control);
  ~RuntimePaneDelegate() override;
  RuntimePaneDelegate(const RuntimePaneDelegate&) = delete;
  RuntimePaneDelegate& operator=(const RuntimePaneDelegate&) = delete;

  // The delegate leaves the pane and deletes itself.
  void PaneClosing(SubPane* pane) override;
  void DropObject(SubPane* pane, int32_t x, int32_t y) override;
  bool BecomeCurrentPane(SubPane* pane) override;
  bool ResignCurrentPane(SubPane* pane) override;
  void AdjustRect(SubPane* pane, Rect* rect) override;
  bool DragEnter(SubPane* pane, DragItem* item) override;
  void DragExit(SubPane* pane, DragItem* item) override;
  bool DragOver(SubPane* pane, int32_t x, int32_t y, DragItem* item) override;
  bool KeyDown(SubPane* pane, TULOstring key) override;
  bool KeyUp(SubPane* pane, TULOstring key) override;

 private:
  RuntimeObjectHeader* mControl;
};

}  // namespace kq
