// Drag and drop as a SubPane sees it: the data and file types it accepts and
// the answers of its delegate.
#include "ui/Pane.h"

namespace kq {

namespace {

bool ListHasType(const SubPane::DragType* list, TULOstring type) {
  for (; list; list = list->next) {
    if (StringCompareNoCase(list->type, type) == 0) return true;
  }
  return false;
}

void AddType(SubPane::DragType** list, TULOstring type) {
  if (ListHasType(*list, type)) return;
  *list = new SubPane::DragType{*list, StringAddRef(&type)};
}

}  // namespace

void SubPane::AcceptRawDataType(TULOstring type) { AddType(&mRawDragTypes, type); }

void SubPane::AcceptFileType(TULOstring type) { AddType(&mFileDragTypes, type); }

bool SubPane::AcceptsCurrentDrag() { return mAcceptsDrag; }

void SubPane::SetAcceptsCurrentDrag(bool accepts) { mAcceptsDrag = accepts; }

void SubPane::DropObject(int32_t x, int32_t y) {
  if (mDelegate) mDelegate->DropObject(this, x, y);
}

bool SubPane::DragEnter(DragItem* item) { return mDelegate && mDelegate->DragEnter(this, item); }

void SubPane::DragExit(DragItem* item) {
  if (mDelegate) mDelegate->DragExit(this, item);
}

bool SubPane::DragOver(int32_t x, int32_t y, DragItem* item) {
  return !mDelegate || !mDelegate->DragOver(this, x, y, item);
}

Pane* SubPane::FindDropTarget(int32_t x, int32_t y, DragItem* item) {
  for (uint32_t i = ChildCount(); i-- > 0;) {
    SubPane* child = ChildAt(i);
    if (child->mNode->parent != this || !child->HitTest(x, y)) continue;
    if (Pane* target = child->FindDropTarget(x, y, item)) return target;
  }
  return mRawDragTypes || mFileDragTypes ? this : nullptr;
}

}  // namespace kq
