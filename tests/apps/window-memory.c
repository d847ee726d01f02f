/* Windows opened and closed many times keep no memory of their own: the
   application opens a window of an EditField, a ListBox and a PushButton,
   shows it, lets the main loop draw it, closes and releases it, again and
   again; then it does the same with plain GTK widgets of the same kinds (a
   window holding an entry, a tree view in a scrolled window and a button),
   which is what GTK itself keeps. Both are first warmed up, then measured as
   the heap's bytes in use. It prints whether the run-time's windows grew the
   heap by no more than GTK's own windows, with a small margin, and the
   numbers when they did not. With KQRT_WINDOW_CONTROLS=none the run-time's
   window has no controls and the GTK window only a fixed container. With
   KQRT_WINDOW_CYCLES=N it measures N cycles and prints the growth a cycle of
   both sides, of the heap and of the resident set, for the benchmark
   (bench/window-memory). */
#include "appsupport.h"
#include "listsupport.h"

#define KQ_GTK(function) __asm__("\"__kqlib_libgtk-x11-2.0.so.0__" function "\"")
void* GtkWindowNew(int type) KQ_GTK("gtk_window_new");
void GtkWindowSetTitle(void* window, const char* title) KQ_GTK("gtk_window_set_title");
void GtkWindowMove(void* window, int x, int y) KQ_GTK("gtk_window_move");
void GtkWindowSetDefaultSize(void* window, int width, int height) KQ_GTK("gtk_window_set_default_size");
void* GtkFixedNew(void) KQ_GTK("gtk_fixed_new");
void GtkFixedPut(void* fixed, void* widget, int x, int y) KQ_GTK("gtk_fixed_put");
void GtkContainerAdd(void* container, void* widget) KQ_GTK("gtk_container_add");
void* GtkEntryNew(void) KQ_GTK("gtk_entry_new");
void* GtkButtonNewWithLabel(const char* label) KQ_GTK("gtk_button_new_with_label");
void* GtkScrolledWindowNew(void* h, void* v) KQ_GTK("gtk_scrolled_window_new");
void* GtkListStoreNew(int columns, ...) KQ_GTK("gtk_list_store_new");
void GtkListStoreAppend(void* store, void* iter) KQ_GTK("gtk_list_store_append");
void GtkListStoreSet(void* store, void* iter, ...) KQ_GTK("gtk_list_store_set");
void* GtkTreeViewNewWithModel(void* model) KQ_GTK("gtk_tree_view_new_with_model");
void* GtkCellRendererTextNew(void) KQ_GTK("gtk_cell_renderer_text_new");
int GtkTreeViewInsertColumnWithAttributes(void* view, int position, const char* title, void* cell, ...)
    KQ_GTK("gtk_tree_view_insert_column_with_attributes");
void GtkWidgetSetSizeRequest(void* widget, int width, int height) KQ_GTK("gtk_widget_set_size_request");
void GtkWidgetShowAll(void* widget) KQ_GTK("gtk_widget_show_all");
void GtkWidgetDestroy(void* widget) KQ_GTK("gtk_widget_destroy");
int GtkEventsPending(void) KQ_GTK("gtk_events_pending");
int GtkMainIterationDo(int blocking) KQ_GTK("gtk_main_iteration_do");
void GdkFlush(void) __asm__("\"__kqlib_libgdk-x11-2.0.so.0__gdk_flush\"");
void GObjectUnrefPlain(void* object) __asm__("\"__kqlib_libgobject-2.0.so.0__g_object_unref\"");

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Window memory");
KQ_STRING_CONSTANT(cycleWindowName, KQ_ENCODING_ASCII, "CycleWindow");
KQ_STRING_CONSTANT(listboxName, KQ_ENCODING_ASCII, "Names");
KQ_STRING_CONSTANT(listName, KQ_ENCODING_ASCII, "NameList");
KQ_STRING_CONSTANT(fieldName, KQ_ENCODING_ASCII, "Field");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(firstRow, KQ_ENCODING_ASCII, "first");
KQ_STRING_CONSTANT(secondRow, KQ_ENCODING_ASCII, "second");

enum {
  kGtkWindowToplevel = 0,
  kGTypeString = 16 << 2, /* G_TYPE_STRING */
  kWarmUpCycles = 60,
  kTestedCycles = 600,
  /* What a window may keep beyond what GTK's own keeps, in bytes a cycle:
     GTK's caches move the two by a few dozen bytes a cycle from one run to
     the next, while a widget, a record or a handler's closure kept per window
     is at least a hundred. */
  kMarginPerCycle = 64
};

static KQClass* gCycleWindow;
static KQClass* gEditField;
static KQClass* gListbox;
static KQClass* gPushButton;
static int gEmpty;
static int gMeasuredCycles = kTestedCycles;
static int gPrintFigures;

/* What a side grew by over the measured cycles. */
typedef struct Growth {
  int32_t heap;
  int32_t resident;
} Growth;

