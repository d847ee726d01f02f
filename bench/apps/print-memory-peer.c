/* The peer of bench/print-memory: a plain GTK 2 program that does what the
   run-time does for a print job, the same number of times. Each job runs the
   print dialog through a GtkPrintOperation, which a timer answers as a user
   would ("Print to File", a PDF of its own in the folder given, Print), and
   takes the chosen settings when printing begins; then it draws six pages of
   forty lines of text and a square on a pixmap of the page's size, takes each
   page as a pixbuf, and writes the pages to the PDF with cairo, which it then
   removes. After a warm-up it prints the growth a job of the heap in use and
   of the resident set, as the run-time's side does.

     print-memory-peer FOLDER CYCLES */
#include <cairo-pdf.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* Of GTK's Unix print dialog, whose header lies apart from GTK's own. */
void gtk_print_unix_dialog_set_settings(GtkWidget* dialog, GtkPrintSettings* settings);
void* gtk_print_unix_dialog_get_selected_printer(GtkWidget* dialog);

enum { kWidth = 612, kHeight = 792, kWarmUpJobs = 5, kJobPages = 6, kPageLines = 40 };

static const char* gUri;
static int gSettingsGiven;
static GtkPrintSettings* gChosen;

static GtkWidget* VisibleDialog(void) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = NULL;
  for (GList* item = toplevels; item; item = item->next) {
    if (g_strcmp0(G_OBJECT_TYPE_NAME(item->data), "GtkPrintUnixDialog") == 0 &&
        GTK_WIDGET_VISIBLE(GTK_WIDGET(item->data))) {
      found = item->data;
    }
  }
  g_list_free(toplevels);
  return found;
}

static gboolean AnswerDialog(gpointer unused) {
  (void)unused;
  GtkWidget* dialog = VisibleDialog();
  if (!dialog) return TRUE;
  if (!gSettingsGiven) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, "output-uri", gUri);
    gtk_print_settings_set(settings, "output-file-format", "pdf");
    gtk_print_unix_dialog_set_settings(dialog, settings);
    g_object_unref(settings);
    gSettingsGiven = 1;
    return TRUE;
  }
  if (!gtk_print_unix_dialog_get_selected_printer(dialog)) return TRUE;
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  return FALSE;
}

static void TakeSettings(GtkPrintOperation* operation, GtkPrintContext* context, gpointer unused) {
  (void)context;
  (void)unused;
  gChosen = g_object_ref(gtk_print_operation_get_print_settings(operation));
  gtk_print_operation_cancel(operation);
}

static GdkPixbuf* DrawPage(GdkPixmap* pixmap, GdkGC* gc, PangoLayout* layout, int number) {
  GdkColor white = {0, 65535, 65535, 65535}, square = {0, 4112 * number, 8224 * number, 12336 * number};
  gdk_gc_set_rgb_fg_color(gc, &white);
  gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, kWidth, kHeight);
  gdk_gc_set_rgb_fg_color(gc, &square);
  gdk_draw_rectangle(pixmap, gc, TRUE, 300, 600, 100, 100);
  for (int row = 0; row < kPageLines; ++row) {
    char line[80];
    snprintf(line, sizeof line, "Page %d, line %d: the quick brown fox jumps over the lazy dog", number, row);
    pango_layout_set_text(layout, line, -1);
    gdk_draw_layout(pixmap, gc, 36, 48 + row * 13, layout);
  }
  return gdk_pixbuf_get_from_drawable(NULL, pixmap, NULL, 0, 0, 0, 0, kWidth, kHeight);
}

static void PrintJob(const char* folder, int job) {
  char path[512], uri[600];
  snprintf(path, sizeof path, "%s/job %d.pdf", folder, job);
  snprintf(uri, sizeof uri, "file://%s", path);
  gUri = uri;
  gSettingsGiven = 0;
  GtkPrintOperation* operation = gtk_print_operation_new();
  g_signal_connect(operation, "begin-print", G_CALLBACK(TakeSettings), NULL);
  g_timeout_add(50, AnswerDialog, NULL);
  gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, NULL, NULL);
  g_object_unref(operation);
  if (!gChosen) {
    printf("job %d did not start\n", job);
    return;
  }
  GdkPixmap* pixmap = gdk_pixmap_new(gdk_get_default_root_window(), kWidth, kHeight, -1);
  GdkGC* gc = gdk_gc_new(pixmap);
  PangoContext* pango = gdk_pango_context_get();
  PangoLayout* layout = pango_layout_new(pango);
  cairo_surface_t* surface = cairo_pdf_surface_create(path, kWidth, kHeight);
  for (int number = 1; number <= kJobPages; ++number) {
    GdkPixbuf* page = DrawPage(pixmap, gc, layout, number);
    cairo_t* cr = cairo_create(surface);
    gdk_cairo_set_source_pixbuf(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    g_object_unref(page);
  }
  cairo_surface_destroy(surface);
  g_object_unref(layout);
  g_object_unref(pango);
  g_object_unref(gc);
  g_object_unref(pixmap);
  g_object_unref(gChosen);
  gChosen = NULL;
  unlink(path);
}

static long HeapInUse(void) {
  const struct mallinfo2 info = mallinfo2();
  return (long)(info.uordblks + info.hblkhd);
}

static long ResidentBytes(void) {
  long size = 0, resident = 0;
  FILE* statm = fopen("/proc/self/statm", "r");
  if (statm) {
    if (fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

int main(int argc, char** argv) {
  if (argc != 3 || !gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "usage: print-memory-peer FOLDER CYCLES (with a display)\n");
    return 2;
  }
  const int cycles = atoi(argv[2]);
  int job = 0;
  while (job < kWarmUpJobs) PrintJob(argv[1], ++job);
  const long heap = HeapInUse(), resident = ResidentBytes();
  for (int cycle = 0; cycle < cycles; ++cycle) PrintJob(argv[1], ++job);
  printf("GTK print growth, bytes a cycle: %ld\n", cycles > 0 ? (HeapInUse() - heap) / cycles : 0);
  printf("GTK print resident growth, bytes a cycle: %ld\n", cycles > 0 ? (ResidentBytes() - resident) / cycles : 0);
  return 0;
}
