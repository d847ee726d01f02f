/* What the end-to-end applications share: declaring a compiled class and
   printing a line at once, so that the output interleaves with the run-time's
   own reports in the order things happened. */
#pragma once

#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
int LibcFflush(void* stream) KQ_LIBRARY_FUNCTION("libc.so.6", "fflush");
int LibcSnprintf(char* buffer, uint32_t size, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "snprintf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");

int32_t AppCatch(KQObject* application, void (*function)(void));

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events);

/* The class Thread with the run-time's initializer and its Run event, and
   its subclass Worker, whose Run handler (event row 0) the caller sets. */
KQClass* NewWorkerClass(void);

/* A new thread of the Worker class (one reference, the caller's) whose Run
   handler is run, with the stack size (0: the default), started. */
KQObject* StartNewWorker(KQClass* worker, void (*run)(KQObject*), int32_t stackSize);

/* True until the thread has ended (a thread not running is in state 4). */
int WorkerRunning(KQObject* thread);

/* The Application class with the exception catch of appcatch.s, and its
   subclass App, whose events the caller fills. */
KQClass* NewAppClass(uint32_t eventCount);

/* The Window class with the run-time's hooks, for window subclasses. */
KQClass* NewWindowClass(void);

/* The application's main window class, named MainWindow, with the handlers
   of its Layout, CreateControls, Open and Close events. */
KQClass* NewMainWindowClass(void* layout, void* createControls, void* open, void* close);

/* Makes the application object of the class, runs it, and prints the number
   of objects left alive and the exit status. */
void RunApplication(KQClass* app);

/* Runs an application whose only handler is its Open, as RunApplication. */
void RunApplicationOpening(void (*open)(KQObject* app));

/* True when the environment's KQ_MODE is the name. */
int ModeIs(const char* name);

/* The number of cycles KQRT_WINDOW_CYCLES asks a window memory case to
   measure, for the benchmark; 0 when it asks for none. */
int AskedWindowCycles(void);

/* A subclass of Window of the name with the handlers of its Layout and
   CreateControls events (nil for none), whose other events the caller fills. */
KQClass* NewWindowSubclass(KQString* name, void* layout, void* createControls);

/* What a window's Layout does: titles the window, places it at (40, 40)
   with the width and height, and shows it. */
void LayOutWindow(KQObject* window, KQString* title, int width, int height);

/* Makes a new window of the class and keeps it (one reference, the
   caller's) where held points before it opens, so that the window's own
   events find it there; then opens it with its controls. */
void OpenNewWindow(KQObject** held, KQClass* window);

/* An application of one main window, as the caller describes it. */
typedef struct MainWindowDesign {
  KQString* title;
  int width;
  int height;
  void* createControls; /* the window's CreateControls handler */
  void* open;           /* its Open handler, or nil */
  KQObject* (*newMenuBar)(void); /* the window's menu bar, or nil for none */
} MainWindowDesign;

/* Runs the application: when it opens it makes the menu bar and the main
   window and prints "ready"; the window's layout titles it, gives it the menu
   bar, places it at (40, 40) with the width and height and shows it; the
   window's Close prints "Window Close", the application's Close releases the
   menu bar and the main window, if the user closed it, and prints "App Close".
   The application quits when the window closes. */
void RunMainWindowApplication(const MainWindowDesign* design);

/* Gives the main window a CancelClose handler; called before
   RunMainWindowApplication. */
void SetMainWindowCancelClose(void* handler);

/* Gives the main window a Deactivate handler; called before
   RunMainWindowApplication. */
void SetMainWindowDeactivate(void* handler);

/* The main window while it is open, else nil. */
KQObject* MainWindow(void);

/* Closes the main window, which the application then forgets. */
void CloseMainWindow(void);

/* The classes Control and RectControl with the run-time's hooks, for the
   built-in control classes to derive from. */
KQClass* NewRectControlClass(void);

/* A built-in control class as compiled code declares it: its name, size and
   event rows, its pane-making hook in row 0 (nil: the super class's) and its
   destructor (nil for none of its own). */
KQClass* BuiltInControl(KQClass* super, KQString* name, uint32_t size, uint32_t events, void* createPane,
                        void* destructor);

/* A new visible, enabled control of the class at the window's coordinates;
   the caller adds it with Add, which gives the window the reference. */
KQObject* NewControl(KQObject* window, KQClass* c, KQString* name, int left, int top, int width, int height);
void Add(KQObject* window, KQString* name, KQObject* control);

/* The built-in control classes as compiled code declares them, on the
   RectControl class. */
KQClass* NewPushButtonClass(KQClass* rectControl);
KQClass* NewCheckBoxClass(KQClass* rectControl);
KQClass* NewPopupMenuClass(KQClass* rectControl);
KQClass* NewScrollBarClass(KQClass* rectControl);
KQClass* NewSliderClass(KQClass* rectControl);
KQClass* NewCanvasClass(KQClass* rectControl);
KQClass* NewEditFieldClass(KQClass* rectControl);
KQClass* NewTextFieldClass(KQClass* rectControl);
KQClass* NewTextAreaClass(KQClass* rectControl);

/* The application's subclass of a class, with the handler in the event row. */
KQClass* NewHandlingSubclass(KQClass* super, KQString* name, uint32_t row, void* handler);

/* The Timer class with the run-time's hooks, for timer subclasses. */
KQClass* NewTimerClass(void);

/* A subclass of Timer of the name whose Action is the handler. */
KQClass* NewTimerSubclass(KQString* name, void (*action)(KQObject* timer));

/* Sets the timer's period in milliseconds, then its mode, which starts it. */
void StartTimer(KQObject* timer, int32_t milliseconds, int32_t mode);

/* The Thread class with the run-time's hooks and its Run event, for thread
   subclasses to handle. */
KQClass* NewThreadClass(void);

/* Prints the format with one integer, then a line end, and flushes. */
void Say(const char* format, int value);

/* Microseconds of the monotonic clock since the first call, in 32 bits:
   application code has no 64-bit division of its own. */
int NowUs(void);

/* Prints "label [text]" and a line end, flushes, and gives the text back. */
void SayTaken(const char* label, KQString* text);

/* A new PrinterSetup object (one reference, the caller's), its class
   declared as compiled code declares it on first use. */
KQObject* NewPrinterSetup(void);

/* Answers the next print dialog as a user would: chooses "Print to File"
   with the file URI and format ("pdf" or "ps") and presses Print. */
void AnswerPrintDialog(const char* uri, const char* format);

/* What the memory cases measure: the heap's bytes in use (glibc's mallinfo2,
   in use in the main arena and in blocks of their own) and the resident set
   in bytes (/proc/self/statm). */
uint32_t HeapInUse(void);
uint32_t ResidentBytes(void);
