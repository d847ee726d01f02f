// The pop-up pane's construction, its rows and its selection.
#include <cstring>

#include "controls/ControlTextStyle.h"
#include "controls/PopupMenuPane.h"
#include "controls/PopupMenuWidgetsGTK.h"
#include "controls/WidgetDisposal.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/StringFunctions.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

// Returns a g_malloc'd copy that the caller must g_free. The text lists own the copies made here.
char* Utf8Copy(TULOstring text) { return g_strdup(StringUTF8Text(text).c_str()); }

// gtk_tree_model_get hands out its own copy of the string, so it is freed here. The text can be
// null: InsertRow's gtk_list_store_insert makes an empty row before StoreSetRow fills it, and such
// a row counts as no separator.
gboolean IsSeparatorRow(GtkTreeModel* model, GtkTreeIter* iter, gpointer) {
  gchar* text = nullptr;
  gtk_tree_model_get(model, iter, 0, &text, -1);
  const bool separator = text && std::strcmp(text, "-") == 0;
  g_free(text);
  return separator;
}

// The text combo box's press goes to its inner toggle button, which keeps it
// and takes the keyboard focus: the pane takes it with the button, so that a
// click gives the pop-up menu the keys, as a tab does.
void ConnectInnerButton(GtkWidget* child, gpointer pane) {
  if (!GTK_IS_BUTTON(child)) return;
  ConnectControlMouseEvents(child, static_cast<SubPane*>(static_cast<Pane*>(pane)));
  ConnectControlFocusSignal(child, static_cast<SubPane*>(static_cast<Pane*>(pane)));
}

// Matches on the data pointer alone, so it drops the handlers connected with exactly this pointer,
// whatever their signal or function.
void DisconnectInnerButton(GtkWidget* child, gpointer pane) {
  g_signal_handlers_disconnect_matched(child, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, pane);
}

void StoreSetRow(GtkListStore* store, GtkTreeIter* iter, const char* text) {
  gtk_list_store_set(store, iter, 0, text, -1);
}

}  // namespace

// Chooses one of three widgets. With the combo box calls present, a menu that is not editable
// becomes a text combo box and an editable one a combo box with an entry over its own list store;
// without them the old combo serves both. The later methods branch on the mKind set here.
PopupMenu::PopupMenu(RuntimeObjectHeader* owner, const TextStyle& style, SubPane* window, int32_t panelIndex,
                     const Rect& bounds, bool editable, bool autoComplete)
    : SubPane(window, panelIndex, bounds), mEditable(editable) {
  DataSourceBindingInit(&mBinding, owner, kBoundPartComboBox);
  mOwner = owner;
  PaneStyleAssign(&mStyle, style);
  // Reads mStyle, so it has to follow the assignment above.
  mCustomFont = HasCustomFont();
  const ComboBoxFunctions& calls = ComboBoxCalls();
  CompletionCalls();
  Pane* data = static_cast<SubPane*>(this);
  if (calls.available && !editable) {
    mKind = Kind::kTextComboBox;
    mWidget = calls.newText();
    PanePutInWindow(this, true);
    WidgetApplyTextStyle(mWidget, mStyle);
    // The handler id is kept so that BlockChanges can silence "changed" while the code itself
    // alters the rows or the selection.
    mChangeHandler = SignalConnectBridged<&PopupMenu::Changed>(mWidget, "changed", data);
    ConnectControlMouseSignals(mWidget, this);
    // The toggle button is an internal child of the combo box, which gtk_container_forall visits
    // and gtk_container_foreach would pass over.
    gtk_container_forall(GTK_CONTAINER(mWidget), &ConnectInnerButton, data);
    return;
  }
  if (calls.available) {
    mKind = Kind::kEntryComboBox;
    // Column 0 holds the row's text and is the only column. The pane keeps its own reference to
    // the store besides the widget's, and the destructor gives it back.
    mStore = gtk_list_store_new(1, G_TYPE_STRING);
    mWidget = calls.entryNewWithModel(GTK_TREE_MODEL(mStore), 0);
    PanePutInWindow(this, true);
    WidgetApplyTextStyle(GTK_WIDGET(Entry()), mStyle);
    // Always TRUE here: with the combo box calls available, a menu that is not editable has
    // already returned above.
    gtk_editable_set_editable(GTK_EDITABLE(Entry()), TRUE);
    SetAutoComplete(autoComplete);
  } else {
    mKind = Kind::kOldCombo;
    mWidget = gtk_combo_new();
    PanePutInWindow(this, true);
    WidgetApplyTextStyle(GTK_WIDGET(Entry()), mStyle);
    gtk_editable_set_editable(GTK_EDITABLE(Entry()), editable);
  }
  GtkWidget* entry = GTK_WIDGET(Entry());
  mChangeHandler = SignalConnectBridged<&PopupMenu::Changed>(entry, "changed", data);
  ConnectControlFocusSignal(entry, this);
  ConnectControlMouseSignals(entry, this);
}

