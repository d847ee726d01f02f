// A list box bound to a list-data provider written in C, scrolled page by
// page, against a GtkTreeView over a GtkListStore holding the same rows in
// the same window. Each page is drawn before the next: both sides go
// through GDK's expose of the invalidated area.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "BenchRow.h"
#include "ListBindingProvider.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeObject.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "listbox/RuntimeListbox.h"
#include "tests/support/TestClasses.h"
#include "ui/DataBindingInterfaces.h"
#include "ui/Window.h"

namespace kqbench {
namespace {

constexpr int kPageRows = 10;

// A hundred pages, or as many as half the rows fill: the quick run stays short.
int PagesFor(int size) { return std::min(100, size / kPageRows / 2); }
constexpr int kListWidth = 280;
constexpr int kListHeight = 180;

// The class is made at the first call and shared by all later trials. Its instance size comes from
// the C side, so that the row number has room behind the object header.
kq::RuntimeClass* BenchRowClass() {
  static kq::RuntimeClass* const c = kq::test::NewClass(
      nullptr, "BenchBoundRow", BenchRowSize,
      {{"FieldCount", kq::CodeAddress(&BenchRowFieldCount)}, {"getIndString", kq::CodeAddress(&BenchRowField)}},
      {kq::TupleInterface()});
  return c;
}

// Instances are a bare header: the provider's state is in the static table of the C file, whose
// functions ignore their provider argument.
kq::RuntimeClass* BenchProviderClass() {
  static kq::RuntimeClass* const c = kq::test::NewClass(
      nullptr, "BenchListProvider", sizeof(kq::RuntimeObjectHeader),
      {{"GetCount", kq::CodeAddress(&BenchProviderGetCount)}, {"GetRow", kq::CodeAddress(&BenchProviderGetRow)}},
      {kq::ListDataProviderInterface()});
  return c;
}

template <typename Function>
Function Import(const char* name) {
  // Finds an export of the run-time by its name, or gives nullptr when there is none. Nothing
  // checks that Function fits the export's real signature, so the types in ProviderImports must be
  // kept in step with it by hand.
  const kq::RelocEntry* entry = kq::RelocEntryFindFirst(name);
  return entry ? reinterpret_cast<Function>(entry->code) : nullptr;
}

const BenchProviderImports* ProviderImports() {
  static const BenchProviderImports imports = {
      Import<KQString* (*)(const char*)>("StringFromCString"), Import<KQString* (*)(KQString*)>("RuntimeLockString"),
      Import<void (*)(KQString*)>("RuntimeUnlockString"), Import<KQObject* (*)(KQClass*)>("RuntimeNewObject")};
  return &imports;
}

// The new widget gets its place in the window and is drawn once before the clock.
void SettleWindow() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  // Draws whatever the handled events have left invalid now, so that this first drawing does not
  // fall into the timed part.
  gdk_window_process_all_updates();
}

uint64_t FoldText(const char* text) { return Fold(text, std::strlen(text)); }

Side OursBound() {
  return [](int size) {
    // The table has to be filled before the list is bound to the provider. It serves one trial at
    // a time, so the check below must have freed it before another fill.
    BenchProviderFill(ProviderImports(), reinterpret_cast<KQClass*>(BenchRowClass()), size);
    kq::RuntimeObjectHeader* list = kq::RuntimeNewObject(kq::ObjectDefinitionConvert(kq::ListboxClassDefinition()));
    kq::AsListbox(list)->defaultRowHeight = -1;
    auto* pane = new kq::RuntimeListbox(list, SharedBenchWindow(), -1, kq::Rect{0, 0, kListHeight, kListWidth},
                                        nullptr);
    // Ties the pane to its list object: the calls below are given the object, while scrolling goes
    // to the pane.
    kq::AsListbox(list)->control.pane = pane;
    kq::listColumnCountSetter(list, 0, 2);
    kq::RuntimeObjectHeader* provider = kq::RuntimeNewObject(BenchProviderClass());
    kq::listBind(list, provider);
    SettleWindow();
    // Both lambdas capture by copy, so the sum sits behind a shared pointer; with a plain number
    // the second would not see what the first has added.
    auto seen = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   // A size of 100,000 gives min(100, 5,000) = 100 pages, and a size of 200 gives
                   // 10, with the last one scrolled to row 90.
                   for (int page = 0; page < PagesFor(size); ++page) {
                     pane->NuListboxSetScrollPosition(page * kPageRows);
                     // Draws this page at once. Left to the main loop, the invalidated areas of
                     // many pages could be merged into a single drawing.
                     gdk_window_process_all_updates();
                     *seen += static_cast<uint64_t>(pane->NuListboxScrollPosition());
                   }
                 },
                 [=] {
                   kq::TULOstring top = kq::listGetCell(list, pane->NuListboxScrollPosition(), 0);
                   // Mixes the sum of the positions with the text of the top row, as
                   // TheirsTreeView does, so equal results mean equal scrolling. For 200 rows the
                   // positions 0 to 90 add up to 450 and the top row is "Row 91".
                   const uint64_t result = *seen ^ FoldString(top);
                   kq::StringRelease(top);
                   pane->Close();
                   kq::AsListbox(list)->control.pane = nullptr;
                   kq::RuntimeUnlockObject(list);
                   kq::RuntimeUnlockObject(provider);
                   // The table goes last, after the pane, the list and the provider that draw on
                   // it have been let go.
                   BenchProviderFree();
                   return result;
                 }};
  };
}

