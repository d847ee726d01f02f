// Small GDK services: the clipboards and the edge lines of a drawable.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

namespace kq {

// The "CLIPBOARD" clipboard, made once.
GtkClipboard* DefaultClipboard();
// The clipboard of the atom "_" + name; nil when the atom does not exist and
// create is false.
GtkClipboard* NamedClipboard(const char* name, bool create);

// 0 left, 1 top, 2 right, 3 bottom, drawn with a fresh GC.
void DrawEdgeLine(GdkDrawable* drawable, int32_t edge);

}  // namespace kq