// A handler that closed the window may run inside one of the widget's own
// signals, which GTK goes on reading after the handler returns.
PopupMenu::~PopupMenu() {
  // The widget is only disposed of on a later pass, so the entry's handlers that carry this pane
  // as data are cut before the pane goes. A text combo box has no entry, and its inner button is
  // dealt with next.
  if (GtkEntry* entry = Entry()) {
    g_signal_handlers_disconnect_matched(entry, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, static_cast<Pane*>(this));
  }
  if (mKind == Kind::kTextComboBox) {
    gtk_container_forall(GTK_CONTAINER(mWidget), &DisconnectInnerButton, static_cast<Pane*>(this));
  }
  // Removes the idle source, whose data is this pane and which would otherwise fire after the pane
  // is gone.
  ForgetWaitingRows();
  ForgetTypedText();
  PaneDisposeWidgetOnNextPass(this);
  ForgetRows();
  if (mCompletion) g_object_unref(mCompletion);
  if (mStore) g_object_unref(mStore);
  DataSourceBindingDestroy(&mBinding);
  // The control object may live on, so it must not keep a pointer to the deleted pane.
  if (mOwner) AsPopupMenu(mOwner)->combo = nullptr;
  StringRelease(mStyle.fontName);
}

// Null for a text combo box, so code that uses the result without a test must first know that the
// kind has an entry.
GtkEntry* PopupMenu::Entry() const {
  switch (mKind) {
    case Kind::kOldCombo:
      return GTK_ENTRY(GTK_COMBO(mWidget)->entry);
    case Kind::kEntryComboBox:
      return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(mWidget)));
    case Kind::kTextComboBox:
      break;
  }
  return nullptr;
}

// Must name the same object the constructor connected "changed" to, because mChangeHandler is
// valid on that instance only.
GtkWidget* PopupMenu::ChangeSource() const {
  return mKind == Kind::kTextComboBox ? mWidget : GTK_WIDGET(Entry());
}

// GObject counts blocks, so each call needs exactly one UnblockChanges, on early returns as well.
void PopupMenu::BlockChanges() { g_signal_handler_block(ChangeSource(), mChangeHandler); }

void PopupMenu::UnblockChanges() { g_signal_handler_unblock(ChangeSource(), mChangeHandler); }

// Tells whether the style differs from the plain system font, where sizes 0 and 12 both count as
// plain. "System" at 12 gives false; the same at 12 and bold, or at 14, gives true.
bool PopupMenu::HasCustomFont() const {
  TULOstring system = StringFromLiteral("System");
  const bool systemFont = StringCompareBinary(mStyle.fontName, system) == 0;
  StringRelease(system);
  const bool plainSize = mStyle.size == 0.0f || mStyle.size == 12.0f;
  return !(systemFont && plainSize && !mStyle.bold && !mStyle.italic && !mStyle.underline);
}

// Adds the row to mTexts and mTags and then, by kind, to the widget: a text combo box gets it
// later from the idle source, an entry combo box at once, and the old combo not at all, so its
// callers must run SetOldComboStrings afterwards. The caller also blocks the change signal.
void PopupMenu::AppendRow(TULOstring text, RuntimeObjectHeader* tag) {
  TULOstring shown = mEditable ? StringShare(text) : CaptionWithConvertedAmpersands(text);
  char* copy = Utf8Copy(shown);
  StringRelease(shown);
  if (!mTexts.Append(copy)) {
    g_free(copy);
    return;
  }
  // The two lists must stay equal in length, since one index addresses both. If the tag can't be
  // stored, the text is taken back out.
  if (!mTags.Append(tag)) {
    mTexts.RemoveLast();
    g_free(copy);
    return;
  }
  // Locked only after both lists took the row, so the failure paths above have nothing to unlock.
  if (tag) RuntimeLockObject(tag);
  if (mKind == Kind::kTextComboBox) {
    ScheduleWaitingRows();
  } else if (mKind == Kind::kEntryComboBox) {
    // Inserts the row with its text in one step, so the model's listeners don't see an empty row
    // first.
    gtk_list_store_insert_with_values(mStore, nullptr, -1, 0, copy, -1);
  }
}