GtkTreeViewColumn* FixedColumn(int field, int width) {
  GtkTreeViewColumn* column =
      gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", field, nullptr);
  // The fixed height mode that TheirsTreeView turns on requires every column to have fixed sizing,
  // so this has to be set before.
  gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_fixed_width(column, width);
  return column;
}

Side TheirsTreeView() {
  return [](int size) {
    GtkListStore* store = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_STRING);
    for (int row = 1; row <= size; ++row) {
      GtkTreeIter iter;
      gtk_list_store_append(store, &iter);
      // The store copies both strings, so the temporaries may go at the end of the statement; -1
      // ends the list of columns and values.
      gtk_list_store_set(store, &iter, 0, ("Row " + std::to_string(row)).c_str(), 1, std::to_string(row).c_str(),
                         -1);
    }
    GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), FALSE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), FixedColumn(0, kListWidth / 2));
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), FixedColumn(1, kListWidth / 2));
    // Constant row heights, as the list box's.
    gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tree), TRUE);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_container_add(GTK_CONTAINER(scrolled), tree);
    gtk_widget_set_size_request(scrolled, kListWidth, kListHeight);
    gtk_fixed_put(SharedBenchWindow()->GetContentFixed(), scrolled, 0, 0);
    gtk_widget_show_all(scrolled);
    SettleWindow();
    auto seen = std::make_shared<uint64_t>(0);
    auto top = std::make_shared<int>(0);
    return Trial{[=] {
                   for (int page = 0; page < PagesFor(size); ++page) {
                     GtkTreePath* path = gtk_tree_path_new_from_indices(page * kPageRows, -1);
                     // TRUE with a row alignment of 0 puts the row at the top edge. Without it GTK
                     // would scroll only as far as needed to make the row visible.
                     gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(tree), path, nullptr, TRUE, 0, 0);
                     gtk_tree_path_free(path);
                     gdk_window_process_all_updates();
                     // The row under the top edge: the visible range also counts a row above it
                     // that shows no pixel.
                     GtkTreePath* first = nullptr;
                     if (gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(tree), 1, 1, &first, nullptr, nullptr, nullptr)) {
                       *top = gtk_tree_path_get_indices(first)[0];
                       *seen += static_cast<uint64_t>(*top);
                       // A path is handed out only when a row was hit, so it is freed inside the
                       // branch.
                       gtk_tree_path_free(first);
                     }
                   }
                 },
                 [=] {
                   GtkTreeIter iter;
                   gchar* text = nullptr;
                   // With a null parent this counts the top-level rows. If there is no such row,
                   // text stays null and the empty string is folded instead.
                   if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, *top)) {
                     gtk_tree_model_get(GTK_TREE_MODEL(store), &iter, 0, &text, -1);
                   }
                   const uint64_t result = *seen ^ FoldText(text ? text : "");
                   g_free(text);
                   // Destroying the scrolled window takes the tree view with it. The reference
                   // from gtk_list_store_new is still held here, so the store is released
                   // separately.
                   gtk_widget_destroy(scrolled);
                   g_object_unref(store);
                   return result;
                 }};
  };
}

}  // namespace

std::vector<Row> ListboxBindingRows() {
  return {{"bound list box scrolled page by page (C provider)", "GtkTreeView over a GtkListStore, fixed row heights",
           3, 2, 100000, 200, OursBound(), TheirsTreeView()}};
}

}  // namespace kqbench
