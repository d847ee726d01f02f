/*
 * Runs the GTK colour selection dialog modally and converts between packed colours and GTK's
 * 16-bit components. The caller's colour is written only after an OK.
 */
#include <gtk/gtk.h>

#include "graphics/Colors.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {
namespace {

// Dialog components are 16-bit: each 8-bit component times 257 on the way in,
// divided by 257 on the way out.
constexpr uint32_t kComponentScale = 257;

GdkColor GdkColorOf(uint32_t color) {
  GdkColor gdk = {};
  // 255 * 257 is 65535, so full intensity maps to full intensity and each 8-bit value comes back
  // unchanged.
  gdk.red = static_cast<guint16>(readColorRed(color) * kComponentScale);
  gdk.green = static_cast<guint16>(readColorGreen(color) * kComponentScale);
  gdk.blue = static_cast<guint16>(readColorBlue(color) * kComponentScale);
  return gdk;
}

uint32_t ColorOf(const GdkColor& gdk) {
  return RuntimeRGB(gdk.red / kComponentScale, gdk.green / kComponentScale, gdk.blue / kComponentScale);
}

}  // namespace

bool selectColor(uint32_t* color, TULOstring prompt) {
  if (!color) return false;
  TULOstring title = StringToUTF8(prompt);
  GtkWidget* dialog = gtk_color_selection_dialog_new(StringCStringConst(&title));
  // The window keeps its own copy of the title, so the converted string can go now.
  StringRelease(title);
  GtkColorSelection* selection =
      GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog)));
  const GdkColor start = GdkColorOf(*color);
  gtk_color_selection_set_current_color(selection, &start);
  ForeignCallGuard call(__builtin_frame_address(0));
  // This runs a nested main loop until the user answers; closing the window counts as not
  // confirmed.
  const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
  if (confirmed) {
    GdkColor chosen;
    gtk_color_selection_get_current_color(selection, &chosen);
    *color = ColorOf(chosen);
  }
  // The selection widget belongs to the dialog, so its colour has to be read before this.
  gtk_widget_destroy(dialog);
  return confirmed;
}

}  // namespace kq
