// The pop-up menu against a GtkComboBox.
#include <gtk/gtk.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/PopupMenu.h"
#include "ui/Window.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// The pop-up menu's rows against a GtkComboBox over a GtkListStore doing the
// same in the same window: rows added, each selected, all deleted. The phases
// before the timed ones are done before the clock, the later ones after it.
enum PopupPhase { kAddRows = 1, kSelectEach = 2, kDeleteAll = 4 };

// Runs the phases in `mask`; the list index left and the rows counted go to the result.
struct PopupState {
  // Called up to three times with disjoint masks: the untimed phases ahead, the timed ones, then
  // the rest. A mask of 0 matches no branch and does nothing.
  std::function<void(int mask)> phases;
  // Runs once, after the last phase: takes the control down and hands back the tally that the
  // select phase stored.
  std::function<uint64_t()> close;
};

Trial PopupTrial(PopupState state, int timed) {
  // The lowest set bit less one sets the bits below it. For kSelectEach, 2 & -2 is 2, so before is
  // 1, which is kAddRows; for kDeleteAll it is 3; for all three phases together the lowest bit is
  // 1 and before is 0.
  const int before = (timed & -timed) - 1;  // the phases ahead of the first timed one
  // What neither mask covers: with kSelectEach timed, 7 & ~(1 | 2) leaves 4, kDeleteAll. Whichever
  // phases are timed, each of the three runs exactly once.
  const int after = (kAddRows | kSelectEach | kDeleteAll) & ~(before | timed);
  // Runs while the trial is being built, outside the closure that is timed.
  state.phases(before);
  return Trial{[=] { state.phases(timed); },
               [=] {
                 state.phases(after);
                 return state.close();
               }};
}

Side OursPopup(int timed) {
  return [timed](int size) {
    // The closures are copied along with PopupState, so rows and tally sit behind shared pointers,
    // and each copy sees the same strings and the same sum.
    auto rows = std::make_shared<std::vector<kq::TULOstring>>();
    for (int i = 0; i < size; ++i) rows->push_back(kq::StringFromLiteral(("Row " + std::to_string(i)).c_str()));
    kq::TextStyle style{};
    kq::ComboBox* pane =
        kq::NewPopupMenuPane(nullptr, style, SharedBenchWindow(), -1, kq::Rect{10, 10, 40, 200}, false, false);
    auto seen = std::make_shared<uint64_t>(0);
    PopupState state{[=](int mask) {
                       if (mask & kAddRows) {
                         for (kq::TULOstring row : *rows) pane->AddRow(row, nullptr);
                       }
                       // The tally is taken here, while the rows still exist, because the delete
                       // phase may follow before anyone reads it.
                       if (mask & kSelectEach) {
                         for (int i = 0; i < size; ++i) pane->SetListIndex(i, true);
                         *seen += uint64_t(pane->GetListIndex()) + pane->ComboRowCount();
                       }
                       if (mask & kDeleteAll) pane->DeleteAllRows();
                     },
                     [=] {
                       // The pane closes before the strings are released, so no row's string is
                       // given up while the pane still stands.
                       pane->AsSubPane()->Close();
                       for (kq::TULOstring row : *rows) kq::StringRelease(row);
                       return *seen;
                     }};
    return PopupTrial(state, timed);
  };
}

Side TheirsPopup(int timed) {
  return [timed](int size) {
    auto rows = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < size; ++i) rows->push_back("Row " + std::to_string(i));
    // This reference to the store is ours; the combo box takes one of its own, which is why the
    // close step has to unref the store after destroying the widget.
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* combo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(store));
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), cell, TRUE);
    gtk_cell_layout_set_attributes(GTK_CELL_LAYOUT(combo), cell, "text", 0, nullptr);
    gtk_fixed_put(SharedBenchWindow()->GetContentFixed(), combo, 10, 50);
    // The size of our pane's rectangle: 200 - 10 wide and 40 - 10 high.
    gtk_widget_set_size_request(combo, 190, 30);
    gtk_widget_show(combo);
    // Creates the widget's window resources now, so that the timed phases don't pay for them.
    gtk_widget_realize(combo);
    auto seen = std::make_shared<uint64_t>(0);
    PopupState state{[=](int mask) {
                       if (mask & kAddRows) {
                         for (const std::string& row : *rows) {
                           GtkTreeIter iter;
                           // The row goes in empty and is filled by the next call, so the combo
                           // box hears of an insertion and then of a change for each row.
                           gtk_list_store_append(store, &iter);
                           gtk_list_store_set(store, &iter, 0, row.c_str(), -1);
                         }
                       }
                       if (mask & kSelectEach) {
                         // The last row stays active, so at size 100 the tally becomes 99 + 100 =
                         // 199.
                         for (int i = 0; i < size; ++i) gtk_combo_box_set_active(GTK_COMBO_BOX(combo), i);
                         *seen += uint64_t(gtk_combo_box_get_active(GTK_COMBO_BOX(combo))) +
                                  gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store), nullptr);
                       }
                       if (mask & kDeleteAll) gtk_list_store_clear(store);
                     },
                     [=] {
                       gtk_widget_destroy(combo);
                       g_object_unref(store);
                       return *seen;
                     }};
    return PopupTrial(state, timed);
  };
}

Row PopupRow(const char* work, const char* peer, int timed) {
  return {work, peer, 0, 12, 10000, 100, OursPopup(timed), TheirsPopup(timed)};
}

}  // namespace

std::vector<Row> PopupMenuRows() {
  std::vector<Row> rows;
  rows.push_back(PopupRow("PopupMenu: AddRow", "GtkComboBox, GtkListStore", kAddRows));
  rows.push_back(PopupRow("PopupMenu: ListIndex of each row", "gtk_combo_box_set_active", kSelectEach));
  rows.push_back(PopupRow("PopupMenu: DeleteAllRows", "gtk_list_store_clear", kDeleteAll));
  // With the three bits set, both the before and the after masks are 0, so the whole life of the
  // list falls inside the clock.
  rows.push_back(PopupRow("PopupMenu: all three", "GtkComboBox", kAddRows | kSelectEach | kDeleteAll));
  return rows;
}

}  // namespace kqbench
