// The ListBox against a GtkTreeView over a GtkListStore (a GtkTreeStore for
// the folder row) doing the same work in a window of their own. The list is
// an instance of a compiled subclass whose Change handler counts, its pane
// made by the class's CreatePane hook; it is driven through the exports that
// compiled code calls and through the pane's own mouse and key entries, as
// the window hands them on. Every trial makes its list or view and closes it
// after the clock; both sides fold the rows they show into one result.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchRow.h"

#include "kernel/objects/RuntimeClass.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "listbox/RuntimeListbox.h"
#include "ui/ControlClass.h"
#include "ui/Window.h"

namespace kqbench {
namespace {

constexpr int kColumns = 3;
// The list's and the view's place in the shared window, 280 by 180 pixels.
constexpr int kListWidth = 280;
constexpr int kListHeight = 180;
constexpr kq::Rect kListBounds{10, 10, 10 + kListHeight, 10 + kListWidth};

// The shared window once it is on the screen: nothing draws before.
GdkWindow* ShownWindow() {
  GdkWindow* window = GTK_WIDGET(SharedBenchWindow()->GetGtkWindow())->window;
  while (!gdk_window_is_viewable(window)) gtk_main_iteration();
  return window;
}

// Lets the toolkit do what it has pending, layout and redraws included.
void DrawPending() {
  gdk_window_process_updates(ShownWindow(), TRUE);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_window_process_updates(ShownWindow(), TRUE);
}

// The texts of row i of n: a name, a key whose case varies but never decides
// the order (the numbers are a permutation of 0..n-1 for n prime to 7919), a size.
std::array<std::string, kColumns> RowTexts(int i, int n) {
  static const char* const kWords[] = {"apple ", "Apple ", "APPLE ", "aPpLe "};
  const uint64_t key = uint64_t(i) * 7919 % uint64_t(n);
  return {"Row " + std::to_string(i), kWords[i % 4] + std::to_string(key), std::to_string(i % 997) + " KB"};
}

using RowStrings = std::vector<std::array<kq::TULOstring, kColumns>>;

std::shared_ptr<RowStrings> ListStrings(int first, int count, int n) {
  auto strings = std::make_shared<RowStrings>();
  strings->reserve(count);
  for (int i = first; i < first + count; ++i) {
    const std::array<std::string, kColumns> texts = RowTexts(i, n);
    strings->push_back({kq::StringFromLiteral(texts[0].c_str()), kq::StringFromLiteral(texts[1].c_str()),
                        kq::StringFromLiteral(texts[2].c_str())});
  }
  return strings;
}

void ReleaseStrings(RowStrings& strings) {
  for (auto& row : strings) {
    for (kq::TULOstring s : row) kq::StringRelease(s);
  }
  strings.clear();
}

// The application's Change handler: how many times the list changed.
int gListChanges;
void CountChange(kq::RuntimeObjectHeader*) { ++gListChanges; }

kq::RuntimeClass* CountingListboxClass() {
  static kq::RuntimeClass* const made = [] {
    kq::RuntimeClass* super = kq::ObjectDefinitionConvert(kq::ListboxClassDefinition());
    kq::RuntimeClass* c = kq::RuntimeNewClass(super, super->methods.count, super->interfaceCount,
                                              super->events.count, 0, super->properties.count, 0);
    c->name = kq::StringFromLiteral("BenchListbox");
    c->instanceSize = super->instanceSize;
    c->events.items[kq::kRectControlEventCount + kq::kListboxChange].handler = reinterpret_cast<void*>(&CountChange);
    return c;
  }();
  return made;
}

enum ListKind { kSingle = 0, kMultiple = 1, kHierarchical = 2 };

// An instance placed in the window as the window places its controls, with
// three columns and a vertical scroll bar shown as needed; its pane made by the class's CreatePane hook.
struct BenchList {
  kq::RuntimeObjectHeader* list;
  kq::RuntimeListbox* pane;
};

BenchList NewBenchList(int kind) {
  kq::RuntimeObjectHeader* list = kq::RuntimeNewObject(CountingListboxClass());
  kq::ControlObject* control = kq::AsControlObject(list);
  control->visible = control->enabled = 1;
  control->top = kListBounds.top;
  control->left = kListBounds.left;
  control->bottom = kListBounds.bottom;
  control->right = kListBounds.right;
  control->windowPane = SharedBenchWindow();
  kq::listColumnCountSetter(list, 0, kColumns);
  kq::listVScrollBarSetter(list, 0, true);
  kq::listAutoHideScrollbarSetter(list, 0, true);
  kq::listDefaultRowHeightSetter(list, 0, -1);  // rows as high as the font needs, as a new ListBox has them
  if (kind & kMultiple) kq::listSelectionTypeSetter(list, 0, 1);
  if (kind & kHierarchical) kq::listHierarchicalSetter(list, 0, true);
  kq::ListboxCreatePane(list);
  auto* pane = static_cast<kq::RuntimeListbox*>(control->pane);
  gtk_widget_show(pane->GetWidget());
  return {list, pane};
}

void CloseBenchList(const BenchList& made) {
  made.pane->Close();
  kq::RuntimeUnlockObject(made.list);
}

// Each row as "cell\tcell\tcell\n", folded.
uint64_t FoldRow(uint64_t hash, const std::array<std::string, kColumns>& cells) {
  for (int column = 0; column < kColumns; ++column) {
    hash = Fold(cells[column].data(), cells[column].size(), hash);
    hash = Fold(column + 1 < kColumns ? "\t" : "\n", 1, hash);
  }
  return hash;
}

uint64_t FoldList(kq::RuntimeObjectHeader* list) {
  uint64_t hash = Fold(nullptr, 0);
  const int32_t count = kq::listCountGetter(list, 0);
  for (int32_t row = 0; row < count; ++row) {
    std::array<std::string, kColumns> cells;
    for (int column = 0; column < kColumns; ++column) {
      kq::TULOstring text = kq::listGetCell(list, row, column);
      cells[column].assign(kq::StringCStringConst(&text), kq::StringLength(text));
      kq::StringRelease(text);
    }
    hash = FoldRow(hash, cells);
  }
  return hash;
}

// The rows with their cells, as the application adds them.
void AddRows(kq::RuntimeObjectHeader* list, const RowStrings& strings) {
  for (const auto& row : strings) {
    kq::RuntimeListAddRow(list, row[0]);
    const int32_t added = kq::listLastIndexGetter(list, 0);
    kq::listSetCell(list, added, 1, row[1]);
    kq::listSetCell(list, added, 2, row[2]);
  }
}

BenchList FilledList(int kind, int n) {
  BenchList made = NewBenchList(kind);
  std::shared_ptr<RowStrings> strings = ListStrings(0, n, n);
  AddRows(made.list, *strings);
  ReleaseStrings(*strings);
  return made;
}

// The peer: a shown GtkTreeView of three text columns in a scrolled window of
// the list's size, over its model.
struct PeerTree {
  GtkWidget* scrolled;
  GtkTreeView* view;
  GtkTreeModel* model;
};

PeerTree NewPeerTree(GtkTreeModel* model, bool fixedHeight) {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  GtkWidget* view = gtk_tree_view_new_with_model(model);
  for (int column = 0; column < kColumns; ++column) {
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    GtkTreeViewColumn* viewColumn =
        gtk_tree_view_column_new_with_attributes("", cell, "text", column, static_cast<void*>(nullptr));
    if (fixedHeight) {
      gtk_tree_view_column_set_sizing(viewColumn, GTK_TREE_VIEW_COLUMN_FIXED);
      gtk_tree_view_column_set_fixed_width(viewColumn, kListWidth / kColumns - 8);
    }
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), viewColumn);
  }
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view), fixedHeight);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_fixed_put(SharedBenchWindow()->GetContentFixed(), scrolled, kListBounds.left, kListBounds.top);
  gtk_widget_set_size_request(scrolled, kListWidth, kListHeight);
  gtk_widget_show_all(scrolled);
  return {scrolled, GTK_TREE_VIEW(view), model};
}

