/*
 * Handles the references, images and destruction of menu item widgets.
 */
#include "ui/XMenuGTKWidgets.h"

namespace kq {

GtkWidget* XMenuOwnWidget(GtkWidget* widget) {
  // Sinks a new widget's floating reference, so the menu's reference outlives removal from a
  // container.
  g_object_ref_sink(widget);
  return widget;
}

void XMenuDestroyWidget(GtkWidget* widget) {
  // Destroying comes first, while the menu's reference still keeps the object valid.
  gtk_widget_destroy(widget);
  g_object_unref(widget);
}

void XMenuSetImage(GtkWidget* item, GdkPixbuf* pixbuf) {
  GtkWidget* image = nullptr;
  if (pixbuf) {
    image = gtk_image_new_from_pixbuf(pixbuf);
    gtk_widget_show(image);
  }
  gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), image);
}

GdkPixbuf* XMenuBlankPixbuf() {
  static GdkPixbuf* const blank = [] {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
    // Zero is RGBA with alpha 0, hence fully transparent.
    gdk_pixbuf_fill(pixbuf, 0);
    return pixbuf;
  }();
  return blank;
}

}  // namespace kq
