#include "appsupport.h"

KQ_STRING_CONSTANT(applicationName, KQ_ENCODING_ASCII, "Application");
KQ_STRING_CONSTANT(appName, KQ_ENCODING_ASCII, "App");
KQ_STRING_CONSTANT(catchName, KQ_ENCODING_ASCII, "_CallFunctionWithExceptionHandling");
KQ_STRING_CONSTANT(windowName, KQ_ENCODING_ASCII, "Window");
KQ_STRING_CONSTANT(timerName, KQ_ENCODING_ASCII, "Timer");
KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");
KQ_STRING_CONSTANT(mainWindowName, KQ_ENCODING_ASCII, "MainWindow");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(rectControlName, KQ_ENCODING_ASCII, "RectControl");

/* The control fields that compiled code sets before adding a control. */
enum {
  kControlNameField = 32,
  kControlVisibleField = 44,
  kControlEnabledField = 45,
  kControlTopField = 54,
  kControlLeftField = 56,
  kControlBottomField = 58,
  kControlRightField = 60,
  kControlNotInArray = -1
};

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events) {
  KQClass* c = RuntimeNewClass(super, methods, 0, events, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}

KQClass* NewWorkerClass(void) { return NewClass(NewThreadClass(), KQ_STRING(workerName), sizeof(KQThread), 0, 1); }

KQObject* StartNewWorker(KQClass* worker, void (*run)(KQObject*), int32_t stackSize) {
  worker->events[0].handler = (void*)run;
  KQObject* thread = RuntimeNewObject(worker);
  ThreadSetStackSize(thread, 0, stackSize);
  threadRun(thread);
  return thread;
}

int WorkerRunning(KQObject* thread) { return ThreadGetState(thread, 0) != 4; }

void Say(const char* format, int value) {
  LibcPrintf(format, value);
  LibcPrintf("\n");
  LibcFflush(0);
}

void SayTaken(const char* label, KQString* text) {
  LibcPrintf("%s [%s]\n", label, text ? StringToCString(text) : "");
  LibcFflush(0);
  RuntimeUnlockString(text);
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

KQClass* NewMainWindowClass(void* layout, void* createControls, void* open, void* close) {
  KQClass* mainWindow = NewClass(NewWindowClass(), KQ_STRING(mainWindowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  mainWindow->events[KQ_WINDOW_LAYOUT].handler = layout;
  mainWindow->events[KQ_WINDOW_CREATE_CONTROLS].handler = createControls;
  mainWindow->events[KQ_WINDOW_OPEN].handler = open;
  mainWindow->events[KQ_WINDOW_CLOSE].handler = close;
  return mainWindow;
}

void RunApplication(KQClass* app) {
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
  Say("live objects %d", RuntimeDebugObjectCount());
  Say("exit %d", RuntimeExit());
}

enum { kAppOpenRow, kAppCloseRow, kAppEventCount = 10 };

static const MainWindowDesign* gMainWindowDesign; /* the caller's, alive while the application runs */
static KQClass* gMainWindowClass;
static KQObject* gMainWindow;
static KQObject* gMainMenuBar;

static void MainAppOpen(KQObject* app) {
  AppAutoCloseSetter(app, 0, 1);
  if (gMainWindowDesign->newMenuBar) gMainMenuBar = gMainWindowDesign->newMenuBar();
  gMainWindow = RuntimeNewObject(gMainWindowClass);
  WindowDefaultConstructor(gMainWindow);
  Say("ready", 0);
}

/* A main window the user closed is still held here: CloseMainWindow never ran. */
static void MainAppClose(KQObject* app) {
  (void)app;
  if (gMainMenuBar) RuntimeUnlockObject(gMainMenuBar);
  gMainMenuBar = 0;
  if (gMainWindow) RuntimeUnlockObject(gMainWindow);
  gMainWindow = 0;
  Say("App Close", 0);
}

static void MainWindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, gMainWindowDesign->title);
  if (gMainMenuBar) objSetter(window, KQ_WINDOW_MENU_BAR_FIELD, gMainMenuBar);
  WindowMove(window, 40, 40, gMainWindowDesign->width, gMainWindowDesign->height);
  WindowVisibleSetter(window, 0, 1);
}

static void MainWindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

void RunMainWindowApplication(const MainWindowDesign* design) {
  gMainWindowDesign = design;
  KQClass* app = NewAppClass(kAppEventCount);
  app->events[kAppOpenRow].handler = (void*)MainAppOpen;
  app->events[kAppCloseRow].handler = (void*)MainAppClose;
  gMainWindowClass =
      NewMainWindowClass((void*)MainWindowLayout, design->createControls, design->open, (void*)MainWindowClose);
  RunApplication(app);
}

KQObject* MainWindow(void) { return gMainWindow; }

void CloseMainWindow(void) {
  KQObject* window = gMainWindow;
  if (!window) return;
  gMainWindow = 0;
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
}

KQClass* NewRectControlClass(void) {
  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  control->initializer = RuntimeControlInitializer;
  control->finalizer = RuntimeControlFinalizer;
  return NewClass(control, KQ_STRING(rectControlName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
}

KQClass* BuiltInControl(KQClass* super, KQString* name, uint32_t size, uint32_t events, void* createPane,
                        void* destructor) {
  KQClass* c = NewClass(super, name, size, 0, events);
  if (createPane) c->events[0].handler = createPane;
  c->finalizer = (KQObjectFunction)destructor;
  return c;
}

KQObject* NewControl(KQObject* window, KQClass* c, KQString* name, int left, int top, int width, int height) {
  KQObject* control = WindowAllocateObject(window, c);
  stringSetter(control, kControlNameField, name);
  intSetter(control, KQ_CONTROL_INDEX_FIELD, kControlNotInArray);
  boolSetter(control, kControlVisibleField, 1);
  boolSetter(control, kControlEnabledField, 1);
  shortSetter(control, kControlTopField, top);
  shortSetter(control, kControlLeftField, left);
  shortSetter(control, kControlBottomField, top + height);
  shortSetter(control, kControlRightField, left + width);
  return control;
}

void Add(KQObject* window, KQString* name, KQObject* control) {
  WindowAddControl(window, name, control);
  RuntimeUnlockObject(control);
}

KQClass* NewTimerClass(void) {
  KQClass* timer = NewClass(0, KQ_STRING(timerName), KQ_TIMER_SIZE, 0, 1);
  timer->initializer = RuntimeTimerConstructor;
  timer->finalizer = RuntimeTimerDestructor;
  return timer;
}

KQClass* NewThreadClass(void) {
  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread), 0, 1);
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  return thread;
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

typedef struct MallocInfo {
  uint32_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
} MallocInfo;
MallocInfo LibcMallinfo2(void) KQ_LIBRARY_FUNCTION("libc.so.6", "mallinfo2");
int LibcOpen(const char* path, int flags) KQ_LIBRARY_FUNCTION("libc.so.6", "open");
int LibcRead(int descriptor, char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "read");
int LibcClose(int descriptor) KQ_LIBRARY_FUNCTION("libc.so.6", "close");
int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");

uint32_t HeapInUse(void) {
  MallocInfo info = LibcMallinfo2();
  return info.uordblks + info.hblkhd;
}

/* The second field of statm counts pages of 4 KiB. */
uint32_t ResidentBytes(void) {
  char text[128] = {0};
  int descriptor = LibcOpen("/proc/self/statm", 0);
  if (descriptor < 0) return 0;
  LibcRead(descriptor, text, sizeof text - 1);
  LibcClose(descriptor);
  uint32_t size = 0, resident = 0;
  LibcSscanf(text, "%u %u", &size, &resident);
  return resident * 4096;
}
