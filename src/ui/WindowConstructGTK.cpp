// Making and destroying a window's GtkWindow and its widget tree.
#include "kernel/objects/RuntimeObject.h"
#include "ui/DisplayRequired.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/SignalConnectGTK.h"
#include "ui/WidgetDestroyGTK.h"
#include "ui/Window.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

constexpr int32_t kFrameFloatingSheet = 12;
constexpr int32_t kFrameDocumentAlias = 6;

// Folds two alternative numbers into the types they stand for, 12 into kFrameFloating and 6 into
// kFrameDocument. The constructor stores the result, so the tests below need not know the
// alternatives.
int32_t NormalFrameType(int32_t frameType) {
  if (frameType == kFrameFloatingSheet) return kFrameFloating;
  if (frameType == kFrameDocumentAlias) return kFrameDocument;
  return frameType;
}

bool IsModalFrame(int32_t frameType) {
  return (frameType >= 2 && frameType <= 5) || frameType == 10;
}

// Every modal frame is also transient; type 13 is kept above the front window without blocking it.
bool IsTransientFrame(int32_t frameType) { return IsModalFrame(frameType) || frameType == 13; }

bool HasDecorations(int32_t frameType, int32_t procId) {
  return frameType != 4 && frameType != 5 && procId != kProcIdPlain;
}

bool IsUtilityFrame(int32_t frameType) { return frameType == kFrameFloating || frameType == kFrameGlobalFloating; }

// The pane's own coordinates start at 0, 0: left 100, top 50, right 400, bottom 250 becomes 0, 0,
// 300, 200. The place on the screen is kept in mFrameBounds.
Rect AtOrigin(const Rect& bounds) {
  Rect rect;
  SetRect(&rect, 0, 0, static_cast<int16_t>(bounds.right - bounds.left),
          static_cast<int16_t>(bounds.bottom - bounds.top));
  return rect;
}

void SetGtkTitle(GtkWindow* window, TULOstring title) {
  TULOstring utf8 = StringToUTF8(title);
  gtk_window_set_title(window, StringCString(&utf8));
  // GTK keeps its own copy of the title, so the converted string can go at once.
  StringRelease(utf8);
}

// The destructor finds the handlers by their data pointer, so a new signal must be connected with
// the window as its data. Expose is taken from the content widget, where the drawing happens, and
// the rest from the GtkWindow.
void ConnectSignals(Window* window) {
  GtkWindow* gtkWindow = window->GetGtkWindow();
  SignalConnectBridged<&WindowExposeCallback>(window->GetContentFixed(), "expose-event", window);
  SignalConnectBridged<&WindowMotionCallback>(gtkWindow, "motion-notify-event", window);
  SignalConnectBridged<&WindowShowCallback>(gtkWindow, "show", window);
  SignalConnectBridged<&WindowConfigureCallback>(gtkWindow, "configure-event", window);
  SignalConnectBridged<&WindowDeleteCallback>(gtkWindow, "delete-event", window);
  SignalConnectBridged<&WindowDestroyedCallback>(gtkWindow, "destroy-event", window);
  SignalConnectBridged<&WindowKeyPressCallback>(gtkWindow, "key-press-event", window);
  SignalConnectBridged<&WindowKeyReleaseCallback>(gtkWindow, "key-release-event", window);
  SignalConnectBridged<&PaneButtonPressCallback>(gtkWindow, "button-press-event", static_cast<Pane*>(window));
  SignalConnectBridged<&PaneButtonReleaseCallback>(gtkWindow, "button-release-event", static_cast<Pane*>(window));
  SignalConnectBridged<&WindowEnterCallback>(gtkWindow, "enter-notify-event", window);
  SignalConnectBridged<&WindowLeaveCallback>(gtkWindow, "leave-notify-event", window);
  SignalConnectBridged<&WindowFocusInCallback>(gtkWindow, "focus-in-event", window);
  SignalConnectBridged<&WindowFocusOutCallback>(gtkWindow, "focus-out-event", window);
  SignalConnectBridged<&WindowScrollCallback>(gtkWindow, "scroll-event", window);
  SignalConnectBridged<&WindowStateCallback>(gtkWindow, "window-state-event", window);
}

}  // namespace

