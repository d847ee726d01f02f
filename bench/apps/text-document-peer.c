/* The peer of the text document benchmark: a plain GTK 2 program, run as a
   process of its own, that puts a document into a shown GtkTextView and takes
   it out again with GTK's own calls, as a C programmer's editor does.
     text-document-peer set|open|get|save FILE
   set: gtk_text_buffer_set_text of FILE's bytes, read before the clock;
   open: reading FILE and gtk_text_buffer_set_text;
   get: gtk_text_buffer_get_text of the whole document, set before the clock;
   save: gtk_text_buffer_get_text and writing it to FILE.saved.
   Prints the seconds of the work and the document's length in bytes. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

static char* ReadFile(const char* path, long* length) {
  FILE* file = fopen(path, "rb");
  if (!file) return NULL;
  fseek(file, 0, SEEK_END);
  *length = ftell(file);
  fseek(file, 0, SEEK_SET);
  char* bytes = malloc((size_t)*length + 1);
  if (!bytes || fread(bytes, 1, (size_t)*length, file) != (size_t)*length) {
    fclose(file);
    free(bytes);
    return NULL;
  }
  fclose(file);
  return bytes;
}

/* A shown view of the benchmark's edit pane's size, wrapping as the pane does. */
static GtkTextBuffer* ShownBuffer(void) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_widget_set_size_request(scrolled, 200, 300);
  gtk_container_add(GTK_CONTAINER(window), scrolled);
  gtk_widget_show_all(window);
  while (gtk_events_pending()) gtk_main_iteration();
  return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
}

static size_t TakeText(GtkTextBuffer* buffer, FILE* saved) {
  GtkTextIter first, last;
  gtk_text_buffer_get_bounds(buffer, &first, &last);
  gchar* text = gtk_text_buffer_get_text(buffer, &first, &last, FALSE);
  const size_t length = strlen(text);
  if (saved && (fwrite(text, 1, length, saved) != length || fclose(saved) != 0)) exit(1);
  g_free(text);
  return length;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 3) {
    fprintf(stderr, "usage: text-document-peer set|open|get|save FILE\n");
    return 2;
  }
  const char* mode = argv[1];
  GtkTextBuffer* buffer = ShownBuffer();
  long length = 0;
  double start = 0;
  size_t result = 0;
  if (strcmp(mode, "open") == 0) {
    start = Now();
    char* bytes = ReadFile(argv[2], &length);
    if (!bytes) return 1;
    gtk_text_buffer_set_text(buffer, bytes, (gint)length);
    result = (size_t)gtk_text_buffer_get_char_count(buffer);
    free(bytes);
  } else {
    char* bytes = ReadFile(argv[2], &length);
    if (!bytes) return 1;
    if (strcmp(mode, "set") == 0) {
      start = Now();
      gtk_text_buffer_set_text(buffer, bytes, (gint)length);
      result = (size_t)gtk_text_buffer_get_char_count(buffer);
    } else {
      gtk_text_buffer_set_text(buffer, bytes, (gint)length);
      char savedPath[4096];
      snprintf(savedPath, sizeof savedPath, "%s.saved", argv[2]);
      start = Now();
      FILE* saved = NULL;
      if (strcmp(mode, "save") == 0 && !(saved = fopen(savedPath, "wb"))) return 1;
      result = TakeText(buffer, saved);
    }
    free(bytes);
  }
  printf("%.6f %lu\n", Now() - start, (unsigned long)result);
  return 0;
}