void ClosePeerTree(const PeerTree& peer) {
  gtk_widget_destroy(peer.scrolled);
  g_object_unref(peer.model);
}

GtkListStore* NewPeerStore() { return gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING); }

std::shared_ptr<std::vector<std::array<std::string, kColumns>>> PeerTexts(int first, int count, int n) {
  auto texts = std::make_shared<std::vector<std::array<std::string, kColumns>>>();
  texts->reserve(count);
  for (int i = first; i < first + count; ++i) texts->push_back(RowTexts(i, n));
  return texts;
}

void SetPeerRow(GtkListStore* store, GtkTreeIter* iter, const std::array<std::string, kColumns>& row) {
  gtk_list_store_set(store, iter, 0, row[0].c_str(), 1, row[1].c_str(), 2, row[2].c_str(), -1);
}

// The folder rows' model.
GtkTreeStore* NewPeerTreeStore() { return gtk_tree_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING); }

void SetPeerTreeRow(GtkTreeStore* store, GtkTreeIter* iter, const std::array<std::string, kColumns>& row) {
  gtk_tree_store_set(store, iter, 0, row[0].c_str(), 1, row[1].c_str(), 2, row[2].c_str(), -1);
}

void AppendPeerRows(GtkListStore* store, const std::vector<std::array<std::string, kColumns>>& texts) {
  for (const auto& row : texts) {
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    SetPeerRow(store, &iter, row);
  }
}