Window::Window(TULOstring title, const Rect& bounds, int32_t frameType, bool closeBox, void* owner,
               bool resizable, bool maximizeBox, int32_t procId, bool minimizeBox)
    : SubPane(nullptr, -1, AtOrigin(bounds)),
      mOwner(owner),
      mFrameType(NormalFrameType(frameType)),
      mResizable(resizable),
      mNamedObjects(16),
      mTopLevelPanes(16),
      mFrameBounds(bounds),
      mCloseBox(closeBox),
      mMaximizeBox(maximizeBox),
      mMinimizeBox(minimizeBox),
      mResizeBox(resizable) {
  // Comes before the first GTK call, as no widget can be made without a display.
  RequireDisplay();
  PaneClearFocus();
  mTitle = StringAddRef(&title);
  mGtkWindow = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  CaptureThemeColors(gtk_widget_get_style(GTK_WIDGET(mGtkWindow)));
  // The tree is a GtkWindow holding an outer box, with a second box at its top and the GtkFixed
  // for the content below. Only the content is packed to expand, so it takes up the height gained
  // in a resize. The children are shown here but the GtkWindow is not, so nothing appears yet.
  mOuterVBox = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(mGtkWindow), mOuterVBox);
  gtk_widget_show(mOuterVBox);
  mTopVBox = gtk_vbox_new(FALSE, 0);
  gtk_box_pack_start(GTK_BOX(mOuterVBox), mTopVBox, FALSE, TRUE, 0);
  gtk_widget_show(mTopVBox);
  mWidget = gtk_fixed_new();
  gtk_box_pack_end(GTK_BOX(mOuterVBox), mWidget, TRUE, TRUE, 0);
  gtk_widget_show(mWidget);

  // Static gravity makes positions refer to the window's content and not to its decorations. It
  // must be set before the move, which reads its coordinates by the current gravity.
  gtk_window_set_gravity(mGtkWindow, GDK_GRAVITY_STATIC);
  SetGtkTitle(mGtkWindow, title);
  gtk_window_move(mGtkWindow, bounds.left, bounds.top);
  gtk_window_resize(mGtkWindow, mWidth, mHeight);
  gtk_window_set_modal(mGtkWindow, IsModalFrame(mFrameType));
  // With no other window open there is no parent to attach to, and the window stays independent.
  Window* front = FrontWindowOtherThan(this);
  if (front && IsTransientFrame(mFrameType)) gtk_window_set_transient_for(mGtkWindow, front->GetGtkWindow());
  gtk_window_set_decorated(mGtkWindow, HasDecorations(mFrameType, procId));
  gtk_window_set_type_hint(mGtkWindow,
                           IsUtilityFrame(mFrameType) ? GDK_WINDOW_TYPE_HINT_UTILITY : GDK_WINDOW_TYPE_HINT_NORMAL);
  gtk_widget_add_events(GTK_WIDGET(mGtkWindow),
                        GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_RELEASE_MASK);
  ConnectSignals(this);
  // Comes last, so that whoever walks the list finds a window whose widgets and signals are
  // complete.
  WindowListUpdate(this, kWindowListAdd);
}

Window::~Window() {
  // Leaves the list first, so no walk meets a window that is half destroyed.
  WindowListUpdate(this, kWindowListRemove);
  // No signal may reach a window that is going; the content GtkFixed goes with the GtkWindow.
  g_signal_handlers_disconnect_matched(mGtkWindow, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  // The expose handler sits on the content widget, so disconnecting from the GtkWindow alone would
  // miss it.
  g_signal_handlers_disconnect_matched(mWidget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  // A handler that closed the window inside an event of one of its widgets
  // returns into GTK, which still works on that widget.
  WidgetDestroyOutsideEvent(GTK_WIDGET(mGtkWindow));
  mGtkWindow = nullptr;
  mOuterVBox = nullptr;
  mTopVBox = nullptr;
  mWidget = nullptr;
  if (mApplicationSlot) *mApplicationSlot = 0;
  if (mApplicationObject) {
    RuntimeUnlockObject(*mApplicationObject);
    *mApplicationObject = nullptr;
  }
  // The list owns its entries, and each entry holds a reference to its name, which must be
  // released before the entry is deleted.
  for (uint32_t i = 0; i < mNamedObjects.Count(); ++i) {
    StringRelease(mNamedObjects[i]->name);
    delete mNamedObjects[i];
  }
  mTopLevelPanes.Clear();
  StringRelease(mTitle);
}

void WindowSetTitle(Window* window, TULOstring title) {
  StringRelease(window->mTitle);
  window->mTitle = StringAddRef(&title);
  // GTK has a separate copy of the title, so changing mTitle alone would not alter what the user
  // sees.
  SetGtkTitle(window->GetGtkWindow(), title);
}

}  // namespace kq
