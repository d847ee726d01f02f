// The pop-up menu's rows on their way into its widget. A GtkComboBox keeps a
// menu item per row, and every row that goes into its model walks the items
// already there, so rows added one at a time would cost the square of their
// number. They wait instead until the main loop runs again or the widget is
// asked about its rows, and go in together.
#include "controls/PopupMenuPane.h"
#include "controls/PopupMenuWidgetsGTK.h"

namespace kq {
namespace {

// Up to this many waiting rows go in one by one; more, and the widget makes
// its menu afresh with the model let go of meanwhile.
constexpr uint32_t kRowsPutInSingly = 16;

void AppendToStore(GtkListStore* store, const char* text) {
  gtk_list_store_insert_with_values(store, nullptr, -1, 0, text, -1);
}

}  // namespace

void PopupMenu::ScheduleWaitingRows() {
  if (mWaitingRowsSource) return;
  mWaitingRowsSource = g_idle_add_full(G_PRIORITY_HIGH, &PopupMenu::WaitingRowsDue, static_cast<Pane*>(this), nullptr);
}

gboolean PopupMenu::WaitingRowsDue(gpointer data) {
  auto* pane = static_cast<PopupMenu*>(static_cast<SubPane*>(static_cast<Pane*>(data)));
  pane->mWaitingRowsSource = 0;
  pane->PutWaitingRowsInWidget();
  return G_SOURCE_REMOVE;
}

void PopupMenu::ForgetWaitingRows() {
  if (mWaitingRowsSource) g_source_remove(mWaitingRowsSource);
  mWaitingRowsSource = 0;
  mRowsInWidget = 0;
}

void PopupMenu::PutWaitingRowsInWidget() {
  if (mWaitingRowsSource) g_source_remove(mWaitingRowsSource);
  mWaitingRowsSource = 0;
  if (mKind != Kind::kTextComboBox || mRowsInWidget >= mTexts.Count()) return;
  GtkComboBox* combo = GTK_COMBO_BOX(mWidget);
  GtkTreeModel* model = gtk_combo_box_get_model(combo);
  GtkListStore* store = GTK_LIST_STORE(model);
  const bool afresh = mTexts.Count() - mRowsInWidget > kRowsPutInSingly;
  const ComboBoxFunctions& calls = ComboBoxCalls();
  const gint selected = calls.getActive(combo);
  BlockChanges();
  g_object_ref(model);
  if (afresh) gtk_combo_box_set_model(combo, nullptr);
  for (uint32_t i = mRowsInWidget; i < mTexts.Count(); ++i) AppendToStore(store, mTexts[i]);
  if (afresh) {
    gtk_combo_box_set_model(combo, model);
    calls.setActive(combo, selected);
  }
  g_object_unref(model);
  UnblockChanges();
  mRowsInWidget = mTexts.Count();
}

}  // namespace kq