void PopupMenu::AddRow(TULOstring text, RuntimeObjectHeader* tag) {
  BlockChanges();
  AppendRow(text, tag);
  if (mKind == Kind::kOldCombo) SetOldComboStrings();
  UnblockChanges();
}

void PopupMenu::AddRows(const SimpleVector<TULOstring>& texts) {
  BlockChanges();
  for (uint32_t i = 0; i < texts.Count(); ++i) AppendRow(texts[i], nullptr);
  // Once after the loop, not once per row, because each call rebuilds the old combo's whole list.
  if (mKind == Kind::kOldCombo) SetOldComboStrings();
  UnblockChanges();
  // Puts the rows in now and cancels the idle source that AppendRow scheduled. For the other two
  // kinds no rows are waiting.
  PutWaitingRowsInWidget();
  if (mKind != Kind::kOldCombo && mCustomFont) ComboApplyTextStyle();
}

// The old combo takes its whole list at once.
void PopupMenu::SetOldComboStrings() {
  GList* strings = nullptr;
  // Prepending from the last row to the first gives the list in row order without walking it for
  // each row: for A, B, C it prepends C, then B, then A. The nodes borrow the strings from mTexts,
  // so g_list_free below frees the nodes alone.
  for (uint32_t i = mTexts.Count(); i-- > 0;) strings = g_list_prepend(strings, mTexts[i]);
  // gtk_combo_set_popdown_strings refuses a null list, so an empty one is made by clearing the
  // items directly.
  if (!strings) {
    gtk_list_clear_items(GTK_LIST(GTK_COMBO(mWidget)->list), 0, -1);
    return;
  }
  gtk_combo_set_popdown_strings(GTK_COMBO(mWidget), strings);
  g_list_free(strings);
  if (mCustomFont) ApplyOldComboItemFonts();
}

// Every rebuild of the old combo's list makes new item widgets without the style, so
// SetOldComboStrings calls this each time. An item without a child is styled itself.
void PopupMenu::ApplyOldComboItemFonts() {
  GList* items = gtk_container_get_children(GTK_CONTAINER(GTK_COMBO(mWidget)->list));
  for (GList* item = items; item; item = item->next) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item->data));
    WidgetApplyTextStyle(label ? label : GTK_WIDGET(item->data), mStyle);
  }
  g_list_free(items);
}

// A row equal to the count is allowed and adds at the end; anything beyond it is ignored.
void PopupMenu::InsertRow(int32_t row, TULOstring text, RuntimeObjectHeader* tag) {
  if (row < 0 || row > ComboRowCount()) return;
  // Besides reading the selection, this puts the waiting rows into the widget. The insertText and
  // the ++mRowsInWidget below rely on the widget holding the same rows as mTexts.
  const int32_t selected = GetListIndex();
  BlockChanges();
  char* copy = Utf8Copy(text);
  if (!mTexts.InsertAt(static_cast<uint32_t>(row), copy)) {
    g_free(copy);
    UnblockChanges();
    return;
  }
  if (!mTags.InsertAt(static_cast<uint32_t>(row), tag)) {
    mTexts.RemoveAt(static_cast<uint32_t>(row));
    g_free(copy);
    UnblockChanges();
    return;
  }
  if (tag) RuntimeLockObject(tag);
  if (mKind == Kind::kTextComboBox) {
    ComboBoxCalls().insertText(GTK_COMBO_BOX(mWidget), row, copy);
    ++mRowsInWidget;
  } else if (mKind == Kind::kEntryComboBox) {
    GtkTreeIter iter;
    gtk_list_store_insert(mStore, &iter, row);
    StoreSetRow(mStore, &iter, copy);
  } else {
    SetOldComboStrings();
  }
  UnblockChanges();
  SetListIndex(selected, true);
}

