/*
 * Shared support for the test applications: it does by hand what compiled code does, making
 * classes, filling their event rows, creating windows, controls, timers and threads, and running
 * the application to its end. A built-in class is made first, and a subclass then carries the
 * application's handlers. The main window's design, window and menu bar are kept in file-level
 * variables, because the event handlers receive just their object; the open event fills them and
 * the close event gives them up. Further helpers answer GTK's print dialog from a timer and
 * measure memory and time.
 */
#include "appsupport.h"

#include <time.h>

int LibcClockGettime(int clock, struct timespec* now) KQ_LIBRARY_FUNCTION("libc.so.6", "clock_gettime");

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
KQ_STRING_CONSTANT(pushButtonName, KQ_ENCODING_ASCII, "PushButton");
KQ_STRING_CONSTANT(checkBoxName, KQ_ENCODING_ASCII, "CheckBox");
KQ_STRING_CONSTANT(popupMenuName, KQ_ENCODING_ASCII, "PopupMenu");
KQ_STRING_CONSTANT(scrollBarName, KQ_ENCODING_ASCII, "ScrollBar");
KQ_STRING_CONSTANT(sliderName, KQ_ENCODING_ASCII, "Slider");
KQ_STRING_CONSTANT(canvasName, KQ_ENCODING_ASCII, "Canvas");
KQ_STRING_CONSTANT(printerSetupName, KQ_ENCODING_ASCII, "PrinterSetup");
KQ_STRING_CONSTANT(editFieldName, KQ_ENCODING_ASCII, "EditField");
KQ_STRING_CONSTANT(textFieldName, KQ_ENCODING_ASCII, "TextField");
KQ_STRING_CONSTANT(textAreaName, KQ_ENCODING_ASCII, "TextArea");

/* The Index compiled code gives a control that is not in a control array. */
enum { kControlNotInArray = -1 };

/* The counts reserve method and event rows, which the callers fill by index afterwards. The class
   takes a reference of its own on the name. A super of 0 makes a class without a superclass. */
KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events) {
  KQClass* c = RuntimeNewClass(super, methods, 0, events, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}

/* Reserves one event row, which StartNewWorker fills with the function to run. */
KQClass* NewWorkerClass(void) { return NewClass(NewThreadClass(), KQ_STRING(workerName), sizeof(KQThread), 0, 1); }

/* The function is stored in the class, not in the thread, so workers that run different functions
   need a class each. The handler and the stack size have to be set before threadRun. The caller
   owns the thread returned. */
KQObject* StartNewWorker(KQClass* worker, void (*run)(KQObject*), int32_t stackSize) {
  worker->events[0].handler = (void*)run;
  KQObject* thread = RuntimeNewObject(worker);
  ThreadSetStackSize(thread, 0, stackSize);
  threadRun(thread);
  return thread;
}

int WorkerRunning(KQObject* thread) { return ThreadGetState(thread, 0) != 4; }

/* The format goes to printf with one int, so it may hold at most one integer conversion; with
   none, as in "ready", the value is ignored. Flushing at once lets a reader on a pipe see the line
   immediately and keeps it if the program crashes later. */
void Say(const char* format, int value) {
  LibcPrintf(format, value);
  LibcPrintf("\n");
  LibcFflush(0);
}

/* Takes over the caller's reference to the text and releases it after printing. A null text prints
   as empty brackets. */
void SayTaken(const char* label, KQString* text) {
  LibcPrintf("%s [%s]\n", label, text ? StringToCString(text) : "");
  LibcFflush(0);
  RuntimeUnlockString(text);
}

/* Makes two classes: Application, with the run-time's initializer, finalizer and
   exception-catching method, and App on top of it, which is returned. Both get the same event
   count, so an event's row number is valid in either. */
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

/* Each call makes a Window class of its own below the new one. The event counts are equal, so the
   KQ_WINDOW_ row numbers fit both. */
KQClass* NewWindowSubclass(KQString* name, void* layout, void* createControls) {
  KQClass* window = NewClass(NewWindowClass(), name, KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  window->events[KQ_WINDOW_LAYOUT].handler = layout;
  window->events[KQ_WINDOW_CREATE_CONTROLS].handler = createControls;
  return window;
}

void LayOutWindow(KQObject* window, KQString* title, int width, int height) {
  windowTitleSetter(window, 0, title);
  WindowMove(window, 40, 40, width, height);
  /* Shown last, so that the window first appears with its title, place and size already set. */
  WindowVisibleSetter(window, 0, 1);
}

/* Stores the window in the caller's variable before the constructor runs, so a handler called
   during construction can already reach it, for instance through MainWindow(). The reference stays
   with the caller. */
void OpenNewWindow(KQObject** held, KQClass* window) {
  *held = RuntimeNewObject(window);
  WindowDefaultConstructor(*held);
}

KQClass* NewMainWindowClass(void* layout, void* createControls, void* open, void* close) {
  KQClass* mainWindow = NewWindowSubclass(KQ_STRING(mainWindowName), layout, createControls);
  mainWindow->events[KQ_WINDOW_OPEN].handler = open;
  mainWindow->events[KQ_WINDOW_CLOSE].handler = close;
  return mainWindow;
}

/* The local reference is dropped right after registering, so from then on the application lives by
   the run-time's hold on it. The live objects are counted after the run but before RuntimeExit, so
   an object that a test forgot to release shows in the output. */
void RunApplication(KQClass* app) {
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
  Say("live objects %d", RuntimeDebugObjectCount());
  Say("exit %d", RuntimeExit());
}

void RunApplicationOpening(void (*open)(KQObject* app)) {
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)open;
  RunApplication(app);
}

/* Read as it is asked for: the loader does not relocate initialised pointers. */
int ModeIs(const char* name) {
  /* An unset KQ_MODE matches no name at all, not even an empty one. */
  const char* mode = LibcGetenv("KQ_MODE");
  return mode && LibcStrcmp(mode, name) == 0;
}

/* Gives 0 when the variable is unset, negative or not a number, since atoi returns 0 for text
   without leading digits: "12" gives 12, "-3" and "many" give 0. */
int AskedWindowCycles(void) {
  const char* cycles = LibcGetenv("KQRT_WINDOW_CYCLES");
  const int asked = cycles ? LibcAtoi(cycles) : 0;
  return asked > 0 ? asked : 0;
}

static const MainWindowDesign* gMainWindowDesign; /* the caller's, alive while the application runs */
static KQClass* gMainWindowClass;
/* RunMainWindowApplication copies these two handlers into the window class, so their setters have
   to be called before it. A later call does not reach a class that is already made. */
static void* gMainCancelClose;
static void* gMainDeactivate;
/* An owned reference, or null while there is no window. MainAppOpen sets it, and whichever of
   CloseMainWindow and MainAppClose comes first gives it up and clears it. */
static KQObject* gMainWindow;
static KQObject* gMainMenuBar;

static void MainAppOpen(KQObject* app) {
  AppAutoCloseSetter(app, 0, 1);
  /* Has to come before the window is opened, because MainWindowLayout attaches the menu bar from
     this variable. */
  if (gMainWindowDesign->newMenuBar) gMainMenuBar = gMainWindowDesign->newMenuBar();
  OpenNewWindow(&gMainWindow, gMainWindowClass);
  /* Printed after the window's constructor has returned, so a reader of the output knows that the
     window exists. */
  Say("ready", 0);
}

/* A main window the user closed is still held here: CloseMainWindow never ran. */
static void MainAppClose(KQObject* app) {
  (void)app;
  /* Given up here, before the run ends, so that the menu bar is not counted among the live objects
     printed afterwards. */
  if (gMainMenuBar) RuntimeUnlockObject(gMainMenuBar);
  gMainMenuBar = 0;
  if (gMainWindow) RuntimeUnlockObject(gMainWindow);
  gMainWindow = 0;
  Say("App Close", 0);
}

static void MainWindowLayout(KQObject* window) {
  /* Attached ahead of LayOutWindow, whose last step shows the window. Without a menu bar in the
     design the field is left alone. */
  if (gMainMenuBar) objSetter(window, KQ_WINDOW_MENU_BAR_FIELD, gMainMenuBar);
  LayOutWindow(window, gMainWindowDesign->title, gMainWindowDesign->width, gMainWindowDesign->height);
}

static void MainWindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

/* Returns when the application has ended; until then the handlers read the design, so it has to
   stay alive. The layout and close events are handled in this file, while the design supplies
   those for creating the controls and for opening. */
void RunMainWindowApplication(const MainWindowDesign* design) {
  gMainWindowDesign = design;
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)MainAppOpen;
  app->events[KQ_APPLICATION_CLOSE].handler = (void*)MainAppClose;
  gMainWindowClass =
      NewMainWindowClass((void*)MainWindowLayout, design->createControls, design->open, (void*)MainWindowClose);
  gMainWindowClass->events[KQ_WINDOW_CANCEL_CLOSE].handler = gMainCancelClose;
  gMainWindowClass->events[KQ_WINDOW_DEACTIVATE].handler = gMainDeactivate;
  RunApplication(app);
}

