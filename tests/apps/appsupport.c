#include "appsupport.h"

KQ_STRING_CONSTANT(applicationName, KQ_ENCODING_ASCII, "Application");
KQ_STRING_CONSTANT(appName, KQ_ENCODING_ASCII, "App");
KQ_STRING_CONSTANT(catchName, KQ_ENCODING_ASCII, "_CallFunctionWithExceptionHandling");
KQ_STRING_CONSTANT(windowName, KQ_ENCODING_ASCII, "Window");
KQ_STRING_CONSTANT(timerName, KQ_ENCODING_ASCII, "Timer");

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events) {
  KQClass* c = RuntimeNewClass(super, methods, 0, events, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}

void Say(const char* format, int value) {
  LibcPrintf(format, value);
  LibcPrintf("\n");
  LibcFflush(0);
}

KQClass* NewAppClass(uint32_t eventCount) {
  KQClass* application = NewClass(0, KQ_STRING(applicationName), KQ_APPLICATION_SIZE, 1, eventCount);
  application->initializer = ApplicationInitializer;
  application->finalizer = ApplicationFinalizer;
  application->methods[0].name = RuntimeLockString(KQ_STRING(catchName));
  application->methods[0].function = (void*)AppCatch;
  return NewClass(application, KQ_STRING(appName), KQ_APPLICATION_SIZE, 1, eventCount);
}

KQClass* NewWindowClass(void) {
  KQClass* window = NewClass(0, KQ_STRING(windowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  window->initializer = RuntimeCreateWindow;
  window->finalizer = RuntimeViewDestructor;
  return window;
}

KQClass* NewTimerClass(void) {
  KQClass* timer = NewClass(0, KQ_STRING(timerName), KQ_TIMER_SIZE, 0, 1);
  timer->initializer = RuntimeTimerConstructor;
  timer->finalizer = RuntimeTimerDestructor;
  return timer;
}

/* GTK's own calls for answering the print dialog; the library's name holds a
   "-", which the assembler takes only quoted. */
#define KQ_GTK_FUNCTION(function) __asm__("\"__kqlib_libgtk-x11-2.0.so.0__" function "\"")
void* GtkWindowListToplevels(void) KQ_GTK_FUNCTION("gtk_window_list_toplevels");
int GtkWidgetGetVisible(void* widget) KQ_GTK_FUNCTION("gtk_widget_get_visible");
void* GtkPrintSettingsNew(void) KQ_GTK_FUNCTION("gtk_print_settings_new");
void GtkPrintSettingsSetPrinter(void* settings, const char* printer) KQ_GTK_FUNCTION("gtk_print_settings_set_printer");
void GtkPrintSettingsSet(void* settings, const char* key, const char* value) KQ_GTK_FUNCTION("gtk_print_settings_set");
void GtkPrintUnixDialogSetSettings(void* dialog, void* settings) KQ_GTK_FUNCTION("gtk_print_unix_dialog_set_settings");
void* GtkPrintUnixDialogGetSelectedPrinter(void* dialog) KQ_GTK_FUNCTION("gtk_print_unix_dialog_get_selected_printer");
void GtkDialogResponse(void* dialog, int response) KQ_GTK_FUNCTION("gtk_dialog_response");
const char* GTypeNameFromInstance(void* instance) __asm__("\"__kqlib_libgobject-2.0.so.0__g_type_name_from_instance\"");
void GObjectUnref(void* object) __asm__("\"__kqlib_libgobject-2.0.so.0__g_object_unref\"");
void GListFree(void* list) __asm__("\"__kqlib_libglib-2.0.so.0__g_list_free\"");
unsigned GTimeoutAdd(unsigned interval, int (*function)(void*), void* data) __asm__(
    "\"__kqlib_libglib-2.0.so.0__g_timeout_add\"");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

enum { kGtkResponseOk = -5 };

struct GListNode {
  void* data;
  struct GListNode* next;
  struct GListNode* prev;
};

static const char* gPrintUri;
static const char* gPrintFormat;
static int gPrintSettingsGiven;

static void* VisiblePrintDialog(void) {
  struct GListNode* toplevels = GtkWindowListToplevels();
  void* found = 0;
  for (struct GListNode* item = toplevels; item; item = item->next) {
    if (LibcStrcmp(GTypeNameFromInstance(item->data), "GtkPrintUnixDialog") == 0 && GtkWidgetGetVisible(item->data)) {
      found = item->data;
    }
  }
  GListFree(toplevels);
  return found;
}

static int AnswerPrintDialogTick(void* unused) {
  (void)unused;
  void* dialog = VisiblePrintDialog();
  if (!dialog) return 1;
  if (!gPrintSettingsGiven) {
    void* settings = GtkPrintSettingsNew();
    GtkPrintSettingsSetPrinter(settings, "Print to File");
    GtkPrintSettingsSet(settings, "output-uri", gPrintUri);
    GtkPrintSettingsSet(settings, "output-file-format", gPrintFormat);
    GtkPrintUnixDialogSetSettings(dialog, settings);
    GObjectUnref(settings);
    gPrintSettingsGiven = 1;
    return 1;
  }
  if (!GtkPrintUnixDialogGetSelectedPrinter(dialog)) return 1;
  GtkDialogResponse(dialog, kGtkResponseOk);
  return 0;
}

void AnswerPrintDialog(const char* uri, const char* format) {
  gPrintUri = uri;
  gPrintFormat = format;
  gPrintSettingsGiven = 0;
  GTimeoutAdd(50, AnswerPrintDialogTick, 0);
}
