/* Windows that a fast Timer opens and closes give their control widgets back,
   and their window events are handled rather than left waiting, however busy
   the Timer keeps the main loop: every 5 ms the Timer's Action
   closes the window it opened last and opens a new one of ten PopupMenus,
   five Sliders and five ScrollBars, which takes longer than the period, so
   the Timer is always due. After a warm-up the heap's bytes in use are
   measured over the cycles; the application prints whether they grew by no
   more than a margin a cycle well below what a window's widgets that stayed
   would keep, and the figures when they did not. With
   KQRT_WINDOW_CYCLES=N it measures N cycles and prints the figures. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Timer windows");
KQ_STRING_CONSTANT(cycleWindowName, KQ_ENCODING_ASCII, "CycleWindow");
KQ_STRING_CONSTANT(cyclerName, KQ_ENCODING_ASCII, "Cycler");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(firstRow, KQ_ENCODING_ASCII, "first");
KQ_STRING_CONSTANT(secondRow, KQ_ENCODING_ASCII, "second");

enum {
  kPeriodMilliseconds = 5,
  kWarmUpCycles = 40,
  kTestedCycles = 200,
  /* A closed window whose twenty widgets stayed keeps about 100 kB; window
     events left waiting while the Timer is always due kept about 12 kB a
     cycle. A plain GTK program cycling such windows grows by less than 1 kB
     a cycle. */
  kMarginPerCycle = 4 * 1024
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
  gPrintFigures = AskedWindowCycles() > 0;
  if (gPrintFigures) gMeasuredCycles = AskedWindowCycles();
  DeclareClasses();
  RunApplicationOpening(AppOpen);
}

static void CycleWindowLayout(KQObject* window) { LayOutWindow(window, KQ_STRING(title), 420, 300); }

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
    timerModeSetter(timer, 0, KQ_TIMER_OFF);
    RuntimeUnlockObject(gCycler);
    gCycler = 0;
    return;
  }
  ++gCycles;
  OpenNewWindow(&gWindow, gCycleWindow);
}

static void AppOpen(KQObject* app) {
  (void)app;
  gCycler = RuntimeNewObject(NewTimerSubclass(KQ_STRING(cyclerName), CyclerAction));
  OpenNewWindow(&gWindow, gCycleWindow);
  StartTimer(gCycler, kPeriodMilliseconds, KQ_TIMER_MULTIPLE);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gPopupMenu = NewPopupMenuClass(rect);
  gSlider = NewSliderClass(rect);
  gScrollBar = NewScrollBarClass(rect);
  gCycleWindow =
      NewWindowSubclass(KQ_STRING(cycleWindowName), (void*)CycleWindowLayout, (void*)CycleWindowCreateControls);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