void SetMainWindowCancelClose(void* handler) { gMainCancelClose = handler; }

void SetMainWindowDeactivate(void* handler) { gMainDeactivate = handler; }

/* Lends the pointer without adding a reference, so the caller must not unlock it. It is null
   before the window is opened and after it has been closed through CloseMainWindow. */
KQObject* MainWindow(void) { return gMainWindow; }

void CloseMainWindow(void) {
  KQObject* window = gMainWindow;
  if (!window) return;
  /* Cleared before the window closes, so that a handler running inside RuntimeCloseWindow that
     calls this function again finds nothing to do, and MainAppClose does not release the window a
     second time. The local keeps the reference until the end. */
  gMainWindow = 0;
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
}

/* Makes Control and RectControl on top of it. Every call makes a new pair, so controls that are to
   share one RectControl class must be given the same result. */
KQClass* NewRectControlClass(void) {
  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  control->initializer = RuntimeControlInitializer;
  control->finalizer = RuntimeControlFinalizer;
  return NewClass(control, KQ_STRING(rectControlName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
}

/* Event row 0 is the one that creates the control's pane, so the event count must be at least 1
   when createPane is given. With a null createPane the row stays as NewClass left it. */
KQClass* BuiltInControl(KQClass* super, KQString* name, uint32_t size, uint32_t events, void* createPane,
                        void* destructor) {
  KQClass* c = NewClass(super, name, size, 0, events);
  if (createPane) c->events[0].handler = createPane;
  c->finalizer = (KQObjectFunction)destructor;
  return c;
}

KQClass* NewPushButtonClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(pushButtonName), KQ_PUSH_BUTTON_SIZE, KQ_PUSH_BUTTON_EVENT_COUNT,
                        (void*)PushButtonCreatePane, (void*)PushButtonDestructor);
}

KQClass* NewCheckBoxClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(checkBoxName), KQ_CHECK_BOX_SIZE, KQ_CHECK_BOX_EVENT_COUNT,
                        (void*)CheckBoxCreatePane, (void*)checkBoxDestructor);
}

KQClass* NewPopupMenuClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(popupMenuName), KQ_POPUP_MENU_SIZE, KQ_POPUP_MENU_EVENT_COUNT,
                        (void*)PopupMenuCreatePane, (void*)popupMenuDestructor);
}

KQClass* NewScrollBarClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(scrollBarName), KQ_SCROLL_BAR_SIZE, KQ_SCROLLER_EVENT_COUNT,
                        (void*)ScrollBarCreatePane, (void*)scrollBarDestructor);
}

KQClass* NewSliderClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(sliderName), KQ_SLIDER_SIZE, KQ_SCROLLER_EVENT_COUNT,
                        (void*)SliderCreatePane, (void*)sliderDestructor);
}

KQClass* NewCanvasClass(KQClass* rectControl) {
  KQClass* canvas = BuiltInControl(rectControl, KQ_STRING(canvasName), KQ_CANVAS_SIZE, KQ_CANVAS_EVENT_COUNT,
                                   (void*)CanvasCreatePane, (void*)RuntimeCanvasDestructor);
  /* Canvas is the one built-in control here that gets an initializer of its own, which
     BuiltInControl has no argument for. */
  canvas->initializer = RuntimeCanvasInitializer;
  return canvas;
}

KQClass* NewEditFieldClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(editFieldName), KQ_EDIT_FIELD_SIZE, KQ_EDIT_FIELD_EVENT_COUNT,
                        (void*)EditCreatePane, (void*)RuntimeEditDestructor);
}

/* EditField, TextField and TextArea share their size, event count and destructor; they differ in
   the name and in the function that creates the pane. */
KQClass* NewTextFieldClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(textFieldName), KQ_EDIT_FIELD_SIZE, KQ_EDIT_FIELD_EVENT_COUNT,
                        (void*)TextFieldCreatePane, (void*)RuntimeEditDestructor);
}

KQClass* NewTextAreaClass(KQClass* rectControl) {
  return BuiltInControl(rectControl, KQ_STRING(textAreaName), KQ_EDIT_FIELD_SIZE, KQ_EDIT_FIELD_EVENT_COUNT,
                        (void*)TextAreaCreatePane, (void*)RuntimeEditDestructor);
}

