// Making the GTK edit pane: the widgets, their tags and signals, its
// reports to the delegate, and the four factories.
#include "text/EditControlGTK.h"
#include "text/EditMenuSelectionScope.h"

#include "controls/ControlTextStyle.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/GTKHelpersGDK.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/WidgetDestroyGTK.h"

namespace kq {

namespace {

// Builds the GTK widgets of an edit pane and carries their signals to its delegate. The
// constructor makes the widgets, puts the pane in its window, styles it and connects the handlers
// last, so building it reports no change. The static handlers receive the pane as a Pane pointer,
// cast it down and call the member that does the work. Change, selection and mouse reports run
// between HoldChain and ReleaseChain, because the application may close the pane while it answers.
// Teardown finds the handlers again by that same pointer.
constexpr int32_t kTextViewMargin = 2;

GtkPolicyType ScrollPolicy(bool wanted) { return wanted ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER; }

// gtk_check_version answers null when the running library is at least 2.4, the first with
// GTK_WRAP_WORD_CHAR. That mode also breaks a word too long for the line; older libraries wrap
// between words only.
GtkWrapMode WrapMode() {
  return gtk_check_version(2, 4, 0) == nullptr ? GTK_WRAP_WORD_CHAR : GTK_WRAP_WORD;
}

}  // namespace

EditControlGTK::EditControlGTK(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                               const Rect& bounds, bool border, const TextStyle& style, bool multiLine, bool styled,
                               bool verticalScrollBar, bool horizontalScrollBar)
    : EditControl(parent, panelIndex, bounds, multiLine),
      mBorder(border),
      mHorizontalScrollBar(horizontalScrollBar),
      mVerticalScrollBar(verticalScrollBar),
      mStyled(styled),
      mEditDelegate(delegate) {
  PaneStyleAssign(&mStyle, style);
  if (multiLine) {
    BuildMultiLine();
  } else {
    BuildSingleLine();
  }
  PanePutInWindow(this, true);
  // The font belongs on the text view itself; in a multi-line pane mWidget is only the scrolled
  // window around it.
  WidgetApplyTextStyle(multiLine ? GTK_WIDGET(mTextView) : mWidget, mStyle);
  ConnectSignals();
}

EditControlGTK::~EditControlGTK() {
  // The queued scroll is cancelled while the pane is still whole, so its idle cannot run on a
  // freed one.
  CancelFollow();
  ReleaseStyleRuns();
  StringRelease(mStyle.fontName);
  StringRelease(mStoredText);
  StringRelease(mCueText);
  DisposeWidgets();
}

// A handler that closed the pane inside the widget's own key press returns
// into GTK, which finishes the press on the widget: it may outlive the pane
// until then, so nothing of it may reach the pane any more.
void EditControlGTK::DisposeWidgets() {
  // Matching by data compares raw addresses. The pane has several bases, so this must be the same
  // Pane pointer that ConnectSignals handed over, or handlers could stay connected.
  Pane* self = this;
  if (mBuffer) g_signal_handlers_disconnect_matched(mBuffer, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, self);
  if (mTextView) g_signal_handlers_disconnect_matched(mTextView, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, self);
  if (!mWidget) return;
  g_signal_handlers_disconnect_matched(mWidget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, self);
  WidgetDestroyOutsideEvent(mWidget);
  mWidget = nullptr;
}

void EditControlGTK::BuildMultiLine() {
  mWidget = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(mWidget), ScrollPolicy(mHorizontalScrollBar),
                                 ScrollPolicy(mVerticalScrollBar));
  mTextView = GTK_TEXT_VIEW(gtk_text_view_new());
  gtk_widget_show(GTK_WIDGET(mTextView));
  // The view owns its buffer; the pane keeps a plain pointer and takes no reference.
  mBuffer = gtk_text_view_get_buffer(mTextView);
  gtk_container_add(GTK_CONTAINER(mWidget), GTK_WIDGET(mTextView));
  gtk_text_view_set_left_margin(mTextView, kTextViewMargin);
  gtk_text_view_set_right_margin(mTextView, kTextViewMargin);
  // Without a horizontal scroll bar a long line could not be reached, so it wraps; with one, lines
  // keep their full length.
  if (!mHorizontalScrollBar) {
    mWordWrap = 1;
    gtk_text_view_set_wrap_mode(mTextView, WrapMode());
  }
  // Alignment tags exist in every multi-line pane, character style tags only in styled ones. Tags
  // are found by name, so a renamed one must change wherever it is looked up.
  gtk_text_buffer_create_tag(mBuffer, "center", "justification", GTK_JUSTIFY_CENTER, nullptr);
  gtk_text_buffer_create_tag(mBuffer, "left justify", "justification", GTK_JUSTIFY_LEFT, nullptr);
  gtk_text_buffer_create_tag(mBuffer, "right justify", "justification", GTK_JUSTIFY_RIGHT, nullptr);
  if (mStyled) {
    gtk_text_buffer_create_tag(mBuffer, "bold", "weight", PANGO_WEIGHT_BOLD, nullptr);
    gtk_text_buffer_create_tag(mBuffer, "italic", "style", PANGO_STYLE_ITALIC, nullptr);
    gtk_text_buffer_create_tag(mBuffer, "underline", "underline", PANGO_UNDERLINE_SINGLE, nullptr);
  }
  if (mBorder) gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(mWidget), GTK_SHADOW_ETCHED_IN);
}

