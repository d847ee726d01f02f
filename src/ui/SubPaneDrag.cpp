// Drag and drop as a SubPane sees it: the data and file types it accepts and
// the answers of its delegate.
#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemImp.h"
#include "ui/DropTargets.h"
#include "ui/RuntimeViewWindow.h"

namespace kq {

namespace {

// Types are compared without regard to case, so "text" matches "TEXT".
bool ListHasType(const SubPane::DragType* list, TULOstring type) {
  for (; list; list = list->next) {
    if (StringCompareNoCase(list->type, type) == 0) return true;
  }
  return false;
}

bool ListHasLiteral(const SubPane::DragType* list, const char* type) {
  TULOstring text = StringFromLiteral(type);
  const bool found = ListHasType(list, text);
  StringRelease(text);
  return found;
}

// New types go to the head of the list with a string reference of their own, which FreeDragTypes
// releases. False means the type was already there.
bool AddType(SubPane::DragType** list, TULOstring type) {
  if (ListHasType(*list, type)) return false;
  *list = new SubPane::DragType{*list, StringAddRef(&type)};
  return true;
}

// Stops at the first accepted type that fits the file's name or type code; an item without an
// implementation object matches nothing.
bool FileMatches(const SubPane::DragType* fileTypes, RuntimeObjectHeader* folderItem) {
  FolderItemImp* imp = FolderItemGetImp(folderItem);
  if (!imp) return false;
  TULOstring name = imp->Name();
  const uint32_t code = imp->MacType();
  bool matches = false;
  for (; fileTypes && !matches; fileTypes = fileTypes->next) matches = FileTypeMatchList(fileTypes->type, name, code);
  StringRelease(name);
  return matches;
}

}  // namespace

// A drag without data is judged by whether the pane accepts any type at all. Otherwise the entries
// are examined in turn: a file refuses the whole drag if the pane has no file types, yet a file
// that merely fails to match does not. Of two files with one matching, the drag is accepted.
bool SubPaneAcceptsDragItem(SubPane* pane, DragItem* item) {
  const bool acceptsAny = pane->mRawDragTypes || pane->mFileDragTypes;
  if (!item || !item->data) return acceptsAny;
  bool accepted = false;
  for (DragDataEntry* entry = item->data; entry; entry = entry->next) {
    auto* folderItem = entry->type == kDragTypeFolder ? static_cast<RuntimeObjectHeader*>(entry->value) : nullptr;
    if (!folderItem) {
      accepted = true;
    } else if (!pane->mFileDragTypes) {
      return false;
    } else if (FileMatches(pane->mFileDragTypes, folderItem)) {
      accepted = true;
    }
  }
  // Still false if no entry qualified, for instance when none of the dragged files matched.
  return accepted && acceptsAny;
}

bool SubPaneAcceptsText(SubPane* pane) {
  return ListHasLiteral(pane->mRawDragTypes, "TEXT") || ListHasLiteral(pane->mRawDragTypes, "utxt");
}

RuntimeObjectHeader* PaneApplicationObject(Pane* pane) {
  // Tested first because a window is a SubPane too and would otherwise answer with mRunControl
  // instead of its window object.
  if (auto* view = dynamic_cast<RuntimeViewWindow*>(pane)) return view->TemplateWindow();
  auto* subPane = dynamic_cast<SubPane*>(pane);
  return subPane ? subPane->mRunControl : nullptr;
}

void SubPane::AcceptRawDataType(TULOstring type) {
  // The drop target is registered again only when the list has grown; a repeated type changes
  // nothing.
  if (AddType(&mRawDragTypes, type)) PaneRegisterDropTarget(this);
}

void SubPane::AcceptFileType(TULOstring type) {
  if (AddType(&mFileDragTypes, type)) PaneRegisterDropTarget(this);
}

bool SubPane::AcceptsCurrentDrag() { return mAcceptsDrag; }

void SubPane::SetAcceptsCurrentDrag(bool accepts) { mAcceptsDrag = accepts; }

void SubPane::DropObject(int32_t x, int32_t y) {
  if (mDelegate) mDelegate->DropObject(this, x, y);
}

// Without a delegate the answer is false, unlike DragOver, which then returns true.
bool SubPane::DragEnter(DragItem* item) { return mDelegate && mDelegate->DragEnter(this, item); }

void SubPane::DragExit(DragItem* item) {
  if (mDelegate) mDelegate->DragExit(this, item);
}

bool SubPane::DragOver(int32_t x, int32_t y, DragItem* item) {
  // The delegate's answer is inverted: its true becomes false here.
  return !mDelegate || !mDelegate->DragOver(this, x, y, item);
}

// Searches depth first from the last child to the first, so a nested pane that accepts the item
// wins over the panes around it. This pane is considered once no child has taken the drag.
Pane* SubPane::FindDropTarget(int32_t x, int32_t y, DragItem* item) {
  for (uint32_t i = ChildCount(); i-- > 0;) {
    SubPane* child = ChildAt(i);
    // A pane can be listed here while its parent link names another pane; such a child is left
    // out.
    if (child->mNode->parent != this || !child->HitTest(x, y)) continue;
    if (Pane* target = child->FindDropTarget(x, y, item)) return target;
  }
  return SubPaneAcceptsDragItem(this, item) ? this : nullptr;
}

}  // namespace kq