std::array<std::string, kColumns> PeerCells(GtkTreeModel* model, GtkTreeIter* iter) {
  std::array<std::string, kColumns> cells;
  for (int column = 0; column < kColumns; ++column) {
    gchar* text = nullptr;
    gtk_tree_model_get(model, iter, column, &text, -1);
    cells[column] = text ? text : "";
    g_free(text);
  }
  return cells;
}

// The model's rows that show, in order: a collapsed row's children do not.
uint64_t FoldShownRows(GtkTreeView* view, GtkTreeModel* model) {
  uint64_t hash = Fold(nullptr, 0);
  GtkTreeIter iter;
  for (bool more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
    hash = FoldRow(hash, PeerCells(model, &iter));
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    GtkTreeIter child;
    if (gtk_tree_view_row_expanded(view, path) && gtk_tree_model_iter_children(model, &child, &iter)) {
      do hash = FoldRow(hash, PeerCells(model, &child));
      while (gtk_tree_model_iter_next(model, &child));
    }
    gtk_tree_path_free(path);
  }
  return hash;
}

PeerTree FilledPeer(int n, bool fixedHeight) {
  GtkListStore* store = NewPeerStore();
  AppendPeerRows(store, *PeerTexts(0, n, n));
  return NewPeerTree(GTK_TREE_MODEL(store), fixedHeight);
}

// ---------------------------------------------------------------------------

Row AddRowRow() {
  Side ours = [](int n) {
    BenchList made = NewBenchList(kSingle);
    std::shared_ptr<RowStrings> strings = ListStrings(0, n, n);
    return Trial{[=] { AddRows(made.list, *strings); },
                 [=] {
                   const uint64_t hash = FoldList(made.list);
                   CloseBenchList(made);
                   ReleaseStrings(*strings);
                   return hash;
                 }};
  };
  Side theirs = [](int n) {
    GtkListStore* store = NewPeerStore();
    PeerTree peer = NewPeerTree(GTK_TREE_MODEL(store), false);
    auto texts = PeerTexts(0, n, n);
    return Trial{[=] { AppendPeerRows(store, *texts); },
                 [=] {
                   const uint64_t hash = FoldShownRows(peer.view, peer.model);
                   ClosePeerTree(peer);
                   return hash;
                 }};
  };
  return {"ListBox: AddRow with three cells", "gtk_list_store_append and _set", 2.0, 12, 100000, 200, ours,
          theirs};
}

gint PeerCompareKeys(GtkTreeModel* model, GtkTreeIter* a, GtkTreeIter* b, gpointer) {
  gchar* first = nullptr;
  gchar* second = nullptr;
  gtk_tree_model_get(model, a, 1, &first, -1);
  gtk_tree_model_get(model, b, 1, &second, -1);
  const gint order = strcasecmp(first ? first : "", second ? second : "");
  g_free(first);
  g_free(second);
  return order;
}

// Sorting the filled list, or the peer's model, by the key column: the
// resort is timed, the rows then shown folded.
Trial SortByKeyTrial(const BenchList& made) {
  kq::listSortedColumnSetter(made.list, 0, 1);
  return Trial{[=] { kq::RuntimeListResort(made.list); },
               [=] {
                 const uint64_t hash = FoldList(made.list);
                 CloseBenchList(made);
                 return hash;
               }};
}

