// Start-up of the GTK side: the system font from the "gtk-font-name" setting,
// the key snooper, the theme colours, the catching up of window events and
// the tolerance of windows destroyed elsewhere; and placing pane widgets in their window.
#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/Window.h"
#include "ui/WindowDestroyedElsewhere.h"
#include "ui/WindowEventCatchUp.h"

namespace kq {

void GTKHelperInitialize() {
  GtkSettings* settings = gtk_settings_get_default();
  gchar* fontName = nullptr;
  if (settings) g_object_get(settings, "gtk-font-name", &fontName, nullptr);
  ParseSystemFontSetting(fontName);
  g_free(fontName);
  gtk_key_snooper_install(BridgedCallback<&KeySnooper>, nullptr);
  if (settings) CaptureThemeColors(gtk_rc_get_style_by_paths(settings, "GtkWidget", "GtkWidget", GTK_TYPE_WIDGET));
  InstallWindowEventCatchUp();
  ToleratePendingWindowDestruction();
}

namespace {

void SizeToPane(SubPane* pane) {
  gtk_widget_set_size_request(pane->mWidget, pane->mWidth < 0 ? 0 : pane->mWidth,
                              pane->mHeight < 0 ? 0 : pane->mHeight);
}

}  // namespace

void PanePutInWindow(SubPane* pane, bool show) {
  Window* window = PaneGetWindow(pane);
  if (!window) {
    ReportFailure("../Common/Linux/GTKHelpers", 640, "window", "No window?  Blasphemy!");
    return;
  }
  gtk_fixed_put(window->GetContentFixed(), pane->mWidget, pane->mBounds.left, pane->mBounds.top);
  SizeToPane(pane);
  if (show) gtk_widget_show(pane->mWidget);
}

// Only a widget that sits in its window's GtkFixed moves; the window's own
// content does not.
void PaneMoveInWindow(SubPane* pane) {
  Window* window = PaneGetWindow(pane);
  if (!window || !pane->mWidget || gtk_widget_get_parent(pane->mWidget) != GTK_WIDGET(window->GetContentFixed())) {
    return;
  }
  gtk_fixed_move(window->GetContentFixed(), pane->mWidget, pane->mBounds.left, pane->mBounds.top);
  SizeToPane(pane);
}

}  // namespace kq