static void DeclareClasses(void);
static void AppOpen(KQObject* app);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* controls = LibcGetenv("KQRT_WINDOW_CONTROLS");
  gEmpty = controls && LibcStrcmp(controls, "none") == 0;
  gPrintFigures = AskedWindowCycles() > 0;
  if (gPrintFigures) gMeasuredCycles = AskedWindowCycles();
  DeclareClasses();
  RunApplicationOpening(AppOpen);
}

/* Runs what is pending, drawing included, until the display has answered. */
static void Settle(void) {
  for (int round = 0; round < 3; ++round) {
    GdkFlush();
    while (GtkEventsPending()) GtkMainIterationDo(0);
  }
}

static void CycleWindowLayout(KQObject* window) { LayOutWindow(window, KQ_STRING(title), 320, 240); }

static void CycleWindowCreateControls(KQObject* window) {
  if (gEmpty) return;
  Add(window, KQ_STRING(fieldName), NewControl(window, gEditField, KQ_STRING(fieldName), 10, 10, 200, 24));
  KQObject* list = NewControl(window, gListbox, KQ_STRING(listName), 10, 44, 200, 120);
  RuntimeListAddRow(list, KQ_STRING(firstRow));
  RuntimeListAddRow(list, KQ_STRING(secondRow));
  Add(window, KQ_STRING(listName), list);
  Add(window, KQ_STRING(buttonName), NewControl(window, gPushButton, KQ_STRING(buttonName), 10, 180, 80, 24));
}

static void RuntimeWindowCycle(void) {
  KQObject* window;
  OpenNewWindow(&window, gCycleWindow);
  Settle();
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
  Settle();
}

static void GtkWindowCycle(void) {
  void* window = GtkWindowNew(kGtkWindowToplevel);
  GtkWindowSetTitle(window, "Window memory");
  GtkWindowMove(window, 40, 40);
  GtkWindowSetDefaultSize(window, 320, 240);
  void* fixed = GtkFixedNew();
  GtkContainerAdd(window, fixed);
  if (!gEmpty) {
    void* entry = GtkEntryNew();
    GtkWidgetSetSizeRequest(entry, 200, 24);
    GtkFixedPut(fixed, entry, 10, 10);
    void* store = GtkListStoreNew(1, kGTypeString);
    uint32_t iter[4];
    GtkListStoreAppend(store, iter);
    GtkListStoreSet(store, iter, 0, "first", -1);
    GtkListStoreAppend(store, iter);
    GtkListStoreSet(store, iter, 0, "second", -1);
    void* view = GtkTreeViewNewWithModel(store);
    GObjectUnrefPlain(store);
    GtkTreeViewInsertColumnWithAttributes(view, -1, "", GtkCellRendererTextNew(), "text", 0, (void*)0);
    void* scrolled = GtkScrolledWindowNew(0, 0);
    GtkWidgetSetSizeRequest(scrolled, 200, 120);
    GtkContainerAdd(scrolled, view);
    GtkFixedPut(fixed, scrolled, 10, 44);
    void* button = GtkButtonNewWithLabel("OK");
    GtkWidgetSetSizeRequest(button, 80, 24);
    GtkFixedPut(fixed, button, 10, 180);
  }
  GtkWidgetShowAll(window);
  Settle();
  GtkWidgetDestroy(window);
  Settle();
}

/* The heap's growth over the measured cycles, after the warm-up. */
static Growth Measure(void (*cycle)(void)) {
  for (int i = 0; i < kWarmUpCycles; ++i) cycle();
  uint32_t heap = HeapInUse();
  uint32_t resident = ResidentBytes();
  for (int i = 0; i < gMeasuredCycles; ++i) cycle();
  Growth growth = {(int32_t)(HeapInUse() - heap), (int32_t)(ResidentBytes() - resident)};
  return growth;
}

static void AppOpen(KQObject* app) {
  (void)app;
  Growth gtk = Measure(GtkWindowCycle);
  Growth runtime = Measure(RuntimeWindowCycle);
  int within = runtime.heap <= gtk.heap + kMarginPerCycle * gMeasuredCycles;
  Say("run-time windows keep no more than GTK's own %d", within);
  if (!within || gPrintFigures) {
    Say("run-time window growth, bytes a cycle: %d", runtime.heap / gMeasuredCycles);
    Say("GTK window growth, bytes a cycle: %d", gtk.heap / gMeasuredCycles);
  }
  if (gPrintFigures) {
    Say("run-time window resident growth, bytes a cycle: %d", runtime.resident / gMeasuredCycles);
    Say("GTK window resident growth, bytes a cycle: %d", gtk.resident / gMeasuredCycles);
  }
  Say("live objects after the cycles %d", RuntimeDebugObjectCount());
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gEditField = NewEditFieldClass(rect);
  gListbox = NewListSubclass(NewListboxClass(rect), KQ_STRING(listboxName));
  gPushButton = NewPushButtonClass(rect);
  gCycleWindow =
      NewWindowSubclass(KQ_STRING(cycleWindowName), (void*)CycleWindowLayout, (void*)CycleWindowCreateControls);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
