/*
 * Keeps one record for each pair of window and drag rectangle in a single list. Create walks the
 * windows and fills the list, Follow shifts the item's rectangles and then brings the widgets in
 * line with them, and Destroy empties the list. The rectangles themselves stay in the drag item; a
 * record finds its own again through the item number. A window opened after Create therefore has
 * no outline during that drag.
 */
#include "ui/DragOutlinesGTK.h"

#include <algorithm>
#include <vector>

#include "ui/GTKHelpersGDK.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

enum Edge : int32_t { kEdgeLeft = 0, kEdgeTop, kEdgeRight, kEdgeBottom, kEdgeCount };

// A side forgets its widget when GTK destroys it with its window.
struct Outline {
  // GTK is given the address of each slot, so a record must stay where it was allocated; that is
  // why the list holds pointers, which may move as it grows.
  GtkWidget* sides[kEdgeCount];
  GtkWidget* toplevel;
  int32_t item;
};

std::vector<Outline*>& Outlines() {
  static std::vector<Outline*> outlines;
  return outlines;
}

gboolean DrawSide(GtkWidget* widget, GdkEventExpose*, gpointer edge) {
  // The edge number travels inside the signal's data pointer, so there is nothing to allocate or
  // free for it.
  if (widget->window) DrawEdgeLine(widget->window, GPOINTER_TO_INT(edge));
  return TRUE;
}

// The position and size of one side of the rectangle.
GdkRectangle SideOf(const Rect& rect, int32_t edge) {
  // An empty rectangle still gets lines one pixel long. The right and bottom lines lie just past
  // the rectangle: left 10 and right 50 give width 40 and a right line at x = 50.
  const int32_t width = std::max(rect.right - rect.left, 1);
  const int32_t height = std::max(rect.bottom - rect.top, 1);
  switch (edge) {
    case kEdgeLeft:
      return {rect.left, rect.top, 1, height};
    case kEdgeTop:
      return {rect.left, rect.top, width, 1};
    case kEdgeRight:
      return {rect.left + width, rect.top, 1, height};
    default:
      return {rect.left, rect.top + height, width, 1};
  }
}

// A side is cut to the content it lies in, and one wholly outside is hidden:
// the content asks for room for every child it shows, and a side beyond its
// edge would make the window grow under the pointer.
void PlaceSides(Outline* outline, const Rect& rect, bool show) {
  for (int32_t edge = 0; edge < kEdgeCount; ++edge) {
    GtkWidget* side = outline->sides[edge];
    if (!side) continue;
    const GtkAllocation& content = side->parent->allocation;
    // Starts at 0, 0 because positions in a GtkFixed count from its own corner, not from the
    // allocation's.
    const GdkRectangle area{0, 0, content.width, content.height};
    const GdkRectangle whole = SideOf(rect, edge);
    GdkRectangle place{};
    if (!gdk_rectangle_intersect(&whole, &area, &place)) {
      gtk_widget_hide(side);
      continue;
    }
    gtk_widget_set_size_request(side, place.width, place.height);
    gtk_fixed_move(GTK_FIXED(side->parent), side, place.x, place.y);
    // Without show the side keeps its present state, and a new widget starts hidden. With it, a
    // side hidden earlier for lying outside comes back once it reaches the content.
    if (show) gtk_widget_show(side);
  }
}

Outline* NewOutline(Window* window, const DragRectEntry& entry, bool show) {
  auto* outline = new Outline{{}, GTK_WIDGET(window->GetGtkWindow()), entry.item};
  for (int32_t edge = 0; edge < kEdgeCount; ++edge) {
    GtkWidget* side = gtk_drawing_area_new();
    outline->sides[edge] = side;
    // gtk_widget_destroyed sets the slot to null, which is what the null checks in the other
    // functions rely on.
    g_signal_connect(side, "destroy", G_CALLBACK(gtk_widget_destroyed), &outline->sides[edge]);
    g_signal_connect(side, "expose-event", G_CALLBACK(DrawSide), GINT_TO_POINTER(edge));
    // The side needs its parent before PlaceSides, which reads the parent's allocation; 0, 0 is
    // only a first position.
    gtk_fixed_put(window->GetContentFixed(), side, 0, 0);
  }
  PlaceSides(outline, entry.rect, show);
  return outline;
}

struct CreateRequest {
  DragItem* item;
  Window* source;
};

bool CreateInWindow(Window* window, void* argument) {
  const auto* request = static_cast<CreateRequest*>(argument);
  if (window->mClosing) return true;
  for (DragRectEntry* entry = request->item->rects; entry; entry = entry->next) {
    Outlines().push_back(NewOutline(window, *entry, window == request->source));
  }
  return true;
}

void HideSides(Outline* outline) {
  for (GtkWidget* side : outline->sides) {
    if (side) gtk_widget_hide(side);
  }
}

}  // namespace

void DragOutlinesCreate(DragItem* item, Window* source) {
  CreateRequest request{item, source};
  WindowListForEach(&CreateInWindow, &request);
}

void DragOutlinesFollow(DragItem* item, Window* window, int32_t dx, int32_t dy) {
  const bool moved = dx != 0 || dy != 0;
  if (moved) {
    for (DragRectEntry* entry = item->rects; entry; entry = entry->next) {
      OffsetRect(&entry->rect, static_cast<int16_t>(dx), static_cast<int16_t>(dy));
      // After the loop this holds the moved rectangle of the last entry in the list.
      item->lastBounds = entry->rect;
    }
  }
  // Without a window this is null, which matches no record, so every outline is hidden.
  GtkWidget* toplevel = window ? GTK_WIDGET(window->GetGtkWindow()) : nullptr;
  for (Outline* outline : Outlines()) {
    if (outline->toplevel != toplevel) {
      HideSides(outline);
    } else if (moved) {
      if (DragRectEntry* entry = DragItemRectOf(item, outline->item)) PlaceSides(outline, entry->rect, true);
    }
  }
}

void DragOutlinesDestroy() {
  for (Outline* outline : Outlines()) {
    for (GtkWidget*& side : outline->sides) {
      // Destroying the widget clears the slot through the "destroy" handler, so the record may be
      // deleted only afterwards; the other way round GTK would write into freed memory.
      if (side) gtk_widget_destroy(side);
    }
    delete outline;
  }
  Outlines().clear();
}

}  // namespace kq
