/*
 * Answers two questions of the drawing code through a table of functions: where a pane lies in its
 * window, and which colour erases there. Both look up the pane's window first and have a fixed
 * answer for a pane without one.
 */
#include "ui/DrawingWindowInstall.h"

#include "graphics/DrawingWindowPoint.h"
#include "ui/Window.h"

namespace kq {
namespace {

bool DrawsOnWindowSurface(Pane* pane, Window* window) {
  // A pane with no GdkWindow of its own may report the toplevel's, so the surfaces are compared
  // too.
  return pane == window || pane->GetGdkWindow() == GTK_WIDGET(window->GetGtkWindow())->window;
}

WindowPlacement PlacementOf(Pane* pane) {
  Window* window = PaneGetWindow(pane);
  // The empty placement has false as its first flag.
  if (!window) return {};
  const int32_t contentTop = WindowContentTop(window);
  return {true, DrawsOnWindowSurface(pane, window), pane == window, contentTop, pane->mBounds};
}

RGBColor EraseColorOf(Pane* pane) {
  Window* window = PaneGetWindow(pane);
  if (!window) return kWhiteColor;
  // The window's own colour goes before the theme's.
  if (window->mHasBackColor) return RGBColorFromRGB(window->mBackColor);
  const GdkColor& bg = gtk_widget_get_style(GTK_WIDGET(window->GetGtkWindow()))->bg[GTK_STATE_NORMAL];
  return {bg.red, bg.green, bg.blue};
}

const DrawingWindowOperations kDrawingWindow = {&PlacementOf, &EraseColorOf};

}  // namespace

void InstallWindowsIntoDrawing() { gDrawingWindow.Install(&kDrawingWindow); }

}  // namespace kq
