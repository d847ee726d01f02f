// The pop-up pane's events, which it fires itself, and its entry: text,
// selection, completion, focus, mouse and keys.
#include <algorithm>
#include <climits>

#include "controls/HandlerCalls.h"
#include "controls/PopupMenuPane.h"
#include "controls/PopupMenuWidgetsGTK.h"
#include "controls/TextBaseline.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/strings/StringUTF8Text.h"
#include "ui/DataBindingInterfaces.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

// These number the rows of gPopupMenuEvents and must keep the same order.
enum : int32_t { kChange = 0, kMouseDown, kMouseUp, kGotFocus, kLostFocus };
// These number the rows of gComboBoxEvents, a separate table that starts again at 0.
enum : int32_t { kTextChanged = 0, kKeyDown };

// A key typed into a completing entry changes it up to three times: the
// completed part that was selected goes, the key comes, and GTK's completion,
// which runs at G_PRIORITY_HIGH just after the key, adds the rest of the
// matching rows' common start. The user made one edit, reported once with
// its result: after the completion and before the next key.
constexpr gint kTypedTextPriority = G_PRIORITY_HIGH + 1;

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// GTK hands out a copy of the current event, which has to be freed, or null when no event is being
// handled; null counts as not by key.
bool ByKey() {
  GdkEvent* event = gtk_get_current_event();
  const bool key = event && event->type == GDK_KEY_PRESS;
  if (event) gdk_event_free(event);
  return key;
}

}  // namespace

// A typed text that matches no row is no change of the selection.
void PopupMenu::Changed(GtkWidget*, gpointer data) {
  // The handler data was stored as a Pane pointer, and the casts retrace that path. PopupMenu has
  // two base classes, so a direct cast from the untyped pointer could give a wrong address.
  auto* self = static_cast<PopupMenu*>(static_cast<SubPane*>(static_cast<Pane*>(data)));
  if (!self->HoldChain()) return;
  if (self->GetListIndex() != -1) self->ComboChanged();
  // While a report is already due, further changes from the same key fire nothing; the one report
  // will read the final text.
  if (!self->mClosing && !self->mTextChangeSource) {
    if (self->mCompleting && ByKey()) {
      // The pane is passed as a Pane pointer because TypedTextDue casts back from that type.
      self->mTextChangeSource = g_idle_add_full(kTypedTextPriority, BridgedCallback<&PopupMenu::TypedTextDue>,
                                                static_cast<Pane*>(self), nullptr);
    } else {
      self->FireTextChanged();
    }
  }
  self->ReleaseChain();
}

gboolean PopupMenu::TypedTextDue(gpointer data) {
  auto* self = static_cast<PopupMenu*>(static_cast<SubPane*>(static_cast<Pane*>(data)));
  // Cleared before the handler runs: returning G_SOURCE_REMOVE ends this source, so its id must
  // not be removed again, and a change made inside the handler can still be reported.
  self->mTextChangeSource = 0;
  PaneChainHold hold(self);
  if (!hold.Closing()) self->FireTextChanged();
  return G_SOURCE_REMOVE;
}

// Cancels a report that is still waiting, so that it cannot run later; with none waiting it does
// nothing.
void PopupMenu::ForgetTypedText() {
  if (mTextChangeSource) g_source_remove(mTextChangeSource);
  mTextChangeSource = 0;
}

void PopupMenu::ComboChanged() {
  RuntimeObjectHeader* owner = mOwner;
  if (!HoldChain()) return;
  if (owner) FireChange(owner);
  // The owner is tested again because the handler may have closed the pane or let go of the
  // control. The index is remembered so that BroadcastState can tell whether a selection has been
  // reported.
  if (mOwner && !mClosing) mLastReported = GetListIndex();
  ReleaseChain();
}

// The owner is held for the flag's sake: a handler that closes the window
// may let go of the control.
void PopupMenu::FireChange(RuntimeObjectHeader* owner) {
  PopupMenuObject* self = AsPopupMenu(owner);
  // A handler or receiver that changes the selection comes back here and is turned away, which
  // prevents endless recursion. The flag lives in the control, not the pane, and covers both the
  // handler and the receivers, which are told second.
  if (self->insideChange) return;
  RuntimeLockObject(owner);
  self->insideChange = 1;
  FireHandler(owner, PopupMenuEventHook(kChange));
  NotifyDataReceivers(self->dataReceivers);
  self->insideChange = 0;
  RuntimeUnlockObject(owner);
}

