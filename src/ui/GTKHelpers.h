// Start-up of the GTK side of the run-time and the small services through
// which windows, controls, menus and the clipboard talk to GTK+ 2, GDK and
// Pango.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

class SubPane;
class Window;

// Called once by main after gtk_init: the system font, the key snooper and
// the theme colours.
void GTKHelperInitialize();

// The system font ("gtk-font-name", "Sans" when unset) and its size (10 when unset).
TULOstring SystemFontName();
int32_t DefaultFontSize();
// Reads a "gtk-font-name" value: its first word is the family, its second
// the size. An empty family gives "Sans", a missing or zero size 10.
void ParseSystemFontSetting(const char* setting);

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

// A newer GTK+ function looked up by name: library 0 is GTK, 1 is GDK. Nil
// when the library or the symbol is missing, or for any other library index.
void* GtkSymbolLookup(int32_t library, const char* symbol);
// A GTK function looked up into a typed pointer.
template <typename Function>
void GtkFunctionLookup(Function* function, const char* name) {
  *function = reinterpret_cast<Function>(GtkSymbolLookup(0, name));
}

// Counts the changes to the names that GtkSymbolLookup answers nil for; only
// tests hide names, so it never moves in the application.
uint32_t GtkSymbolLookupGeneration();

// The table that LookUp makes of a feature's functions, made on first use
// and kept; made again only after hidden names changed, so that it always
// answers as GtkSymbolLookup does now.
template <auto LookUp>
const auto& GtkFunctionTable() {
  using Table = decltype(LookUp());
  static Table table = LookUp();
  static uint32_t generation = GtkSymbolLookupGeneration();
  if (generation != GtkSymbolLookupGeneration()) {
    generation = GtkSymbolLookupGeneration();
    table = LookUp();
  }
  return table;
}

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