void EditControlGTK::BuildSingleLine() {
  mWidget = gtk_entry_new();
  gtk_entry_set_has_frame(GTK_ENTRY(mWidget), mBorder);
}

void EditControlGTK::ConnectSignals() {
  // Keys, clicks and focus arrive at the text view, not at the scrolled window, while "changed"
  // comes from the buffer.
  GtkWidget* target = mMultiLine ? GTK_WIDGET(mTextView) : mWidget;
  Pane* self = this;
  const gulong changed = SignalConnectBridged<&EditControlGTK::OnChanged>(
      mMultiLine ? static_cast<gpointer>(mBuffer) : static_cast<gpointer>(mWidget), "changed", self);
  // The ids are kept apart because BlockChanged looks at mChangedHandler alone: it stays 0 in a
  // multi-line pane, where blocking therefore does nothing.
  if (mMultiLine) {
    mBufferChangedHandler = changed;
  } else {
    mChangedHandler = changed;
  }
  ConnectControlFocusSignal(target, this);
  // Ahead of the common release, which ends the press.
  SignalConnectBridged<&EditControlGTK::OnButtonRelease>(target, "button-release-event", self);
  ConnectControlMouseSignals(target, this);
  SignalConnectBridged<&EditControlGTK::OnKeyRelease>(target, "key-release-event", self);
  if (!mMultiLine) SignalConnectBridged<&EditControlGTK::OnPasteClipboard>(mWidget, "paste-clipboard", self);
  // An unstyled multi-line pane keeps GTK's own clipboard handling.
  if (StyledMultiLine()) {
    SignalConnectBridged<&EditControlGTK::OnViewCopy>(mTextView, "copy-clipboard", self);
    SignalConnectBridged<&EditControlGTK::OnViewCut>(mTextView, "cut-clipboard", self);
    SignalConnectBridged<&EditControlGTK::OnViewPaste>(mTextView, "paste-clipboard", self);
  }
}

// Every paste of the entry, from a key, its own menu or the Edit menu. The
// text comes when the clipboard's owner answers; a pane gone by then is not
// pasted into. A read-only entry refuses the paste by itself.
void EditControlGTK::OnPasteClipboard(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<EditControlGTK*>(static_cast<Pane*>(data));
  if (!self->mEditDelegate || self->IsReadOnly()) return;
  // Stops GTK's own paste, which would otherwise insert the text a second time without asking the
  // delegate.
  g_signal_stop_emission_by_name(widget, "paste-clipboard");
  // On the heap because the answer may come after this call has returned; PasteTextArrived frees
  // it.
  auto* watcher = new PaneWatcher{};
  PaneWatcherRegister(watcher, self);
  gtk_clipboard_request_text(DefaultClipboard(), &EditControlGTK::PasteTextArrived, watcher);
}

void EditControlGTK::PasteTextArrived(GtkClipboard*, const gchar* text, gpointer data) {
  auto* watcher = static_cast<PaneWatcher*>(data);
  // The pane is read before the watcher goes. It is nil when the pane has gone, and text is null
  // when the clipboard holds none.
  auto* self = static_cast<EditControlGTK*>(watcher->pane);
  PaneWatcherUnregister(watcher);
  delete watcher;
  if (self && text && !self->mClosing) self->PasteText(text);
}

void EditControlGTK::OnChanged(gpointer, gpointer data) {
  static_cast<EditControlGTK*>(static_cast<Pane*>(data))->TextChanged();
}

gboolean EditControlGTK::OnButtonRelease(GtkWidget*, GdkEventButton*, gpointer data) {
  static_cast<EditControlGTK*>(static_cast<Pane*>(data))->CheckSelChange();
  // FALSE lets the release go on to the handlers connected later and to GTK.
  return FALSE;
}

