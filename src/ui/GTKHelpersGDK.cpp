/*
 * Finds GTK clipboards by atom name and draws single border lines along a drawable's edges.
 */
#include "ui/GTKHelpersGDK.h"

namespace kq {

GtkClipboard* DefaultClipboard() {
  static GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern("CLIPBOARD", FALSE));
  return clipboard;
}

GtkClipboard* NamedClipboard(const char* name, bool create) {
  const std::string atomName = std::string("_") + name;
  // The second argument means "only if it exists", hence the negation: without create, an unknown
  // name yields GDK_NONE.
  GdkAtom atom = gdk_atom_intern(atomName.c_str(), !create);
  return atom == GDK_NONE ? nullptr : gtk_clipboard_get(atom);
}

void DrawEdgeLine(GdkDrawable* drawable, int32_t edge) {
  gint width = 0;
  gint height = 0;
  // Lines end on the last pixel inside: in a 10 by 5 drawable, edge 2 runs from (9, 0) to (9, 4).
  gdk_drawable_get_size(drawable, &width, &height);
  GdkGC* gc = gdk_gc_new(drawable);
  switch (edge) {
    case 0: gdk_draw_line(drawable, gc, 0, 0, 0, height - 1); break;
    case 1: gdk_draw_line(drawable, gc, 0, 0, width - 1, 0); break;
    case 2: gdk_draw_line(drawable, gc, width - 1, 0, width - 1, height - 1); break;
    case 3: gdk_draw_line(drawable, gc, 0, height - 1, width - 1, height - 1); break;
    default: break;
  }
  g_object_unref(gc);
}

}  // namespace kq
