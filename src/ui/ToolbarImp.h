// The pane of a Toolbar control. It keeps its own retained list of the items
// it shows; the GTK implementation mirrors them into a GtkToolbar packed into
// the window's top box, whose height counts into the window's content top.
#pragma once

#include <cstdint>

#include "ui/Pane.h"
#include "ui/Toolbar.h"

namespace kq {

class ToolbarImp : public SubPane {
 public:
  ToolbarImp(RuntimeObjectHeader* owner, SubPane* window, const Rect& bounds);
  ~ToolbarImp() override;

  bool ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel) override;

  virtual void AppendItem(RuntimeObjectHeader* item);
  virtual int32_t ItemCount();
  // Past the end appends.
  virtual void InsertItem(int32_t index, RuntimeObjectHeader* item);
  // Nil outside 0 to ItemCount - 1; no reference added.
  virtual RuntimeObjectHeader* GetItem(int32_t index);
  virtual void RemoveItemAt(int32_t index);
  virtual void SetItemDropDownMenu(RuntimeObjectHeader* item, RuntimeObjectHeader* menu);
  virtual void SetItemPushed(RuntimeObjectHeader* item, bool pushed);
  virtual void FireAction(RuntimeObjectHeader* item);
  virtual void FireDropDownMenuAction(RuntimeObjectHeader* item, RuntimeObjectHeader* hitItem);

  // The item's first position, or -1.
  int32_t PositionOf(RuntimeObjectHeader* item);

 protected:
  RuntimeObjectHeader* mOwner;  // the Toolbar; not held
  ToolItemList mItems;
};

// A ToolbarImpGTK for the control, with the control's bounds.
ToolbarImp* NewToolbarImp(RuntimeObjectHeader* toolbar);

}  // namespace kq
