/*
 * Shows a label in an undecorated GTK pop-up and decides when it goes away again. Show converts
 * the text, works out a screen position and maps the pop-up; with an owner the position is derived
 * from the owner's window. Without an owner, Show also starts a timer, if auto-hide is on, that
 * compares the pointer with the position saved in two file-wide variables, and motion over the
 * pop-up itself hides it sooner. Each hide passes through Hide, which also cancels the timer.
 */
#include "ui/TooltipImpGTK.h"

#include "kernel/strings/TextEncoding.h"
#include "ui/Window.h"

namespace kq {
namespace {

constexpr guint kAutoHideMilliseconds = 750;

// Where the pointer was when the free-floating tooltip was shown.
gint gShownPointerX = 0;
gint gShownPointerY = 0;

void RootPointer(gint* x, gint* y) {
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, x, y, nullptr);
}

gboolean PaintTooltip(GtkWidget* popup, GdkEventExpose*, gpointer) {
  gtk_paint_flat_box(popup->style, popup->window, GTK_STATE_NORMAL, GTK_SHADOW_OUT, nullptr, popup, "tooltip", 0, 0,
                     popup->allocation.width, popup->allocation.height);
  // FALSE lets GTK's own expose handling run afterwards, which draws the label over this
  // background.
  return FALSE;
}

}  // namespace

TooltipImpGTK::TooltipImpGTK(SubPane* owner) : TooltipImp(owner), mPopup(gtk_window_new(GTK_WINDOW_POPUP)) {
  gtk_window_set_type_hint(GTK_WINDOW(mPopup), GDK_WINDOW_TYPE_HINT_TOOLTIP);
  gtk_widget_set_app_paintable(mPopup, TRUE);
  gtk_window_set_resizable(GTK_WINDOW(mPopup), FALSE);
  GtkStyle* style = gtk_widget_get_style(mPopup);
  GtkWidget* alignment = gtk_alignment_new(0.5, 0.5, 1.0, 1.0);
  gtk_alignment_set_padding(GTK_ALIGNMENT(alignment), style->ythickness, style->ythickness, style->xthickness,
                            style->xthickness);
  gtk_container_add(GTK_CONTAINER(mPopup), alignment);
  GtkWidget* box = gtk_hbox_new(FALSE, style->xthickness);
  gtk_container_add(GTK_CONTAINER(alignment), box);
  mLabel = gtk_label_new("");
  gtk_label_set_line_wrap(GTK_LABEL(mLabel), TRUE);
  gtk_box_pack_start(GTK_BOX(box), mLabel, FALSE, FALSE, 0);
  gtk_widget_show_all(alignment);
  g_signal_connect(mPopup, "expose-event", G_CALLBACK(PaintTooltip), nullptr);
  // Only a tooltip without an owner watches the pointer; one bound to a pane stays up until its
  // owner calls Hide.
  if (!owner) {
    gtk_widget_add_events(mPopup, GDK_POINTER_MOTION_MASK);
    g_signal_connect(mPopup, "motion-notify-event", G_CALLBACK(PointerMoved), this);
  }
}

TooltipImpGTK::~TooltipImpGTK() {
  // Cancels the pending time-out, which holds a pointer to this object, before the pop-up is
  // destroyed.
  Hide();
  gtk_widget_destroy(mPopup);
}

void TooltipImpGTK::Show(int32_t x, int32_t y) {
  TULOstring text = ConvertStringToSystemEncoding(Text());
  gtk_label_set_text(GTK_LABEL(mLabel), StringCStringConst(&text));
  StringRelease(text);
  if (Owner()) {
    MoveToOwner(&x, &y);
  } else {
    // Hiding first removes a time-out left from an earlier Show; otherwise StartAutoHide would
    // overwrite its id and nothing could remove it.
    Hide();
    if (AutoHide()) StartAutoHide();
  }
  gtk_window_move(GTK_WINDOW(mPopup), x, y);
  gtk_widget_show(mPopup);
}

void TooltipImpGTK::Hide() {
  gtk_widget_hide(mPopup);
  StopAutoHide();
}

// Turns owner-relative coordinates into screen coordinates, and leaves them unchanged while the
// window has no GdkWindow. With windowTop 80, a pane top of 30, a content top of 25 and y of 5, y
// becomes 80 + 30 + 25 + 20 + 5 = 160.
void TooltipImpGTK::MoveToOwner(int32_t* x, int32_t* y) {
  Window* window = PaneGetWindow(Owner());
  GdkWindow* gdkWindow = window ? GTK_WIDGET(window->GetGtkWindow())->window : nullptr;
  if (!gdkWindow) return;
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  gint windowTop = 0;
  gdk_window_get_position(gdkWindow, nullptr, &windowTop);
  *x += frame.x + Owner()->mBounds.left;
  *y += windowTop + Owner()->mBounds.top + WindowContentTop(window) + 20;
}

void TooltipImpGTK::StartAutoHide() {
  RootPointer(&gShownPointerX, &gShownPointerY);
  mTimeout = g_timeout_add(kAutoHideMilliseconds, &TooltipImpGTK::AutoHideTimeout, this);
}

void TooltipImpGTK::StopAutoHide() {
  if (mTimeout) g_source_remove(mTimeout);
  mTimeout = 0;
}

// Polls every 750 milliseconds: TRUE keeps the source running while the pointer rests exactly
// where it was. A move of one pixel hides the tooltip at the next tick.
gboolean TooltipImpGTK::AutoHideTimeout(gpointer tooltip) {
  gint x = 0;
  gint y = 0;
  RootPointer(&x, &y);
  if (x == gShownPointerX && y == gShownPointerY) return TRUE;
  TooltipImpGTK* self = static_cast<TooltipImpGTK*>(tooltip);
  // Returning FALSE removes the source, so it must not be removed again.
  self->mTimeout = 0;
  self->Hide();
  return FALSE;
}

gboolean TooltipImpGTK::PointerMoved(GtkWidget*, GdkEventMotion*, gpointer tooltip) {
  TooltipImpGTK* self = static_cast<TooltipImpGTK*>(tooltip);
  if (self->AutoHide()) self->Hide();
  return FALSE;
}

TooltipImp* NewTooltipImp(SubPane* owner) { return new TooltipImpGTK(owner); }

}  // namespace kq
