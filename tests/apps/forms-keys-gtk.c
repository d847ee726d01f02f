/* The form of tests/apps/forms-keys.c made of plain GTK 2 widgets, as a
   GTK program would make it, printing the same lines: the end-to-end case
   plays its keys and clicks to this program too, so the lines it expects are
   GTK's own. The buttons on the pages are children of the notebook's pages,
   placed about where the run-time's lie. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

enum { kWatchMilliseconds = 20, kTextControls = 3, kShownText = 120 };

static GtkWidget* gWindow;
static GtkWidget* gLastFocus;
static int gChanges;
static GtkWidget* gTexts[kTextControls];
static int gSelStart[kTextControls];
static int gSelLength[kTextControls];
static char gText[kTextControls][kShownText];

static void Say(const char* what, GtkWidget* widget, const char* after) {
  printf("%s %s%s\n", what, gtk_widget_get_name(widget), after);
  fflush(stdout);
}

static void ValueChanged(GtkRange* range) {
  char value[24];
  snprintf(value, sizeof value, " %d", (int)gtk_range_get_value(range));
  Say("ValueChanged", GTK_WIDGET(range), value);
}

/* After the switch, as the run-time reports its Change. */
static void PageSwitched(GtkNotebook* notebook) {
  char value[24];
  snprintf(value, sizeof value, " %d", gtk_notebook_get_current_page(notebook));
  Say("Change", GTK_WIDGET(notebook), value);
}

static void Shown(const char* from, char* shown) {
  int at = 0;
  for (; *from && at < kShownText - 3; ++from) {
    const char escape = *from == '\t' ? 't' : *from == '\n' ? 'n' : 0;
    if (escape) shown[at++] = '\\';
    shown[at++] = escape ? escape : *from;
  }
  shown[at] = 0;
}

/* The text, selection start and length of an entry or a text view. */
static void Read(GtkWidget* widget, char* shown, int* start, int* length) {
  if (GTK_IS_ENTRY(widget)) {
    Shown(gtk_entry_get_text(GTK_ENTRY(widget)), shown);
    int from = 0, to = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), &from, &to);
    *start = from;
    *length = to - from;
    return;
  }
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
  GtkTextIter from, to;
  gtk_text_buffer_get_bounds(buffer, &from, &to);
  char* text = gtk_text_buffer_get_text(buffer, &from, &to, FALSE);
  Shown(text, shown);
  g_free(text);
  gtk_text_buffer_get_selection_bounds(buffer, &from, &to);
  *start = gtk_text_iter_get_offset(&from);
  *length = gtk_text_iter_get_offset(&to) - *start;
}

static void WatchText(int index, int noteOnly) {
  char shown[kShownText], line[kShownText + 2];
  int start = 0, length = 0;
  Read(gTexts[index], shown, &start, &length);
  if (strcmp(shown, gText[index]) != 0) {
    snprintf(gText[index], kShownText, "%s", shown);
    snprintf(line, sizeof line, " %s", shown);
    if (!noteOnly) Say("text", gTexts[index], line);
  }
  if (start != gSelStart[index] || length != gSelLength[index]) {
    gSelStart[index] = start;
    gSelLength[index] = length;
    snprintf(line, sizeof line, " %d %d", start, length);
    if (!noteOnly) Say("selection", gTexts[index], line);
  }
}

static int gClosed;

static gboolean Watch(gpointer unused) {
  (void)unused;
  if (gClosed) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(gWindow));
  if (focus && focus != gLastFocus) {
    gLastFocus = focus;
    char line[24];
    snprintf(line, sizeof line, "focus %d", ++gChanges);
    Say(line, focus, "");
  }
  for (int i = 0; i < kTextControls; ++i) WatchText(i, 0);
  return TRUE;
}

