// The list pane's place among the window's panes: the parts it takes along
// when it is detached, and the combo box it may stand in for as focus target.
#include "listbox/CommonListboxHeader.h"
#include "listbox/ListCellEditor.h"
#include "listbox/RuntimeListbox.h"
#include "ui/PaneDetach.h"

namespace kq {

bool RuntimeListbox::IsOwnPart(SubPane* child) {
  if (child == VerticalBar() || child == HorizontalBar()) return true;
  if (mCellEditor && child == mCellEditor->Pane()) return true;
  for (CommonListboxHeader* entry = ListHeaderChain(); entry; entry = entry->mNext) {
    if (child == entry->mButton) return true;
  }
  return false;
}

// Handed to the parent, the header buttons and scroll bars would outlive the
// list and call back into it after it is gone.
void RuntimeListbox::Detach() {
  SubPaneDetachExcept(this, [this](SubPane* child) { return IsOwnPart(child); });
}

Pane* RuntimeListbox::GetSelfPane() {
  if (mComboBox && !mComboBox->mClosing) {
    if (Pane* target = mComboBox->GetSelfPane()) return target;
  }
  return this;
}

}  // namespace kq
