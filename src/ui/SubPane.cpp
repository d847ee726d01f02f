// The life of a SubPane: construction into the tree, holding and releasing,
// closing and destruction.
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/PaneDetach.h"
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

namespace {

constexpr const char* kSubPaneSource = "../Common/ClassLib/SubPane";

// The next pointer is read before the node is deleted. Each node owns a reference to its type
// string, added by AddType.
void FreeDragTypes(SubPane::DragType* type) {
  while (type) {
    SubPane::DragType* next = type->next;
    StringRelease(type->type);
    delete type;
    type = next;
  }
}

void RemoveFromTopLevelPanes(Window* window, SubPane* pane) {
  if (!window) return;
  SimpleVector<SubPane*>& panes = window->mTopLevelPanes;
  for (uint32_t i = 0; i < panes.Count(); ++i) {
    if (panes[i] != pane) continue;
    panes.RemoveAt(i);
    return;
  }
}

}  // namespace

SubPane::SubPane(SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : Pane(bounds), mPanelIndex(panelIndex), mNode(new PaneNode), mTooltips(gtk_tooltips_new()) {
  // New tooltips start with a floating reference; sinking it makes it the pane's own, which the
  // destructor gives back.
  g_object_ref_sink(mTooltips);
  if (!parent) return;
  // A parent may refuse the child by returning false; the window then adopts it, if there is one.
  if (!parent->AddChild(this)) {
    if (Window* window = PaneGetWindow(parent)) window->AddChild(this);
  }
  // Panes placed directly in a window also join its top-level list, which is kept apart from the
  // tree's children.
  if (parent->IsWindow()) static_cast<Window*>(parent)->mTopLevelPanes.Append(this);
  SetPanelShown(parent->mPanelShown);
}

SubPane::~SubPane() {
  PaneWatcherClearPane(this);
  // Both focus records are cleared before the checks below, which report a focus that still points
  // here.
  if (GetFocusPane() == this) RuntimeClearFocus();
  if (PaneCurrentPane() == this) PaneClearFocus();
  if (GetFocusPane() == this) ReportFailure(kSubPaneSource, 121, "this != GetFocusPane()");
  if (PaneCurrentPane() == this) ReportFailure(kSubPaneSource, 122, "this != currentPane");
  if (mLockCount > 0) ReportFailure(kSubPaneSource, 123, "mLockCount <= 0");
  FreeDragTypes(mRawDragTypes);
  FreeDragTypes(mFileDragTypes);
  // A child that outlives its parent must not point at it.
  for (uint32_t i = 0; i < mNode->children.Count(); ++i) {
    // The link is compared first, so a listed child that already belongs to another parent keeps
    // it.
    if (mNode->children[i]->mNode->parent == this) mNode->children[i]->mNode->parent = nullptr;
  }
  delete mNode;
  ReleaseGC();
  // Destroying makes others let go of the tooltips; the unref then drops the pane's own reference.
  gtk_object_destroy(GTK_OBJECT(mTooltips));
  g_object_unref(mTooltips);
  if (mWidget) gtk_widget_destroy(mWidget);
}

Pane* SubPane::Retain() {
  ++mLockCount;
  return this;
}

// Gives up one hold and deletes the pane when none is left. From a count of 1 it goes to 0 and the
// pane lives on; from 0 it goes to -1, the children are closed and the pane is deleted. After true
// the pane must not be touched.
bool SubPane::Release() {
  if (--mLockCount >= 0) return false;
  // Runs backwards and tests the index again, because closing one child may take others out of the
  // list too.
  for (uint32_t i = ChildCount(); i-- > 0;) {
    if (i < ChildCount()) ChildAt(i)->Close();
  }
  RemoveFromTopLevelPanes(PaneGetWindow(this), this);
  if (SubPane* parent = mNode->parent) parent->RemoveChild(this);
  delete this;
  return true;
}

// Holds the pane and its ancestors so that event code can't free them midway. After false nothing
// is held, so ReleaseChain must not follow.
bool SubPane::HoldChain() {
  if (mClosing) return false;
  for (Pane* pane = this; pane; pane = pane->GetParent()) pane->Retain();
  return true;
}

// Undoes HoldChain and tells whether the pane was closing or any pane of the chain was deleted.
// For example, a hold raises the count from 0 to 1, a Close during the event lowers it to 0, and
// the release here reaches -1 and deletes the pane.
bool SubPane::ReleaseChain() {
  bool ended = mClosing;
  Pane* pane = this;
  while (pane) {
    // Read before the release, which may delete the pane.
    Pane* parent = pane->GetParent();
    if (pane->Release()) ended = true;
    pane = parent;
  }
  return ended;
}

void SubPane::Close() {
  // Set before anything is notified, so that HoldChain refuses a pane on its way out.
  mClosing = 1;
  PaneNotifyDeath(this);
  if (RuntimeGetMouseDownPane() == this) RuntimeClearMouseDownPane();
  if (GetFocusPane() == this) RuntimeClearFocus();
  if (PaneCurrentPane() == this) PaneClearFocus();
  Window* window = PaneGetWindow(this);
  if (window && window->mFocusPane == this) window->mFocusPane = nullptr;
  if (mDelegate) mDelegate->PaneClosing(this);
  // Comes last, since it may delete this pane.
  Release();
}

// A pane that is its own owner answers with its tree parent; a part of a compound pane passes the
// question to its owner.
SubPane* SubPane::GetParent() {
  Pane* owner = GetOwnerPane();
  if (!owner) {
    ReportFailure(kSubPaneSource, 410, "owner", "No owner");
    return nullptr;
  }
  return owner == this ? mNode->parent : owner->GetParent();
}

// Links both ways but does not take the child from an earlier parent; SetParent does that first.
bool SubPane::AddChild(SubPane* child) {
  mNode->children.Append(child);
  child->mNode->parent = this;
  return true;
}

// The child's own parent link is left as it was; SetParent overwrites it through AddChild.
void SubPane::RemoveChild(SubPane* child) {
  SimpleVector<SubPane*>& children = mNode->children;
  for (uint32_t i = 0; i < children.Count(); ++i) {
    if (children[i] != child) continue;
    children.RemoveAt(i);
    return;
  }
}

bool SubPane::HasChild(Pane* pane, bool deep) {
  for (uint32_t i = ChildCount(); i-- > 0;) {
    SubPane* child = ChildAt(i);
    if (child == pane || (deep && child->HasChild(pane, deep))) return true;
  }
  return false;
}

void SubPane::SetParent(SubPane* parent) {
  if (!parent) {
    ReportFailure(kSubPaneSource, 1730, "newParent");
    return;
  }
  if (parent == this) return;
  if (SubPane* old = mNode->parent) old->RemoveChild(this);
  parent->AddChild(this);
}

void SubPane::Detach() {
  Pane* content = GetContentPane();
  SubPaneDetachExcept(this, [content](SubPane* child) { return child == content; });
}

// Dissolves a pane's place between its parent and its children: children that keeps rejects move
// up to the parent. The pane leaves the window's top-level list meanwhile and returns at its old
// index, so the order there is preserved. Without a parent the children stay.
void SubPaneDetachExcept(SubPane* pane, const std::function<bool(SubPane* child)>& keeps) {
  Window* window = PaneGetWindow(pane);
  int32_t index = -1;
  if (window) {
    SimpleVector<SubPane*>& panes = window->mTopLevelPanes;
    for (uint32_t i = 0; i < panes.Count() && index < 0; ++i) {
      if (panes[i] == pane) index = static_cast<int32_t>(i);
    }
    if (index >= 0) panes.RemoveAt(static_cast<uint32_t>(index));
  }
  SubPane* parent = pane->mNode->parent;
  // Backwards, because each moved child shrinks the list.
  for (uint32_t i = pane->ChildCount(); i-- > 0;) {
    SubPane* child = pane->ChildAt(i);
    if (keeps(child) || !parent) continue;
    child->SetParent(parent);
    // Finds nothing if SetParent already removed the child; it matters for a listed child whose
    // parent link pointed elsewhere.
    pane->RemoveChild(child);
  }
  // A pane that was not top-level does not become one.
  if (index >= 0) window->mTopLevelPanes.InsertAt(static_cast<uint32_t>(index), pane);
}

// A pane without children is itself a leaf. The first callback that returns false ends the whole
// walk, and false is passed up.
bool SubPane::ForEachLeaf(PaneLeafCallback callback, void* argument) {
  if (ChildCount() == 0) return callback(this, argument);
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    if (!ChildAt(i)->ForEachLeaf(callback, argument)) return false;
  }
  return true;
}

void SubPaneSetRunControl(SubPane* pane, RuntimeObjectHeader* control) {
  if (pane->mRunControl) ReportFailure(kSubPaneSource, 2210, "mRunControl == nil");
  pane->mRunControl = control;
}

}  // namespace kq
