// Start-up of the GTK side of the run-time and the small services through
// which windows, controls, menus and the clipboard talk to GTK+ 2, GDK and
// Pango.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "graphics/GtkSymbolLookup.h"
#include "graphics/SystemFont.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class SubPane;
class Window;

// Called once by main after gtk_init: the system font, the key snooper, the
// theme colours, the catching up of window events and the tolerance of
// requests on windows another client destroyed.
void GTKHelperInitialize();

// Seven colours of the GTK theme: 0 selected background, 1 normal dark,
// 2 normal background, 3 normal text, 4 normal base, 5 active background,
// 6 insensitive foreground. Black for any other index.
struct ThemeRGB {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};
void ThemeColor(ThemeRGB* color, int32_t index);
// Copies the colours from the first style it is given; later calls change nothing.
void CaptureThemeColors(GtkStyle* style);

// Puts the pane's widget into its window's GtkFixed at the pane's top-left
// with the pane's size (negative sizes taken as 0); shows it when asked.
void PanePutInWindow(SubPane* pane, bool show);
void PaneMoveInWindow(SubPane* pane);

// The button-press handler that windows and control widgets connect, with
// the pane that connected it as user data; TRUE when the click was handled
// and no control widget must see it.
gboolean PaneButtonPressCallback(GtkWidget* widget, GdkEventButton* event, gpointer pane);
// The button-release handler of windows; ends the mouse-down pane's hold.
gboolean PaneButtonReleaseCallback(GtkWidget* widget, GdkEventButton* event, gpointer pane);

// Keeps the pressure of a tablet pen from the event's pressure axis, when it has one, for the System module.
void RecordPenPressure(GdkEvent* event);

// Whether a drag is in progress (set by dragging, cleared at button release).
bool DragInProgress();
void SetDragInProgress(bool inProgress);

}  // namespace kq