void PopupMenu::FireGotFocus() {
  if (mOwner) FireFocusHandler(mOwner, PopupMenuEventHook(kGotFocus), this);
}

void PopupMenu::FireLostFocus() {
  if (mOwner) FireHandler(mOwner, PopupMenuEventHook(kLostFocus));
}

void PopupMenu::FireTextChanged() {
  if (mEditable && mOwner) FireHandler(mOwner, ComboBoxEventHook(kTextChanged));
}

bool PopupMenu::FireKeyDown(uint32_t character) {
  if (!mEditable || !mOwner) return false;
  using Handler = int32_t (*)(RuntimeObjectHeader*, TULOstring);
  // The handler is fetched and called directly, not through FireHandler, because its answer is
  // needed.
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(mOwner, ComboBoxEventHook(kKeyDown)));
  if (!handler) return false;
  TULOstring key = StringFromCodePoint(character, kEncodingUTF8);
  const bool took = HandlerTook(handler(mOwner, key));
  StringRelease(key);
  return took;
}

// The handler sees the key before GTK does; True keeps it from the entry.
bool PopupMenu::KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) {
  // If the pane cannot be held, the key counts as handled and goes no further.
  if (!HoldChain()) return true;
  const bool took = FireKeyDown(code);
  // ReleaseChain stands first on purpose: with the operands swapped, a key the handler took would
  // skip the release and leave the hold in place.
  if (ReleaseChain() || took) return true;
  return SubPane::KeyDownCode(code, keyCode, modifiers);
}

// The caller owns the returned string; without an entry the result is null.
TULOstring PopupMenu::GetEntryText() {
  GtkEntry* entry = Entry();
  return entry ? StringFromUTF8Text(gtk_entry_get_text(entry)) : nullptr;
}

void PopupMenu::SetEntryText(TULOstring text) {
  if (GtkEntry* entry = Entry()) gtk_entry_set_text(entry, StringUTF8Text(text).c_str());
}

// A combo box answers with whatever is in its entry, even if it matches no row; a pop-up menu
// answers with its selected row.
TULOstring PopupMenu::ComboGetText() {
  if (mEditable) return GetEntryText();
  return GetRowText(GetListIndex());
}

void PopupMenu::ComboSetText(TULOstring text) {
  if (mEditable) SetEntryText(text);
}

int32_t PopupMenu::ComboGetSelStart() {
  GtkEntry* entry = Entry();
  if (!entry) return 0;
  gint start = 0, end = 0;
  if (gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end)) return std::min(start, end);
  // With nothing selected, the caret's position is the start.
  return gtk_editable_get_position(GTK_EDITABLE(entry));
}

int32_t PopupMenu::ComboGetSelLength() {
  GtkEntry* entry = Entry();
  if (!entry) return 0;
  gint start = 0, end = 0;
  if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end)) return 0;
  return std::abs(end - start);
}

// Negative positions mean the end of the text to GTK; they are taken as 0.
void PopupMenu::ComboSetSelStart(int32_t start) {
  if (GtkEntry* entry = Entry()) gtk_editable_set_position(GTK_EDITABLE(entry), std::max(start, 0));
}

void PopupMenu::ComboSetSelLength(int32_t length) {
  GtkEntry* entry = Entry();
  if (!entry) return;
  const int32_t start = ComboGetSelStart();
  // The sum is made in 64 bits and limited, so a huge length cannot overflow. A negative length
  // selects backwards: start 5 and length -2 mark 3 to 5, while length -8 gives -3, raised to 0,
  // because GTK would take a negative end as the end of the text.
  const int32_t end = std::max(ClampToInt32(static_cast<int64_t>(start) + length), 0);
  gtk_editable_select_region(GTK_EDITABLE(entry), start, end);
}

