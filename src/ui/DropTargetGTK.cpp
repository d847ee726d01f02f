// Drops from other programs: a pane that accepts files or text offers its
// widget as a GTK drop target, and what arrives becomes the current drag
// item while the pane's DropObject runs.
#include "ui/DragLoop.h"
#include "ui/DropItem.h"
#include "ui/DropTargets.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

const GtkTargetEntry kDropTargets[] = {
    {const_cast<gchar*>("text/uri-list"), 0, kDropUriList},
    {const_cast<gchar*>("text/plain"), 0, kDropPlainText},
    {const_cast<gchar*>("STRING"), 0, kDropString},
};

constexpr GdkDragAction kDropActions =
    static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);

// The item is the current drag item only while DropObject runs; a drag of
// the application's own, running meanwhile, keeps its item.
bool Deliver(SubPane* pane, DragItem* item, gint x, gint y) {
  if (DragCurrentItem() || pane->mClosing || !SubPaneAcceptsDragItem(pane, item)) return false;
  if (!pane->HoldChain()) return false;
  Rect bounds{};
  pane->GetBounds(&bounds);
  DragItemEnterTarget(item, bounds.left, bounds.top);
  DragItemSetDestination(item, PaneApplicationObject(pane));
  DragSetCurrentItem(item);
  pane->DropObject(x + bounds.left, y + bounds.top);
  DragSetCurrentItem(nullptr);
  pane->ReleaseChain();
  return true;
}

void ReceiveDrop(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* selection, guint info,
                 guint time, gpointer data) {
  bool delivered = false;
  const gint length = selection ? selection->length : -1;
  if (length >= 0) {
    const auto* bytes = reinterpret_cast<const char*>(selection->data);
    if (DragItem* item = DragItemFromDrop(info, bytes ? bytes : "", bytes ? static_cast<size_t>(length) : 0)) {
      item->action = DropActionOf(context->suggested_action);
      delivered = Deliver(static_cast<SubPane*>(data), item, x, y);
      RuntimeUnlockObject(DragItemObject(item));
    }
  }
  gtk_drag_finish(context, delivered, FALSE, time);
}

}  // namespace

void PaneRegisterDropTarget(SubPane* pane) {
  GtkWidget* widget = pane->GetWidget();
  if (!widget) return;
  SignalDisconnectBridged<&ReceiveDrop>(widget, pane);
  gtk_drag_dest_unset(widget);
  const bool files = pane->mFileDragTypes != nullptr;
  const bool text = SubPaneAcceptsText(pane);
  if (!files && !text) return;
  const GtkTargetEntry* first = files ? kDropTargets : kDropTargets + 1;
  const gint count = files ? (text ? 3 : 1) : 2;
  gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, first, count, kDropActions);
  SignalConnectBridged<&ReceiveDrop>(widget, "drag-data-received", pane);
}

}  // namespace kq