/* Takes the size and event count from the superclass, so the row numbers of the superclass fit the
   new class too. The row must be below that count. */
KQClass* NewHandlingSubclass(KQClass* super, KQString* name, uint32_t row, void* handler) {
  KQClass* c = NewClass(super, name, super->instanceSize, 0, super->eventCount);
  c->events[row].handler = handler;
  return c;
}

/* Makes a control and fills its fields, but leaves it to Add to put it into the window. The bounds
   are stored as edges: left 20, top 30, width 100 and height 24 become right 120 and bottom 54.
   They go into short fields, so the edges must fit in 16 bits. */
KQObject* NewControl(KQObject* window, KQClass* c, KQString* name, int left, int top, int width, int height) {
  KQObject* control = WindowAllocateObject(window, c);
  stringSetter(control, KQ_CONTROL_NAME_FIELD, name);
  intSetter(control, KQ_CONTROL_INDEX_FIELD, kControlNotInArray);
  boolSetter(control, KQ_CONTROL_VISIBLE_FIELD, 1);
  boolSetter(control, KQ_CONTROL_ENABLED_FIELD, 1);
  shortSetter(control, KQ_CONTROL_TOP_FIELD, top);
  shortSetter(control, KQ_CONTROL_LEFT_FIELD, left);
  shortSetter(control, KQ_CONTROL_BOTTOM_FIELD, top + height);
  shortSetter(control, KQ_CONTROL_RIGHT_FIELD, left + width);
  return control;
}

/* Gives up the caller's reference, so afterwards the window keeps the control alive. A caller that
   needs the control for longer has to lock it first. */
void Add(KQObject* window, KQString* name, KQObject* control) {
  WindowAddControl(window, name, control);
  RuntimeUnlockObject(control);
}

KQClass* NewTimerClass(void) {
  KQClass* timer = NewClass(0, KQ_STRING(timerName), KQ_TIMER_SIZE, 0, KQ_TIMER_EVENT_COUNT);
  timer->initializer = RuntimeTimerConstructor;
  timer->finalizer = RuntimeTimerDestructor;
  return timer;
}

/* Row 0 is the timer's action event. */
KQClass* NewTimerSubclass(KQString* name, void (*action)(KQObject* timer)) {
  KQClass* timer = NewClass(NewTimerClass(), name, KQ_TIMER_SIZE, 0, KQ_TIMER_EVENT_COUNT);
  timer->events[0].handler = (void*)action;
  return timer;
}

/* The period is set first, so that a mode which starts the timer finds the right period in place. */
void StartTimer(KQObject* timer, int32_t milliseconds, int32_t mode) {
  timerPeriodSetter(timer, 0, milliseconds);
  timerModeSetter(timer, 0, mode);
}

/* Names its one event row Run but leaves the handler empty; a worker class based on it supplies
   the function. */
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
enum { kGtkResponseOk = -5 };

/* Matches GLib's own GList, field for field. The lists that GTK returns are read through it, so
   the order of the fields must not change. */
struct GListNode {
  void* data;
  struct GListNode* next;
  struct GListNode* prev;
};

/* Both texts are borrowed and read later, from the timer, so the caller has to keep them alive
   until the dialog has been answered. */
static const char* gPrintUri;
static const char* gPrintFormat;
/* Becomes 1 once the dialog has its settings, so that later ticks wait for the printer instead of
   setting everything again. */
static int gPrintSettingsGiven;

/* Finds the dialog by its GTK type name among the top-level windows. The check for visibility
   passes over a dialog that was hidden but not yet destroyed. If several match, the last one in
   the list is returned. */
static void* VisiblePrintDialog(void) {
  struct GListNode* toplevels = GtkWindowListToplevels();
  void* found = 0;
  for (struct GListNode* item = toplevels; item; item = item->next) {
    if (LibcStrcmp(GTypeNameFromInstance(item->data), "GtkPrintUnixDialog") == 0 && GtkWidgetGetVisible(item->data)) {
      found = item->data;
    }
  }
  /* GTK hands over the list but not the windows in it, so the nodes are freed and the windows left
     alone. */
  GListFree(toplevels);
  return found;
}

/* The class is made at the first call and kept for later ones, so the instances share it. The
   caller owns the object returned. */