// Replacing the selected row's text keeps it selected.
void PopupMenu::SetRowText(int32_t row, TULOstring text) {
  if (row < 0 || row >= ComboRowCount()) return;
  // The row may still be waiting, and the widget calls below need it to be there.
  PutWaitingRowsInWidget();
  char* copy = Utf8Copy(text);
  g_free(mTexts[static_cast<uint32_t>(row)]);
  mTexts[static_cast<uint32_t>(row)] = copy;
  BlockChanges();
  if (mKind == Kind::kTextComboBox) {
    const ComboBoxFunctions& calls = ComboBoxCalls();
    // Removing the active row leaves the combo box with none active, so this is read before the
    // removal and the row made active again after the insertion.
    const bool wasSelected = calls.getActive(GTK_COMBO_BOX(mWidget)) == row;
    calls.removeText(GTK_COMBO_BOX(mWidget), row);
    calls.insertText(GTK_COMBO_BOX(mWidget), row, copy);
    if (wasSelected) calls.setActive(GTK_COMBO_BOX(mWidget), row);
  } else if (mKind == Kind::kEntryComboBox) {
    GtkTreeIter iter;
    if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(mStore), &iter, nullptr, row)) StoreSetRow(mStore, &iter, copy);
  } else {
    SetOldComboStrings();
  }
  UnblockChanges();
}

void PopupMenu::RemoveRow(int32_t row) {
  if (row < 0 || row >= ComboRowCount()) return;
  // Also puts the waiting rows in, so that the widget has the row to remove and the count below
  // stays right.
  const int32_t selected = GetListIndex();
  BlockChanges();
  const uint32_t at = static_cast<uint32_t>(row);
  RuntimeObjectHeader* tag = mTags[at];
  g_free(mTexts[at]);
  mTexts.RemoveAt(at);
  mTags.RemoveAt(at);
  if (mKind == Kind::kTextComboBox) {
    ComboBoxCalls().removeText(GTK_COMBO_BOX(mWidget), row);
    --mRowsInWidget;
  } else if (mKind == Kind::kEntryComboBox) {
    GtkTreeIter iter;
    if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(mStore), &iter, nullptr, row)) {
      gtk_list_store_remove(mStore, &iter);
    }
  } else {
    SetOldComboStrings();
  }
  UnblockChanges();
  // Comes after the lists and the widget agree again and changes are unblocked, because releasing
  // the tag may run its destructor.
  if (tag) RuntimeUnlockObject(tag);
  if (mKind == Kind::kOldCombo && selected < ComboRowCount()) SetListIndex(selected, true);
}

// The list store is cleared at once: row by row from the end, a menu-mode
// combo box walks its whole menu for every row.
void PopupMenu::DeleteAllRows() {
  if (ComboRowCount() == 0) return;
  BlockChanges();
  if (mKind == Kind::kTextComboBox) {
    gtk_list_store_clear(GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(mWidget))));
    // Cancels the idle source and sets mRowsInWidget back to 0 to match the emptied model. Rows
    // still waiting never reach the widget, as ForgetRows clears mTexts below.
    ForgetWaitingRows();
  } else if (mKind == Kind::kEntryComboBox) {
    gtk_list_store_clear(mStore);
  } else {
    GList* empty = g_list_prepend(nullptr, const_cast<char*>(""));
    gtk_combo_set_popdown_strings(GTK_COMBO(mWidget), empty);
    g_list_free(empty);
    gtk_list_clear_items(GTK_LIST(GTK_COMBO(mWidget)->list), 0, -1);
  }
  UnblockChanges();
  ForgetRows();
}

// Tags are let go last: a tag's destructor may run compiled code.
void PopupMenu::ForgetRows() {
  for (uint32_t i = 0; i < mTexts.Count(); ++i) g_free(mTexts[i]);
  mTexts.Clear();
  // The tags move to a local list and mTags is emptied before the first unlock, so code run by a
  // destructor finds a pane without rows and not one half released.
  SimpleVector<RuntimeObjectHeader*> tags;
  for (uint32_t i = 0; i < mTags.Count(); ++i) {
    if (mTags[i]) tags.Append(mTags[i]);
  }
  mTags.Clear();
  for (uint32_t i = 0; i < tags.Count(); ++i) RuntimeUnlockObject(tags[i]);
}

