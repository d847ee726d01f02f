// Rows dragged within a list box: the default reorder moving every tenth row
// of a list to its middle and selecting them there, against a GtkListStore
// shown in a GtkTreeView doing the same through gtk_list_store_reorder.
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchRow.h"
#include "listbox/RuntimeListbox.h"
#include "ui/Window.h"

namespace kqbench {
namespace {

const kq::Rect kListBounds{0, 0, 200, 300};

// Every tenth row, and where the moved rows land among the rest.
std::vector<int32_t> MovedRows(int size) {
  // Rows 3, 13, 23 and so on, in ascending order, which NewOrder depends on. A size of 30 gives
  // three rows, and a size of 3 or less gives none.
  std::vector<int32_t> rows;
  for (int32_t row = 3; row < size; row += 10) rows.push_back(row);
  return rows;
}

// Counted among the rows that stay: with 100 rows and 10 moved, 90 stay and the moved ones go in
// before index 45 of those.
int32_t Destination(int size, size_t moved) { return (size - static_cast<int32_t>(moved)) / 2; }

Side OursReorder() {
  return [](int size) {
    auto* list = new kq::RuntimeListbox(nullptr, SharedBenchWindow(), -1, kListBounds, nullptr);
    const std::vector<std::string> keys = Keys(size, "row ");
    for (const std::string& key : keys) {
      Text text(key.c_str());
      list->Store().AddRow(text.s, false);
    }
    const std::vector<int32_t> moved = MovedRows(size);
    // The rows to be moved are selected beforehand, as they are in a drag.
    list->ReplaceSelection(moved.data(), static_cast<int32_t>(moved.size()));
    // Filled here, outside the measured move; the lambda copies just the pointer and not the rows.
    auto selected = std::make_shared<kq::SimpleVector<int32_t>>();
    for (int32_t row : moved) selected->Append(row);
    const int32_t destination = Destination(size, moved.size());
    return Trial{[=] { list->MoveRowsTo(*selected, destination); },
                 [=] {
                   // Each Fold continues from the hash before it, so the order of the rows counts
                   // as well as their texts. TheirsReorder folds the same things in the same
                   // order: the texts, the first selected row, then the number selected.
                   uint64_t hash = Fold(nullptr, 0);
                   for (int32_t row = 0; row < list->Store().RowCount(); ++row) {
                     kq::TULOstring text = list->Store().CellRangeText(row, 0, true);
                     hash = Fold(kq::StringCStringConst(&text), kq::StringLength(text), hash);
                     kq::StringRelease(text);
                   }
                   const int32_t first = list->NuListboxFirstSelectedRow();
                   const int32_t count = list->NuListboxSelectedCount();
                   // The bytes of the number are folded, so both sides have to keep it in the same
                   // type, int32_t.
                   hash = Fold(&first, sizeof first, hash);
                   hash = Fold(&count, sizeof count, hash);
                   list->Close();
                   return hash;
                 }};
  };
}

// The order gtk_list_store_reorder takes: new position -> old position.
std::vector<gint> NewOrder(int size, const std::vector<int32_t>& moved, int32_t destination) {
  std::vector<gint> order;
  order.reserve(static_cast<size_t>(size));
  size_t next = 0;
  for (int32_t row = 0; row < size; ++row) {
    // One pass is enough because moved is ascending: next always points to the smallest moved row
    // not yet met. In an unsorted list a row could be missed and end up in the order twice.
    if (next < moved.size() && moved[next] == row) {
      ++next;
    } else {
      order.push_back(row);
    }
  }
  // order holds only the staying rows at this point, which is what destination counts. For size
  // 10, moved {3} and destination 4 the result is 0, 1, 2, 4, 3, 5, 6, 7, 8, 9.
  order.insert(order.begin() + destination, moved.begin(), moved.end());
  return order;
}

Side TheirsReorder() {
  return [](int size) {
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    for (const std::string& key : Keys(size, "row ")) {
      GtkTreeIter iter;
      gtk_list_store_append(store, &iter);
      gtk_list_store_set(store, &iter, 0, key.c_str(), -1);
    }
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(), "text", 0,
                                                nullptr);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
    // The default mode allows one selected row at most, so the selections below need this one.
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
    gtk_fixed_put(SharedBenchWindow()->GetContentFixed(), view, kListBounds.left, kListBounds.top);
    gtk_widget_set_size_request(view, kListBounds.right - kListBounds.left, kListBounds.bottom - kListBounds.top);
    gtk_widget_show(view);
    const std::vector<int32_t> moved = MovedRows(size);
    for (int32_t row : moved) {
      GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
      gtk_tree_selection_select_path(selection, path);
      gtk_tree_path_free(path);
    }
    const int32_t destination = Destination(size, moved.size());
    return Trial{[=] {
                   // Building the order is part of the measured work, since gtk_list_store_reorder
                   // needs an entry for every row, not only for the moved ones.
                   std::vector<gint> order = NewOrder(size, moved, destination);
                   gtk_list_store_reorder(store, order.data());
                   // The old selection is dropped first, and the moved rows, now one block, are
                   // then selected as a range: with 100 rows and 10 moved, rows 45 to 54.
                   gtk_tree_selection_unselect_all(selection);
                   // With nothing moved the range would end one row before it starts, so there is
                   // nothing to select.
                   if (moved.empty()) return;
                   GtkTreePath* first = gtk_tree_path_new_from_indices(destination, -1);
                   GtkTreePath* last =
                       gtk_tree_path_new_from_indices(destination + static_cast<gint>(moved.size()) - 1, -1);
                   gtk_tree_selection_select_range(selection, first, last);
                   gtk_tree_path_free(first);
                   gtk_tree_path_free(last);
                 },
                 [=] {
                   uint64_t hash = Fold(nullptr, 0);
                   GtkTreeIter iter;
                   for (gboolean more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(store), &iter); more;
                        more = gtk_tree_model_iter_next(GTK_TREE_MODEL(store), &iter)) {
                     gchar* text = nullptr;
                     // The text handed out is a copy that belongs to the caller, so it is freed in
                     // each turn.
                     gtk_tree_model_get(GTK_TREE_MODEL(store), &iter, 0, &text, -1);
                     hash = Fold(text, std::strlen(text), hash);
                     g_free(text);
                   }
                   // Worked out from the destination and not read back from the widget; the count
                   // below does come from the selection itself.
                   const int32_t first = moved.empty() ? -1 : destination;
                   const int32_t count = gtk_tree_selection_count_selected_rows(selection);
                   hash = Fold(&first, sizeof first, hash);
                   hash = Fold(&count, sizeof count, hash);
                   gtk_widget_destroy(view);
                   // The view held a reference of its own to the store; this gives up the one from
                   // gtk_list_store_new.
                   g_object_unref(store);
                   return hash;
                 }};
  };
}

}  // namespace

std::vector<Row> ListboxReorderRows() {
  return {Row{"ListBox: drag-reorder 10% of the rows", "gtk_list_store_reorder, GtkTreeView", 2, 12, 100000, 1000,
              OursReorder(), TheirsReorder()}};
}

}  // namespace kqbench