KQObject* NewPrinterSetup(void) {
  static KQClass* printerSetup;
  if (!printerSetup) {
    printerSetup = NewClass(0, KQ_STRING(printerSetupName), KQ_PRINTER_SETUP_SIZE, 0, 0);
    printerSetup->initializer = PrinterSetupConstructor;
    printerSetup->finalizer = PrinterSetupDestructor;
  }
  return RuntimeNewObject(printerSetup);
}

/* GLib calls this repeatedly; 1 keeps the timer going and 0 removes it. The ticks wait for the
   dialog, give it the settings, wait until it has a printer selected and then answer OK. This
   takes several ticks because GTK lists printers asynchronously, so the selection may not be there
   straight after the settings. */
static int AnswerPrintDialogTick(void* unused) {
  (void)unused;
  void* dialog = VisiblePrintDialog();
  if (!dialog) return 1;
  if (!gPrintSettingsGiven) {
    void* settings = GtkPrintSettingsNew();
    /* This is the English name of GTK's printer for files. GTK translates it, so the match depends
       on the test running in an English or C locale. */
    GtkPrintSettingsSetPrinter(settings, "Print to File");
    GtkPrintSettingsSet(settings, "output-uri", gPrintUri);
    GtkPrintSettingsSet(settings, "output-file-format", gPrintFormat);
    GtkPrintUnixDialogSetSettings(dialog, settings);
    /* The dialog keeps its own reference to the settings, so the one from creating them is
       dropped. */
    GObjectUnref(settings);
    gPrintSettingsGiven = 1;
    return 1;
  }
  if (!GtkPrintUnixDialogGetSelectedPrinter(dialog)) return 1;
  GtkDialogResponse(dialog, kGtkResponseOk);
  return 0;
}

/* Call this before opening the dialog, as opening may block until there is an answer; the timer
   then fires inside the dialog's own loop. Clearing the mark lets a second dialog be answered in
   the same run. */
void AnswerPrintDialog(const char* uri, const char* format) {
  gPrintUri = uri;
  gPrintFormat = format;
  gPrintSettingsGiven = 0;
  GTimeoutAdd(50, AnswerPrintDialogTick, 0);
}

/* Follows glibc's struct mallinfo2, ten size_t fields returned by value, so number, order and
   width have to match. With uint32_t that holds on a 32-bit target. */
typedef struct MallocInfo {
  uint32_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
} MallocInfo;
MallocInfo LibcMallinfo2(void) KQ_LIBRARY_FUNCTION("libc.so.6", "mallinfo2");
int LibcOpen(const char* path, int flags) KQ_LIBRARY_FUNCTION("libc.so.6", "open");
int LibcRead(int descriptor, char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "read");
int LibcClose(int descriptor) KQ_LIBRARY_FUNCTION("libc.so.6", "close");
int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");

/* Adds two figures because malloc serves large requests from separate mappings: uordblks counts
   the bytes in use in the heap, hblkhd those in mapped blocks. */
uint32_t HeapInUse(void) {
  MallocInfo info = LibcMallinfo2();
  return info.uordblks + info.hblkhd;
}

/* The second field of statm counts pages of 4 KiB. */
uint32_t ResidentBytes(void) {
  char text[128] = {0};
  int descriptor = LibcOpen("/proc/self/statm", 0);
  if (descriptor < 0) return 0;
  /* Reads one byte less than the buffer holds. As the buffer started out zeroed, the text is still
     terminated for sscanf. */
  LibcRead(descriptor, text, sizeof text - 1);
  LibcClose(descriptor);
  /* Both start at 0, so a text that cannot be parsed yields 0 bytes. A text beginning "2500 800"
     yields 800 * 4096 = 3276800. */
  uint32_t size = 0, resident = 0;
  LibcSscanf(text, "%u %u", &size, &resident);
  return resident * 4096;
}

/* Counts microseconds from the start of the second in which it was first called, so use
   differences between calls. A first call at 5000.25 seconds gives 250000 and one at 5002.5 gives
   2500000. Leaving out the first second keeps the numbers small; an int has room for about 2147
   seconds, or 35 minutes. The monotonic clock is not moved by changes to the system's time. */
int NowUs(void) {
  static long firstSecond = -1;
  struct timespec now;
  LibcClockGettime(CLOCK_MONOTONIC, &now);
  if (firstSecond < 0) firstSecond = now.tv_sec;
  return (int)(now.tv_sec - firstSecond) * 1000000 + (int)(now.tv_nsec / 1000);
}