Trial PeerSortByKeyTrial(const PeerTree& peer) {
  GtkTreeSortable* sortable = GTK_TREE_SORTABLE(peer.model);
  gtk_tree_sortable_set_sort_func(sortable, 1, &PeerCompareKeys, nullptr, nullptr);
  return Trial{[=] { gtk_tree_sortable_set_sort_column_id(sortable, 1, GTK_SORT_ASCENDING); },
               [=] {
                 const uint64_t hash = FoldShownRows(peer.view, peer.model);
                 ClosePeerTree(peer);
                 return hash;
               }};
}

Row SortRow() {
  Side ours = [](int n) { return SortByKeyTrial(FilledList(kSingle, n)); };
  Side theirs = [](int n) { return PeerSortByKeyTrial(FilledPeer(n, false)); };
  return {"ListBox: sort by a text column", "GtkListStore sorted, strcasecmp", 1.5, 12, 100000, 200, ours, theirs};
}

// A tree of n rows: a folder at every tenth row, expanded, its nine
// children below it one level deeper.
constexpr int kTreeGroup = 10;

BenchList FilledTree(int n) {
  BenchList made = NewBenchList(kHierarchical);
  std::shared_ptr<RowStrings> strings = ListStrings(0, n, n);
  for (int i = 0; i < n; ++i) {
    const auto& row = (*strings)[i];
    if (i % kTreeGroup == 0) {
      kq::RuntimeListAddParent(made.list, row[0]);
      kq::listSetExpanded(made.list, i, true);
    } else {
      kq::RuntimeListInsertRow(made.list, i, row[0], 1);
    }
    kq::listSetCell(made.list, i, 1, row[1]);
    kq::listSetCell(made.list, i, 2, row[2]);
  }
  ReleaseStrings(*strings);
  return made;
}

Row HierarchicalSortRow() {
  Side ours = [](int n) { return SortByKeyTrial(FilledTree(n)); };
  Side theirs = [](int n) {
    GtkTreeStore* store = NewPeerTreeStore();
    auto texts = PeerTexts(0, n, n);
    GtkTreeIter folder;
    for (int i = 0; i < n; ++i) {
      GtkTreeIter iter;
      gtk_tree_store_append(store, &iter, i % kTreeGroup == 0 ? nullptr : &folder);
      SetPeerTreeRow(store, &iter, (*texts)[i]);
      if (i % kTreeGroup == 0) folder = iter;
    }
    PeerTree peer = NewPeerTree(GTK_TREE_MODEL(store), false);
    gtk_tree_view_expand_all(peer.view);
    return PeerSortByKeyTrial(peer);
  };
  return {"ListBox: sort a hierarchical list by a text column (folders of nine children)",
          "GtkTreeStore sorted, strcasecmp", 1.5, 12, 100000, 200, ours, theirs};
}

// Page-downs that moved the selection down. Each is drawn before the next,
// but whether an expose comes depends on what other windows cover on a
// shared display, so the exposes are not part of the result.
struct PageTally {
  uint64_t pages = 0;
};

constexpr int kPageDowns = 1000;

// A tree view moves its cursor only while it has the keyboard focus.
void GiveKeyboardFocus(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
  focus->focus_change.window = GDK_WINDOW(g_object_ref(top->window));
  focus->focus_change.in = TRUE;
  gtk_widget_send_focus_change(top, focus);
  gdk_event_free(focus);
  gtk_widget_grab_focus(view);
}

// The quick size pages through a fraction of its rows: about ten rows a page
// leaves every page-down room to move.
int PageDownsFor(int rows) { return std::min(kPageDowns, rows / 50); }

