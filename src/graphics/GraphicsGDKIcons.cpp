// The stop, note, caution and question icons, from the GTK stock dialog icons.
#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsGDKCoordinates.h"

namespace kq {

namespace {

// The icon kind is the index into this table, so reordering the entries changes which icon a
// caller gets.
constexpr const char* kStockIcons[] = {GTK_STOCK_DIALOG_ERROR, GTK_STOCK_DIALOG_INFO, GTK_STOCK_DIALOG_WARNING,
                                       GTK_STOCK_DIALOG_QUESTION};
constexpr int32_t kIconKinds = G_N_ELEMENTS(kStockIcons);

// Panes without a widget, off-screen drawables among them, render with the default style.
GdkPixbuf* RenderStockIcon(const char* stockId, GtkWidget* widget) {
  // Both ways of rendering return a new reference, which passes to the caller.
  if (widget) return gtk_widget_render_icon(widget, stockId, GTK_ICON_SIZE_DIALOG, nullptr);
  GtkStyle* style = gtk_widget_get_default_style();
  GtkIconSet* icons = gtk_style_lookup_icon_set(style, stockId);
  if (!icons) return nullptr;
  return gtk_icon_set_render_icon(icons, style, GTK_TEXT_DIR_NONE, GTK_STATE_NORMAL, GTK_ICON_SIZE_DIALOG, nullptr,
                                  nullptr);
}

// Rendered once per kind and kept for the life of the process.
GdkPixbuf* StockIcon(int32_t kind, Pane* owner) {
  // The first owner to ask for a kind decides the style it is rendered in, and later owners share
  // that image. A failed render leaves the entry null and is tried again at the next call. The
  // kind must already be in range.
  static GdkPixbuf* icons[kIconKinds] = {};
  if (!icons[kind]) icons[kind] = RenderStockIcon(kStockIcons[kind], gDrawingTarget->widgetOf(owner));
  return icons[kind];
}

}  // namespace

// Needs a drawable and a GC, which DrawIcon makes sure of through CanDraw.
void GraphicsGTK::ShowPixbuf(GdkPixbuf* pixbuf, int32_t left, int32_t top) {
  gdk_draw_pixbuf(TargetDrawable(), GraphicsGTKApplyForeColor(), pixbuf, 0, 0, left, top, gdk_pixbuf_get_width(pixbuf),
                  gdk_pixbuf_get_height(pixbuf), GDK_RGB_DITHER_NONE, 0, 0);
}

void GraphicsGTK::DrawIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!CanDraw() || kind < 0 || kind >= kIconKinds || width < 1 || height < 1) return;
  GdkPixbuf* icon = StockIcon(kind, mOwner);
  if (!icon) return;
  // The alpha channel keeps the icon's transparent parts. The new pixels start undefined, but the
  // scaling below writes the full width by height.
  GdkPixbuf* scaled = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  if (!scaled) return;
  // Each axis has its own factor, so the icon is stretched to fit: 48 pixels drawn 24 wide and 96
  // high scale by 0.5 and 2.
  const double scaleX = static_cast<double>(width) / gdk_pixbuf_get_width(icon);
  const double scaleY = static_cast<double>(height) / gdk_pixbuf_get_height(icon);
  gdk_pixbuf_scale(icon, scaled, 0, 0, width, height, 0, 0, scaleX, scaleY, GDK_INTERP_BILINEAR);
  const DevicePoint at = GraphicsPointToDrawable(this, x, y);
  ShowPixbuf(scaled, at.x, at.y);
  // Only the scaled copy is released; the icon itself belongs to the cache.
  g_object_unref(scaled);
}

}  // namespace kq