static GtkWidget* Placed(GtkWidget* fixed, GtkWidget* widget, const char* name, int left, int top, int width,
                         int height) {
  gtk_widget_set_name(widget, name);
  gtk_widget_set_size_request(widget, width, height);
  gtk_fixed_put(GTK_FIXED(fixed), widget, left, top);
  return widget;
}

/* A scale or scroll bar from 0 to the maximum, at the value, with its steps. */
static GtkWidget* Scroller(GtkWidget* fixed, GtkWidget* range, const char* name, int left, int top, int height,
                           int maximum, int pageStep) {
  gtk_range_set_range(GTK_RANGE(range), 0, maximum);
  gtk_range_set_increments(GTK_RANGE(range), 1, pageStep);
  gtk_range_set_value(GTK_RANGE(range), maximum / 2);
  g_signal_connect(range, "value-changed", G_CALLBACK(ValueChanged), 0);
  return Placed(fixed, range, name, left, top, 150, height);
}

static GtkWidget* Scale(void) {
  GtkWidget* scale = gtk_hscale_new(0);
  gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
  return scale;
}

static GtkWidget* Entry(GtkWidget* fixed, const char* name, const char* text, int left) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), text);
  return Placed(fixed, entry, name, left, 75, 150, 26);
}

static GtkWidget* Notes(GtkWidget* fixed) {
  GtkWidget* scrolled = gtk_scrolled_window_new(0, 0);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  GtkWidget* view = gtk_text_view_new();
  gtk_widget_set_name(view, "Notes");
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "first line\nsecond line", -1);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  Placed(fixed, scrolled, "NotesScroller", 10, 115, 150, 70);
  return view;
}

static GtkWidget* Pages(GtkWidget* fixed) {
  GtkWidget* notebook = Placed(fixed, gtk_notebook_new(), "Pages", 180, 115, 220, 120);
  const char* captions[] = {"One", "Two", "Three"};
  for (int i = 0; i < 3; ++i) {
    GtkWidget* body = gtk_fixed_new();
    if (i == 0) Placed(body, gtk_button_new_with_label("Inside"), "Inside", 20, 20, 80, 24);
    if (i == 2) Placed(body, gtk_button_new_with_label("Later"), "Later", 120, 20, 80, 24);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), body, gtk_label_new(captions[i]));
  }
  return notebook;
}

/* The window is kept until the program ends: the watch may still run in the
   pass that quits, and must find its widgets there. */
static gboolean Closing(void) {
  printf("Window Close\n");
  fflush(stdout);
  gClosed = 1;
  gtk_main_quit();
  return TRUE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  gWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(gWindow), "Keys test");
  gtk_window_set_default_size(GTK_WINDOW(gWindow), 420, 250);
  gtk_window_move(GTK_WINDOW(gWindow), 40, 40);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(gWindow), fixed);
  Scroller(fixed, Scale(), "Level", 10, 10, 24, 10, 3);
  gtk_widget_set_sensitive(Scroller(fixed, Scale(), "Off", 180, 10, 24, 10, 3), FALSE);
  Scroller(fixed, gtk_hscrollbar_new(0), "Volume", 10, 45, 16, 100, 20);
  gTexts[0] = Entry(fixed, "Name", "hello world", 10);
  gTexts[1] = Entry(fixed, "Locked", "locked", 180);
  gtk_widget_set_sensitive(gTexts[1], FALSE);
  gTexts[2] = Notes(fixed);
  GtkWidget* pages = Pages(fixed);
  g_signal_connect(gWindow, "delete-event", G_CALLBACK(Closing), 0);
  gtk_widget_show_all(gWindow);
  /* Connected once shown: the run-time reports no Change while it builds the pages. */
  g_signal_connect_after(pages, "switch-page", G_CALLBACK(PageSwitched), 0);
  printf("ready\n");
  fflush(stdout);
  for (int i = 0; i < kTextControls; ++i) WatchText(i, 1);
  g_timeout_add(kWatchMilliseconds, Watch, 0);
  gtk_main();
  return 0;
}