Row PageDownRow() {
  Side ours = [](int n) {
    BenchList made = FilledList(kSingle, n);
    auto tally = std::make_shared<PageTally>();
    DrawPending();
    return Trial{[=] {
                   for (int i = 0, pages = PageDownsFor(n); i < pages; ++i) {
                     const int32_t before = kq::listSelectionGetter(made.list, 0);
                     made.pane->KeyDown(12, GDK_Page_Down, 0);
                     DrawPending();
                     tally->pages += kq::listSelectionGetter(made.list, 0) > before;
                   }
                 },
                 [=] {
                   CloseBenchList(made);
                   return tally->pages;
                 }};
  };
  Side theirs = [](int n) {
    PeerTree peer = FilledPeer(n, true);
    auto tally = std::make_shared<PageTally>();
    GtkWidget* view = GTK_WIDGET(peer.view);
    GiveKeyboardFocus(view);
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_view_set_cursor(peer.view, first, nullptr, FALSE);
    gtk_tree_path_free(first);
    DrawPending();
    auto cursorRow = [view] {
      GtkTreePath* path = nullptr;
      gtk_tree_view_get_cursor(GTK_TREE_VIEW(view), &path, nullptr);
      const int row = path ? gtk_tree_path_get_indices(path)[0] : -1;
      gtk_tree_path_free(path);
      return row;
    };
    return Trial{[=] {
                   for (int i = 0, pages = PageDownsFor(n); i < pages; ++i) {
                     const int before = cursorRow();
                     // Another window on a shared display may have taken the focus meanwhile.
                     if (!GTK_WIDGET_HAS_FOCUS(view)) GiveKeyboardFocus(view);
                     gboolean moved = FALSE;
                     g_signal_emit_by_name(view, "move-cursor", GTK_MOVEMENT_PAGES, 1, &moved);
                     DrawPending();
                     tally->pages += cursorRow() > before;
                   }
                 },
                 [=] {
                   ClosePeerTree(peer);
                   return tally->pages;
                 }};
  };
  return {"ListBox: 1,000 page-downs, each drawn", "GtkTreeView, fixed height mode", 2.0, 12, 100000, 1000, ours,
          theirs};
}

// The view's selection, made to hold many rows.
GtkTreeSelection* MultipleSelection(GtkTreeView* view) {
  GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
  gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
  return selection;
}

// Selected rows, and the changes heard in the high word.
uint64_t SelectionTally(int64_t selected, int changes) { return uint64_t(selected) + (uint64_t(changes) << 32); }

// A click in the middle of the row's first cell, as the window hands it on.
void ClickRow(kq::RuntimeListbox* pane, int32_t row, uint16_t modifiers) {
  const kq::Rect cell = pane->ListboxCellRect(row, 0);
  const int32_t x = (cell.left + cell.right) / 2;
  const int32_t y = (cell.top + cell.bottom) / 2;
  pane->MouseDown(x, y, modifiers);
  pane->MouseUp(x, y);
}

constexpr uint16_t kShiftKey = 0x200;

void CountSelectionChange(GtkTreeSelection*, gpointer count) { ++*static_cast<int*>(count); }

Row ShiftClickRow() {
  Side ours = [](int n) {
    BenchList made = FilledList(kMultiple, n);
    ClickRow(made.pane, 0, 0);
    kq::listScrollPositionSetter(made.list, 0, n);
    DrawPending();
    gListChanges = 0;
    return Trial{[=] { ClickRow(made.pane, n - 1, kShiftKey); },
                 [=] {
                   const uint64_t tally = SelectionTally(kq::listSelCountGetter(made.list, 0), gListChanges);
                   CloseBenchList(made);
                   return tally;
                 }};
  };
  Side theirs = [](int n) {
    PeerTree peer = FilledPeer(n, false);
    GtkTreeSelection* selection = MultipleSelection(peer.view);
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_selection_select_path(selection, first);
    auto changes = std::make_shared<int>(0);
    g_signal_connect(selection, "changed", G_CALLBACK(&CountSelectionChange), changes.get());
    return Trial{[=] {
                   GtkTreePath* last = gtk_tree_path_new_from_indices(n - 1, -1);
                   gtk_tree_selection_select_range(selection, first, last);
                   gtk_tree_path_free(last);
                 },
                 [=] {
                   const uint64_t tally =
                       SelectionTally(gtk_tree_selection_count_selected_rows(selection), *changes);
                   g_signal_handlers_disconnect_by_data(selection, changes.get());
                   gtk_tree_path_free(first);
                   ClosePeerTree(peer);
                   return tally;
                 }};
  };
  return {"ListBox: Shift-click selecting all rows", "gtk_tree_selection_select_range", 2.0, 12, 100000, 200, ours,
          theirs};
}

// A folder of `children` rows, expanded, first in a list of ten times as
// many rows.
constexpr int kRowsPerChild = 10;