gboolean EditControlGTK::OnKeyRelease(GtkWidget*, GdkEventKey*, gpointer data) {
  static_cast<EditControlGTK*>(static_cast<Pane*>(data))->CheckSelChange();
  return FALSE;
}

// GTK counts blocks, so each call needs its own UnblockChanged before reports flow again.
void EditControlGTK::BlockChanged() {
  if (mChangedHandler) g_signal_handler_block(mWidget, mChangedHandler);
}

void EditControlGTK::UnblockChanged() {
  if (mChangedHandler) g_signal_handler_unblock(mWidget, mChangedHandler);
}

// Compares the selection with the last one reported. Going from a caret at 3 to characters 3 to 7
// changes (3, 0) into (3, 4) and is reported once; the next key release finds (3, 4) again and
// stays silent.
void EditControlGTK::CheckSelChange() {
  if (!mEditDelegate) return;
  const int32_t start = SelStart();
  const int32_t length = SelLength();
  if (start == mSavedSelStart && length == mSavedSelLength) return;
  // Saved first: a handler that moves the selection reports its own change.
  mSavedSelStart = start;
  mSavedSelLength = length;
  if (!HoldChain()) return;
  {
    // The scope covers the menu update alone and ends before SelChange is sent.
    EditMenuSelectionScope following;
    mEditDelegate->EnableMenuItems(this);
  }
  // The menu update may have closed the pane, which then gets no further report.
  if (!mClosing) mEditDelegate->SelChange(this);
  ReleaseChain();
}

void EditControlGTK::TextChanged() {
  // Set before the delegate is asked, so style runs read inside its handler are not stale, and set
  // even without a delegate.
  mRunCacheStale = 1;
  if (!mEditDelegate || !HoldChain()) return;
  mEditDelegate->TextChange(this);
  ReleaseChain();
}

bool EditControlGTK::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEditDelegate) return false;
  if (!HoldChain()) return true;
  // The delegate gets pane coordinates: with bounds at left 20 and top 50, a press at (25, 58)
  // arrives as (5, 8).
  const bool claimed = mEditDelegate->MouseDown(this, x - mBounds.left, y - mBounds.top);
  // On a true answer the press counts as handled and the pane is neither touched again nor
  // recorded as the mouse-down pane.
  if (ReleaseChain()) return true;
  if (claimed) RuntimeSetMouseDownPane(this);
  return claimed;
}

void EditControlGTK::MouseUp(int32_t x, int32_t y) {
  if (!mEditDelegate || !HoldChain()) return;
  mEditDelegate->MouseUp(this, x - mBounds.left, y - mBounds.top);
  ReleaseChain();
}

void EditControlGTK::EnableMenuItems() {
  if (mEditDelegate) mEditDelegate->EnableMenuItems(this);
  SubPane::EnableMenuItems();
}

bool EditControlGTK::MenuItemAction(Menu* item) {
  // The delegate has first claim; a command it does not perform goes on to SubPane.
  if (mEditDelegate && mEditDelegate->MenuItemAction(this, item)) return true;
  return SubPane::MenuItemAction(item);
}

bool EditControlGTK::HandlesKeysItself() { return false; }

bool EditControlGTK::WantsTabCharacters() { return mAcceptTabs; }

// The two flags after the style are multiLine and styled. The suffix 2 is no guide to them: here
// the plain name is the styled pane, among the single-line factories it is the unstyled one.
EditControl* EditControlCreateMultiline(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                        const Rect& bounds, bool border, const TextStyle& style,
                                        bool verticalScrollBar, bool horizontalScrollBar) {
  return new EditControlGTK(delegate, parent, panelIndex, bounds, border, style, true, true, verticalScrollBar,
                            horizontalScrollBar);
}

EditControl* EditControlCreateMultiline2(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                         const Rect& bounds, bool border, const TextStyle& style,
                                         bool verticalScrollBar, bool horizontalScrollBar) {
  return new EditControlGTK(delegate, parent, panelIndex, bounds, border, style, true, false, verticalScrollBar,
                            horizontalScrollBar);
}

EditControl* EditControlCreateSingleLine2(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                          const Rect& bounds, bool border, const TextStyle& style) {
  // Styled is set, but StyledMultiLine still answers false, so the styled clipboard handlers are
  // not connected. Scroll bars do not apply to an entry.
  return new EditControlGTK(delegate, parent, panelIndex, bounds, border, style, false, true, false, false);
}

EditControl* EditControlCreateSingleLine(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                         const Rect& bounds, bool border, const TextStyle& style) {
  return new EditControlGTK(delegate, parent, panelIndex, bounds, border, style, false, false, false, false);
}

}  // namespace kq
