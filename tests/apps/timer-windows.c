/* Windows that a fast Timer opens and closes give their control widgets back
   however busy the Timer keeps the main loop: every 5 ms the Timer's Action
   closes the window it opened last and opens a new one of ten PopupMenus,
   five Sliders and five ScrollBars, which takes longer than the period, so
   the Timer is always due. After a warm-up the heap's bytes in use are
   measured over the cycles; the application prints whether they grew by no
   more than a margin a cycle well below what a window's widgets that stayed
   would keep, and the figures when they did not. With
   KQRT_WINDOW_CYCLES=N it measures N cycles and prints the figures. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Timer windows");
KQ_STRING_CONSTANT(cycleWindowName, KQ_ENCODING_ASCII, "CycleWindow");
KQ_STRING_CONSTANT(cyclerName, KQ_ENCODING_ASCII, "Cycler");
KQ_STRING_CONSTANT(popupMenuName, KQ_ENCODING_ASCII, "PopupMenu");
KQ_STRING_CONSTANT(sliderName, KQ_ENCODING_ASCII, "Slider");
KQ_STRING_CONSTANT(scrollBarName, KQ_ENCODING_ASCII, "ScrollBar");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(firstRow, KQ_ENCODING_ASCII, "first");
KQ_STRING_CONSTANT(secondRow, KQ_ENCODING_ASCII, "second");

enum {
  kPopupMenuSize = 172,
  kPopupMenuEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 5,
  kScrollBarSize = 152,
  kSliderSize = 156,
  kScrollerEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 6,
  kTimerMultiple = 2,
  kPeriodMilliseconds = 5,
  kWarmUpCycles = 40,
  kTestedCycles = 200,
  /* A closed window whose twenty widgets stayed keeps about 100 kB. While
     the Timer is always due, GTK's own work at idle priority (resizing and
     drawing) waits too, which keeps about 12 kB a cycle of this window on
     the development machine, and nothing at a 60 ms period. */
  kMarginPerCycle = 24 * 1024
};

static KQClass* gCycleWindow;
static KQClass* gPopupMenu;
static KQClass* gSlider;
static KQClass* gScrollBar;
static KQObject* gCycler;
static KQObject* gWindow;
static int gCycles;
static int gMeasuredCycles = kTestedCycles;
static int gPrintFigures;
static uint32_t gHeapAtStart;

static void DeclareClasses(void);
static void AppOpen(KQObject* app);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* cycles = LibcGetenv("KQRT_WINDOW_CYCLES");
  gPrintFigures = cycles && LibcAtoi(cycles) > 0;
  if (gPrintFigures) gMeasuredCycles = LibcAtoi(cycles);
  DeclareClasses();
  KQClass* app = NewAppClass(10);
  app->events[0].handler = (void*)AppOpen;
  RunApplication(app);
}

static void CycleWindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(title));
  WindowMove(window, 40, 40, 420, 300);
  WindowVisibleSetter(window, 0, 1);
}

static void CycleWindowCreateControls(KQObject* window) {
  for (int i = 0; i < 10; ++i) {
    KQObject* menu = NewControl(window, gPopupMenu, KQ_STRING(controlName), 10 + i % 2 * 200, 10 + i / 2 * 28, 180, 24);
    RuntimeComboBoxAddRow(menu, KQ_STRING(firstRow));
    RuntimeComboBoxAddRow(menu, KQ_STRING(secondRow));
    Add(window, KQ_STRING(controlName), menu);
  }
  for (int i = 0; i < 5; ++i) {
    Add(window, KQ_STRING(controlName), NewControl(window, gSlider, KQ_STRING(controlName), 10, 150 + i * 24, 180, 20));
    Add(window, KQ_STRING(controlName),
        NewControl(window, gScrollBar, KQ_STRING(controlName), 210, 150 + i * 24, 180, 16));
  }
}

static void CloseCycleWindow(void) {
  if (!gWindow) return;
  RuntimeCloseWindow(gWindow);
  RuntimeUnlockObject(gWindow);
  gWindow = 0;
}

static void Report(void) {
  const int32_t growth = (int32_t)(HeapInUse() - gHeapAtStart);
  const int within = growth <= kMarginPerCycle * gMeasuredCycles;
  Say("windows closed under a busy timer keep no widgets %d", within);
  if (!within || gPrintFigures) Say("heap growth, bytes a cycle: %d", growth / gMeasuredCycles);
}

/* One cycle a tick: the last window closes while the loop is still busy, and
   the next opens. */
static void CyclerAction(KQObject* timer) {
  CloseCycleWindow();
  if (gCycles == kWarmUpCycles) gHeapAtStart = HeapInUse();
  if (gCycles == kWarmUpCycles + gMeasuredCycles) {
    Report();
    timerModeSetter(timer, 0, 0);
    RuntimeUnlockObject(gCycler);
    gCycler = 0;
    return;
  }
  ++gCycles;
  gWindow = RuntimeNewObject(gCycleWindow);
  WindowDefaultConstructor(gWindow);
}

static void AppOpen(KQObject* app) {
  (void)app;
  KQClass* cycler = NewClass(NewTimerClass(), KQ_STRING(cyclerName), KQ_TIMER_SIZE, 0, 1);
  cycler->events[0].handler = (void*)CyclerAction;
  gCycler = RuntimeNewObject(cycler);
  gWindow = RuntimeNewObject(gCycleWindow);
  WindowDefaultConstructor(gWindow);
  timerPeriodSetter(gCycler, 0, kPeriodMilliseconds);
  timerModeSetter(gCycler, 0, kTimerMultiple);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gPopupMenu = BuiltInControl(rect, KQ_STRING(popupMenuName), kPopupMenuSize, kPopupMenuEventCount,
                              (void*)PopupMenuCreatePane, (void*)popupMenuDestructor);
  gSlider = BuiltInControl(rect, KQ_STRING(sliderName), kSliderSize, kScrollerEventCount, (void*)SliderCreatePane,
                           (void*)sliderDestructor);
  gScrollBar = BuiltInControl(rect, KQ_STRING(scrollBarName), kScrollBarSize, kScrollerEventCount,
                              (void*)ScrollBarCreatePane, (void*)scrollBarDestructor);
  gCycleWindow = NewClass(NewWindowClass(), KQ_STRING(cycleWindowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  gCycleWindow->events[KQ_WINDOW_LAYOUT].handler = (void*)CycleWindowLayout;
  gCycleWindow->events[KQ_WINDOW_CREATE_CONTROLS].handler = (void*)CycleWindowCreateControls;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