Row CollapseRow() {
  Side ours = [](int children) {
    const int n = children * kRowsPerChild;
    BenchList made = NewBenchList(kHierarchical);
    std::shared_ptr<RowStrings> strings = ListStrings(0, n, n);
    const auto& folder = (*strings)[0];
    kq::RuntimeListAddParent(made.list, folder[0]);
    kq::listSetCell(made.list, 0, 1, folder[1]);
    kq::listSetCell(made.list, 0, 2, folder[2]);
    kq::listSetExpanded(made.list, 0, true);
    for (int i = 1; i <= children; ++i) {
      kq::RuntimeListInsertRow(made.list, i, (*strings)[i][0], 1);
      kq::listSetCell(made.list, i, 1, (*strings)[i][1]);
      kq::listSetCell(made.list, i, 2, (*strings)[i][2]);
    }
    AddRows(made.list, RowStrings(strings->begin() + children + 1, strings->end()));
    ReleaseStrings(*strings);
    DrawPending();
    return Trial{[=] { kq::listSetExpanded(made.list, 0, false); },
                 [=] {
                   const uint64_t hash = FoldList(made.list);
                   CloseBenchList(made);
                   return hash;
                 }};
  };
  Side theirs = [](int children) {
    const int n = children * kRowsPerChild;
    GtkTreeStore* store = NewPeerTreeStore();
    auto texts = PeerTexts(0, n, n);
    GtkTreeIter folder;
    gtk_tree_store_append(store, &folder, nullptr);
    SetPeerTreeRow(store, &folder, (*texts)[0]);
    for (int i = 1; i < n; ++i) {
      GtkTreeIter iter;
      gtk_tree_store_append(store, &iter, i <= children ? &folder : nullptr);
      SetPeerTreeRow(store, &iter, (*texts)[i]);
    }
    PeerTree peer = NewPeerTree(GTK_TREE_MODEL(store), false);
    GtkTreePath* path = gtk_tree_path_new_first();
    gtk_tree_view_expand_row(peer.view, path, FALSE);
    DrawPending();
    return Trial{[=] { gtk_tree_view_collapse_row(peer.view, path); },
                 [=] {
                   const uint64_t hash = FoldShownRows(peer.view, peer.model);
                   gtk_tree_path_free(path);
                   ClosePeerTree(peer);
                   return hash;
                 }};
  };
  return {"ListBox: collapsing a folder of n rows", "gtk_tree_view_collapse_row", 3.0, 12, 10000, 20, ours, theirs};
}

uint64_t FoldClipboard() {
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  const uint64_t hash = text ? Fold(text, std::strlen(text)) : 0;
  g_free(text);
  return hash;
}

// The selected rows' cells joined by tabs, rows by line ends.
void AppendPeerRowText(GtkTreeModel* model, GtkTreePath*, GtkTreeIter* iter, gpointer text) {
  auto* gathered = static_cast<std::string*>(text);
  if (!gathered->empty()) gathered->push_back('\n');
  const std::array<std::string, kColumns> cells = PeerCells(model, iter);
  for (int column = 0; column < kColumns; ++column) {
    if (column > 0) gathered->push_back('\t');
    gathered->append(cells[column]);
  }
}

Row EditCopyRow() {
  Side ours = [](int n) {
    BenchList made = FilledList(kMultiple, n);
    made.pane->SelectAllRows();
    return Trial{[=] { made.pane->CopySelectedRows(); },
                 [=] {
                   const uint64_t hash = FoldClipboard();
                   CloseBenchList(made);
                   return hash;
                 }};
  };
  Side theirs = [](int n) {
    PeerTree peer = FilledPeer(n, false);
    GtkTreeSelection* selection = MultipleSelection(peer.view);
    gtk_tree_selection_select_all(selection);
    return Trial{[=] {
                   std::string text;
                   gtk_tree_selection_selected_foreach(selection, &AppendPeerRowText, &text);
                   gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(),
                                          static_cast<gint>(text.size()));
                 },
                 [=] {
                   const uint64_t hash = FoldClipboard();
                   ClosePeerTree(peer);
                   return hash;
                 }};
  };
  return {"ListBox: EditCopy of all rows", "rows' text to gtk_clipboard_set_text", 2.0, 12, 100000, 200, ours,
          theirs};
}

}  // namespace

std::vector<Row> ListboxRows() {
  return {AddRowRow(), SortRow(), HierarchicalSortRow(), PageDownRow(), ShiftClickRow(), CollapseRow(), EditCopyRow()};
}

}  // namespace kqbench
