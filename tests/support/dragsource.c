/* Another program on the display for the drop and selection tests:
 *   dragsource drag URI-LIST TEXT   a window that offers a drag of
 *                                   "text/uri-list" (the list, its lines
 *                                   separated by blanks, sent with CR LF),
 *                                   "text/plain" and "STRING" (the text);
 *   dragsource own NAME HEX [TARGET]
 *                                   owns the selection NAME, answering its
 *                                   targets ("STRING", and TARGET when
 *                                   given) with the bytes written in HEX.
 * It prints "ready X Y" (the screen point to press for a drag; 0 0 when
 * owning) once it is set up, and runs until its standard input closes. While
 * dragging it prints "accepted" once a target has answered that it takes the
 * drop: a button let go before then cancels the drag, so the tests let go only
 * after that line. */
#include <gtk/gtk.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kUriList, kPlainText, kString };

static const GtkTargetEntry kTargets[] = {
    {"text/uri-list", 0, kUriList},
    {"text/plain", 0, kPlainText},
    {"STRING", 0, kString},
};

static GString* gUriList;
static const char* gText;
static GByteArray* gOwnedBytes;

static void OfferDragData(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* selection, guint info,
                          guint time, gpointer data) {
  (void)widget, (void)context, (void)time, (void)data;
  if (info == kUriList) {
    gtk_selection_data_set(selection, selection->target, 8, (const guchar*)gUriList->str, (gint)gUriList->len);
  } else {
    gtk_selection_data_set(selection, selection->target, 8, (const guchar*)gText, (gint)strlen(gText));
  }
}

static void OfferOwnedBytes(GtkClipboard* clipboard, GtkSelectionData* selection, guint info, gpointer data) {
  (void)clipboard, (void)info, (void)data;
  gtk_selection_data_set(selection, selection->target, 8, gOwnedBytes->data, (gint)gOwnedBytes->len);
}

/* GTK tells the source of no answer from the target; the drag's context
   holds the last one, so it is looked at until a target accepts. */
static gboolean ReportAccepted(gpointer context) {
  if (((GdkDragContext*)context)->action == 0) return TRUE;
  printf("accepted\n");
  fflush(stdout);
  return FALSE;
}

static void WatchForAcceptance(GtkWidget* widget, GdkDragContext* context, gpointer data) {
  (void)widget, (void)data;
  g_timeout_add_full(G_PRIORITY_DEFAULT, 20, ReportAccepted, g_object_ref(context), g_object_unref);
}

static gboolean QuitWhenInputCloses(GIOChannel* channel, GIOCondition condition, gpointer data) {
  (void)channel, (void)condition, (void)data;
  gtk_main_quit();
  return FALSE;
}

enum { kPlacedX = 700, kPlacedY = 500 };

/* The point is told only once the window stands where it was put: on a
   loaded display the first expose can come while the window is still at the
   screen's corner, and a press there would find no source. After ten seconds
   it is told all the same, and the test's checks say what went wrong. */
static gboolean ReportWhenPlaced(gpointer data) {
  static gint64 deadline = 0;
  GtkWidget* widget = data;
  gint x = 0;
  gint y = 0;
  if (!deadline) deadline = g_get_monotonic_time() + 10 * G_TIME_SPAN_SECOND;
  gdk_window_get_origin(gtk_widget_get_toplevel(widget)->window, &x, &y);
  if ((x < kPlacedX || y < kPlacedY) && g_get_monotonic_time() < deadline) return TRUE;
  gdk_window_get_origin(widget->window, &x, &y);
  printf("ready %d %d\n", x + widget->allocation.x + widget->allocation.width / 2,
         y + widget->allocation.y + widget->allocation.height / 2);
  fflush(stdout);
  return FALSE;
}

static gboolean ReportReady(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
  static gboolean watching = FALSE;
  (void)event, (void)data;
  if (!watching) {
    watching = TRUE;
    g_timeout_add(20, ReportWhenPlaced, widget);
  }
  return FALSE;
}

static int OfferDrag(const char* uriList, const char* text) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* box = gtk_event_box_new();
  gchar** uris = g_strsplit(uriList, " ", -1);
  gchar** uri;
  gUriList = g_string_new(NULL);
  for (uri = uris; *uri; ++uri) {
    if (**uri) g_string_append_printf(gUriList, "%s\r\n", *uri);
  }
  g_strfreev(uris);
  gText = text;
  gtk_window_set_title(GTK_WINDOW(window), "dragsource");
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
  gtk_window_move(GTK_WINDOW(window), kPlacedX, kPlacedY);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, kTargets, G_N_ELEMENTS(kTargets), GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(OfferDragData), NULL);
  g_signal_connect(box, "drag-begin", G_CALLBACK(WatchForAcceptance), NULL);
  g_signal_connect_after(box, "expose-event", G_CALLBACK(ReportReady), NULL);
  gtk_widget_set_app_paintable(box, TRUE);
  gtk_widget_show_all(window);
  return 0;
}

static int OwnSelection(const char* name, const char* hex, const char* extraTarget) {
  GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern(name, FALSE));
  const size_t length = strlen(hex) / 2;
  size_t i;
  gOwnedBytes = g_byte_array_new();
  for (i = 0; i < length; ++i) {
    char pair[3] = {hex[2 * i], hex[2 * i + 1], 0};
    const guint8 byte = (guint8)strtoul(pair, NULL, 16);
    g_byte_array_append(gOwnedBytes, &byte, 1);
  }
  GtkTargetEntry targets[2] = {kTargets[kString], {(gchar*)extraTarget, 0, 0}};
  if (!gtk_clipboard_set_with_data(clipboard, targets, extraTarget ? 2 : 1, OfferOwnedBytes, NULL, NULL)) return 1;
  printf("ready 0 0\n");
  fflush(stdout);
  return 0;
}

int main(int argc, char** argv) {
  GIOChannel* input;
  int status = 2;
  if (!gtk_init_check(&argc, &argv)) return 2;
  if (argc == 4 && strcmp(argv[1], "drag") == 0) status = OfferDrag(argv[2], argv[3]);
  if ((argc == 4 || argc == 5) && strcmp(argv[1], "own") == 0) status = OwnSelection(argv[2], argv[3], argv[4]);
  if (status != 0) return status;
  input = g_io_channel_unix_new(0);
  g_io_add_watch(input, G_IO_IN | G_IO_HUP | G_IO_ERR, QuitWhenInputCloses, NULL);
  gtk_main();
  return 0;
}
