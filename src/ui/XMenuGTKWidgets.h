// The widget work of the GTK menu model: widgets it owns, item widgets with
// their signal handlers, and the images shown beside captions.
#pragma once

#include <gtk/gtk.h>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class XMenuGTK;

// Takes a reference of the menu's own on a new widget and returns it.
GtkWidget* XMenuOwnWidget(GtkWidget* widget);
// Destroys an owned widget and gives the menu's reference back.
void XMenuDestroyWidget(GtkWidget* widget);

// A new image item with an empty label whose "activate" and "expose-event"
// go to the menu.
GtkWidget* XMenuNewLabelledItem(XMenuGTK* menu);

// The item's caption: '&' marks the mnemonic, "&&" stands for '&'.
void XMenuSetCaption(GtkWidget* item, TULOstring text);
// The caption in the system font with the given face.
void XMenuApplyTextStyle(GtkWidget* item, bool bold, bool italic, bool underline);

// The item's image; nil removes it.
void XMenuSetImage(GtkWidget* item, GdkPixbuf* pixbuf);
// The blank 16 by 16 image that makes room for a check mark.
GdkPixbuf* XMenuBlankPixbuf();
// A new pixbuf of a Picture's pixels, with its mask or white made transparent;
// nil for nil or a picture without pixels.
GdkPixbuf* XMenuIconOfPicture(RuntimeObjectHeader* picture);

}  // namespace kq