void PopupMenu::SetAutoComplete(bool on) {
  const CompletionFunctions& calls = CompletionCalls();
  // Completion needs the list store of the entry combo box and a GTK that offers the calls;
  // otherwise the setting is ignored and mCompleting keeps its value.
  if (mKind != Kind::kEntryComboBox || !calls.available) return;
  mCompleting = on;
  if (!on) {
    // Turning completion off only detaches it from the entry; the object is kept and attached
    // again when it is turned back on.
    calls.setCompletion(Entry(), nullptr);
    return;
  }
  if (!mCompletion) {
    mCompletion = calls.create();
    // Matches come from column 0 of the same store that feeds the drop-down list, so there is no
    // second list to keep up to date.
    calls.setModel(mCompletion, GTK_TREE_MODEL(mStore));
    calls.setInlineCompletion(mCompletion, TRUE);
    calls.setTextColumn(mCompletion, 0);
  }
  calls.setCompletion(Entry(), mCompletion);
}

void PopupMenu::ComboApplyTextStyle() {
  mCustomFont = HasCustomFont();
  // In the old combo the entry and the list items are styled separately; the newer widgets are
  // styled through their one child.
  if (mKind == Kind::kOldCombo) {
    ApplyOldComboItemFonts();
    WidgetApplyTextStyle(GTK_WIDGET(Entry()), mStyle);
    return;
  }
  if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(mWidget))) WidgetApplyTextStyle(child, mStyle);
}

bool PopupMenu::ComboBoxFireMouseDown(int32_t x, int32_t y) {
  // Handlers get coordinates relative to the pane: a click at x = 130 in a pane whose left is 120
  // arrives as 10.
  return mOwner && FirePointHandler(mOwner, PopupMenuEventHook(kMouseDown), x - mBounds.left, y - mBounds.top);
}

bool PopupMenu::ComboBoxFireMouseUp(int32_t x, int32_t y) {
  return mOwner && FirePointHandler(mOwner, PopupMenuEventHook(kMouseUp), x - mBounds.left, y - mBounds.top);
}

bool PopupMenu::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEnabled) return false;
  if (!HoldChain()) return true;
  const bool claimed = ComboBoxFireMouseDown(x, y);
  // When ReleaseChain answers true, the click counts as handled and the pane is not recorded as
  // the one under the mouse.
  if (ReleaseChain()) return true;
  // Only a handler that returned True makes this pane the mouse-down pane.
  if (claimed) RuntimeSetMouseDownPane(this);
  return claimed;
}

void PopupMenu::MouseUp(int32_t x, int32_t y) {
  if (!HoldChain()) return;
  ComboBoxFireMouseUp(x, y);
  ReleaseChain();
}

void PopupMenu::GotFocus() {
  if (mKind == Kind::kTextComboBox) {
    gtk_widget_grab_focus(mWidget);
  } else {
    gtk_widget_grab_focus(GTK_WIDGET(Entry()));
    GdkEvent* event = gtk_get_current_event();
    const bool byClick = event && event->type == GDK_BUTTON_PRESS;
    if (event) gdk_event_free(event);
    // Focus that arrives other than by a click selects the whole text, -1 being its end; a click
    // leaves the caret to the mouse.
    if (!byClick) gtk_editable_select_region(GTK_EDITABLE(Entry()), 0, -1);
  }
  if (!mClosing) FireGotFocus();
}

void PopupMenu::LostFocus() {
  if (!mClosing) FireLostFocus();
}

bool PopupMenu::AcceptsFocus() {
  if (!mEnabled || !IsVisible()) return false;
  if (mKind == Kind::kTextComboBox) return true;
  GtkEntry* entry = Entry();
  // For the kinds with an entry, GTK's own can-focus flag on that entry decides.
  return entry && GTK_WIDGET_CAN_FOCUS(GTK_WIDGET(entry));
}

void PopupMenu::BroadcastState(int32_t code) {
  if (code != kComboStateSyncSelection) {
    SubPane::BroadcastState(code);
    return;
  }
  // Fires only if the selection differs from the last one reported: with 2 reported and 2
  // selected, nothing happens.
  if (GetListIndex() != mLastReported) ComboChanged();
}

void PopupMenu::Close() {
  // The rows and their held tags are dropped before the base class closes the pane.
  DeleteAllRows();
  SubPane::Close();
}

bool PopupMenu::GetBaseline(int32_t* y) { return CentredTextBaseline(this, mStyle, y); }

}  // namespace kq