void PopupMenu::AddSeparator() {
  TULOstring dash = StringFromLiteral("-");
  AddRow(dash, nullptr);
  StringRelease(dash);
  const ComboBoxFunctions& calls = ComboBoxCalls();
  // The separator function may be missing even where the combo box is available; the row then
  // shows as a plain dash. Once set, it applies to the whole widget, so a "-" added through AddRow
  // is drawn as a line too.
  if (mKind != Kind::kOldCombo && calls.setRowSeparatorFunc) {
    calls.setRowSeparatorFunc(GTK_COMBO_BOX(mWidget), &IsSeparatorRow, nullptr, nullptr);
  }
}

// Reads the pane's own list, so a row still waiting for the widget is found as well. A row outside
// the list gives null.
TULOstring PopupMenu::GetRowText(int32_t row) {
  if (row < 0 || row >= ComboRowCount()) return nullptr;
  return StringFromUTF8Text(mTexts[static_cast<uint32_t>(row)]);
}

RuntimeObjectHeader* PopupMenu::GetRowTag(int32_t row) {
  if (row < 0 || row >= ComboRowCount()) return nullptr;
  return mTags[static_cast<uint32_t>(row)];
}

void PopupMenu::SetRowTag(int32_t row, RuntimeObjectHeader* tag) {
  if (row < 0 || row >= ComboRowCount()) return;
  // The new tag is locked before the old one is unlocked, so setting a row's present tag again
  // can't drop its last reference.
  if (tag) RuntimeLockObject(tag);
  RuntimeObjectHeader* old = mTags[static_cast<uint32_t>(row)];
  mTags[static_cast<uint32_t>(row)] = tag;
  if (old) RuntimeUnlockObject(old);
}

// Compares pointers and gives the first match. A null tag therefore finds the first row without
// one.
int32_t PopupMenu::IndexOfTag(RuntimeObjectHeader* tag) {
  for (uint32_t i = 0; i < mTags.Count(); ++i) {
    if (mTags[i] == tag) return static_cast<int32_t>(i);
  }
  return -1;
}

// A text combo box knows its active row. The other kinds have only the entry's text, which is
// compared with the rows without regard to case: with rows "Red" and "red", typing "RED" gives 0,
// and text that matches no row gives -1.
int32_t PopupMenu::GetListIndex() {
  PutWaitingRowsInWidget();
  if (mKind == Kind::kTextComboBox) return ComboBoxCalls().getActive(GTK_COMBO_BOX(mWidget));
  TULOstring text = GetEntryText();
  int32_t found = -1;
  for (uint32_t i = 0; i < mTexts.Count() && found < 0; ++i) {
    TULOstring row = StringFromUTF8Text(mTexts[i]);
    if (StringCompareNoCase(row, text) == 0) found = static_cast<int32_t>(i);
    StringRelease(row);
  }
  StringRelease(text);
  return found;
}

// Rows below -1 and at or beyond the count select nothing new, as GTK would.
// Change comes only when the index changed: a row outside the list, or the
// row already chosen, leaves the index as it was.
void PopupMenu::SetListIndex(int32_t row, bool notify) {
  PutWaitingRowsInWidget();
  // Without notify the -1 is only a filler, as the comparison at the end is skipped.
  const int32_t before = notify ? GetListIndex() : -1;
  BlockChanges();
  if (mKind == Kind::kOldCombo) {
    if (row >= 0) gtk_list_select_item(GTK_LIST(GTK_COMBO(mWidget)->list), row);
  } else if (row >= -1 && row < ComboRowCount()) {
    if (!mWidget->window) gtk_widget_realize(mWidget);
    ComboBoxCalls().setActive(GTK_COMBO_BOX(mWidget), row);
    // Making no row active leaves the entry's text standing, and GetListIndex would still find the
    // old row by that text. A text combo box has no entry, hence the test of mEditable.
    if (row < 0 && mEditable) gtk_entry_set_text(Entry(), "");
  }
  UnblockChanges();
  // The widget's own signal was blocked above, so the change is found by comparing indexes and
  // reported from here.
  if (notify && GetListIndex() != before) ComboChanged();
}

ComboBox* NewPopupMenuPane(RuntimeObjectHeader* owner, const TextStyle& style, SubPane* window, int32_t panelIndex,
                           const Rect& bounds, bool editable, bool autoComplete) {
  return new PopupMenu(owner, style, window, panelIndex, bounds, editable, autoComplete);
}

}  // namespace kq
