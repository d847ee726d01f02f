/* A list whose own handlers close its window, as KQ_MODE says:
     sort-column   the user clicks the first heading; SortColumn closes the window;
     compare-rows  the user clicks row 0, then the first heading; the first
                   CompareRows closes the window;
     has-heading   the user clicks row 0; a Timer that Change starts turns
                   the heading on, which presses the sorted column's
                   heading, and HeaderPressed closes the window;
     cell-text-change  the user clicks row 0's editable cell twice and types
                   into its editor; CellTextChange closes the window, which
                   first ends the edit keeping its text.
   Every event that still reaches the list once its window's CancelClose ran
   prints a line "... after the close"; nothing else of GTK's may complain. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox close test");
KQ_STRING_CONSTANT(closerName, KQ_ENCODING_ASCII, "Closer");
KQ_STRING_CONSTANT(initialValue, KQ_ENCODING_ASCII, "pear\tb\rApple\ta\rfig\tc\rbanana\td\rplum\te\rkiwi\tf");
KQ_STRING_CONSTANT(headingTimerName, KQ_ENCODING_ASCII, "HeadingTimer");

enum {
  kListboxSortColumnRow = kListboxFirstOwnRow + 6,
  kListboxCompareRowsRow = kListboxFirstOwnRow + 20,
  /* ColumnType 3: the column's cells are edited in place. */
  kTypeEditable = 3
};

static KQClass* gCloser;
static KQObject* gList; /* held by the window */
static KQObject* gHeadingTimer;
static int gOpen;   /* the handlers close the window only once it is open */
static int gClosed; /* the window's CancelClose has run: it is closing */
static int gCompareCalls;

static void DeclareListClass(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareListClass();
  SetMainWindowCancelClose((void*)WindowCancelClose);
  const MainWindowDesign design = {KQ_STRING(title), 320, 240, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void CloseFrom(const char* event) {
  if (!gOpen) return;
  LibcPrintf("%s closes the window\n", event);
  LibcFflush(0);
  CloseMainWindow();
}

/* What the list's focus loss ends (an open cell's edit) comes before this. */
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting) {
  (void)window;
  (void)appQuitting;
  gClosed = 1;
  return 0;
}

static void AfterTheClose(const char* event) {
  LibcPrintf("%s after the close\n", event);
  LibcFflush(0);
}

static void CloserChange(KQObject* list) {
  if (!gOpen) return;
  if (gClosed) {
    AfterTheClose("Change");
    return;
  }
  Say("Change %d", listSelectionGetter(list, 0));
  if (!ModeIs("has-heading")) return;
  StartTimer(gHeadingTimer, 10, KQ_TIMER_SINGLE);
}

/* Outside every event of the list, so that nothing of the user's click holds it. */
static void HeadingTimerAction(KQObject* timer) {
  (void)timer;
  listHasHeadingSetter(gList, 0, 1);
  RuntimeUnlockObject(gHeadingTimer);
  gHeadingTimer = 0;
}

static int32_t CloserSortColumn(KQObject* list, int32_t column) {
  (void)list;
  if (!gOpen) return 0;
  if (gClosed) {
    AfterTheClose("SortColumn");
    return 0;
  }
  Say("SortColumn %d", column);
  if (ModeIs("sort-column")) CloseFrom("SortColumn");
  return 0;
}

static int32_t CloserCompareRows(KQObject* list, int32_t row1, int32_t row2, int32_t column, int32_t* result) {
  (void)list;
  (void)row1;
  (void)row2;
  (void)column;
  (void)result;
  if (!gOpen) return 0;
  if (gClosed) {
    if (gCompareCalls++ == 0) AfterTheClose("CompareRows");
    return 0;
  }
  if (ModeIs("compare-rows")) CloseFrom("CompareRows");
  return 0;
}

static int32_t CloserHeaderPressed(KQObject* list, int32_t column) {
  (void)list;
  if (!gOpen) return 0;
  if (gClosed) {
    AfterTheClose("HeaderPressed");
    return 1;
  }
  Say("HeaderPressed %d", column);
  if (ModeIs("has-heading")) CloseFrom("HeaderPressed");
  return 0;
}

static void CloserCellEvent(const char* event, int32_t row, int32_t column) {
  if (!gOpen) return;
  if (gClosed) {
    AfterTheClose(event);
    return;
  }
  LibcPrintf("%s %d %d\n", event, (int)row, (int)column);
  LibcFflush(0);
}

static void CloserCellGotFocus(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  CloserCellEvent("CellGotFocus", row, column);
}

static void CloserCellLostFocus(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  CloserCellEvent("CellLostFocus", row, column);
}

static void CloserCellAction(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  CloserCellEvent("CellAction", row, column);
}

static void CloserCellTextChange(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  if (!gOpen) return;
  if (gClosed) {
    AfterTheClose("CellTextChange");
    return;
  }
  LibcPrintf("CellTextChange %d %d\n", (int)row, (int)column);
  LibcFflush(0);
  if (ModeIs("cell-text-change")) CloseFrom("CellTextChange");
}

static void DeclareListClass(void) {
  KQClass* rect = NewRectControlClass();
  gCloser = NewListSubclass(NewListboxClass(rect), KQ_STRING(closerName));
  gCloser->events[kListboxChangeRow].handler = (void*)CloserChange;
  gCloser->events[kListboxSortColumnRow].handler = (void*)CloserSortColumn;
  gCloser->events[kListboxCompareRowsRow].handler = (void*)CloserCompareRows;
  gCloser->events[kListboxHeaderPressedRow].handler = (void*)CloserHeaderPressed;
  gCloser->events[kListboxCellGotFocusRow].handler = (void*)CloserCellGotFocus;
  gCloser->events[kListboxCellLostFocusRow].handler = (void*)CloserCellLostFocus;
  gCloser->events[kListboxCellActionRow].handler = (void*)CloserCellAction;
  gCloser->events[kListboxCellTextChangeRow].handler = (void*)CloserCellTextChange;
  if (!ModeIs("has-heading")) return;
  gHeadingTimer = RuntimeNewObject(NewTimerSubclass(KQ_STRING(headingTimerName), HeadingTimerAction));
}

static void WindowCreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gCloser, KQ_STRING(closerName), 10, 10, 300, 220);
  listColumnCountSetter(list, 0, 2);
  listDefaultRowHeightSetter(list, 0, -1);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(initialValue));
  if (ModeIs("cell-text-change")) listColumnTypeSetter(list, 1, kTypeEditable);
  if (ModeIs("has-heading")) {
    listSortedColumnSetter(list, 0, 0);
  } else {
    listHasHeadingSetter(list, 0, 1);
  }
  gList = list;
  Add(window, KQ_STRING(closerName), list);
}

/* Where row 0 starts and how high rows and the heading are, found as the
   application can. */
static void WindowOpen(KQObject* window) {
  (void)window;
  KQObject* list = gList;
  int32_t top = 0;
  while (top < 100 && listRowFromXY(list, 60, top) != 0) ++top;
  LibcPrintf("geometry %d %d %d\n", (int)top, (int)ListGetRowHeight(list), (int)ListGetHeaderHeight(list));
  LibcFflush(0);
  gOpen = 1;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
