/* A window holding a ListBox of two columns whose second column is
   editable, as compiled code describes one. The test clicks row 1's
   editable cell, waits past the double-click time and clicks it again, which
   opens the cell's editor with its text selected; it types a new text and
   presses Return. The application prints each cell event; when CellAction
   comes it narrows the first column to 100 pixels through a ListColumn, and
   when CellLostFocus follows it prints the list's text and ColumnWidths and
   closes the window from inside the handler. The application quits with no
   live object left.
   With KQ_MODE the user leaves the cell's editor open after typing, and the
   application ends as KQ_MODE says: quit, by SIGTERM; close, by the window's
   close box. The edit ends keeping the typed text before the window's
   CancelClose, which prints the cell as the application would save it.
   With a KQ_MODE of code-close, code-quit or code-signal the program opens
   the edit itself, once its window is no longer the active one: a Timer
   that the window's Deactivate starts calls EditCell on row 1's editable
   cell and puts K into the ActiveCell, and then closes the window from code,
   quits the application, or waits for SIGTERM. The edit, which never had
   the keyboard focus, ends as the user's does. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox edit test");
KQ_STRING_CONSTANT(fruitName, KQ_ENCODING_ASCII, "Fruit");
KQ_STRING_CONSTANT(initialValue, KQ_ENCODING_ASCII, "Apple\tred\rPear\tgreen\rPlum\tblue");
KQ_STRING_CONSTANT(columnWidths, KQ_ENCODING_ASCII, "150, *");
KQ_STRING_CONSTANT(editerName, KQ_ENCODING_ASCII, "Editer");
KQ_STRING_CONSTANT(typed, KQ_ENCODING_ASCII, "K");

void KQ_ApplicationQuit(void);

/* ColumnType 3: the column's cells are edited in place. */
enum { kTypeEditable = 3 };

static KQClass* gFruit;
static KQObject* gList; /* held by the window */
static KQObject* gEditer; /* the Timer of the code modes, once started */
static int gTextChanged;

static void DeclareListClass(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void FruitChange(KQObject* list);
static void FruitCellAction(KQObject* list, int32_t row, int32_t column);
static void FruitCellTextChange(KQObject* list, int32_t row, int32_t column);
static void FruitCellGotFocus(KQObject* list, int32_t row, int32_t column);
static void FruitCellLostFocus(KQObject* list, int32_t row, int32_t column);
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting);
static void WindowDeactivate(KQObject* window);
static void EditerAction(KQObject* timer);
static int CodeEdits(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareListClass();
  SetMainWindowCancelClose((void*)WindowCancelClose);
  SetMainWindowDeactivate((void*)WindowDeactivate);
  const MainWindowDesign design = {KQ_STRING(title), 420, 260, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* The cell editor's object is a TextField, whose class the application
   describes, as compiled code that reaches ActiveCell does. */
static void DeclareListClass(void) {
  KQClass* rect = NewRectControlClass();
  NewTextFieldClass(rect);
  gFruit = NewListSubclass(NewListboxClass(rect), KQ_STRING(fruitName));
  gFruit->events[kListboxChangeRow].handler = (void*)FruitChange;
  gFruit->events[kListboxCellActionRow].handler = (void*)FruitCellAction;
  gFruit->events[kListboxCellTextChangeRow].handler = (void*)FruitCellTextChange;
  gFruit->events[kListboxCellGotFocusRow].handler = (void*)FruitCellGotFocus;
  gFruit->events[kListboxCellLostFocusRow].handler = (void*)FruitCellLostFocus;
}

static void WindowCreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gFruit, KQ_STRING(fruitName), 10, 10, 400, 240);
  listColumnCountSetter(list, 0, 2);
  listDefaultRowHeightSetter(list, 0, -1);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(initialValue));
  listColumnWidthsSetter(list, 0, KQ_STRING(columnWidths));
  listColumnTypeSetter(list, 1, kTypeEditable);
  gList = list;
  Add(window, KQ_STRING(fruitName), list);
}

/* Where row 0 starts, found as the application can: the first point down the
   list that lies on it. */
static void WindowOpen(KQObject* window) {
  (void)window;
  KQObject* list = gList;
  int32_t top = 0;
  while (top < 100 && listRowFromXY(list, 200, top) != 0) ++top;
  LibcPrintf("geometry %d %d\n", (int)top, (int)ListGetRowHeight(list));
  LibcFflush(0);
}

static void FruitChange(KQObject* list) { Say("Change %d", listSelectionGetter(list, 0)); }

static void FruitCellGotFocus(KQObject* list, int32_t row, int32_t column) {
  KQObject* active = listActiveCellGetter(list, 0);
  LibcPrintf("CellGotFocus %d %d, ActiveCell %s\n", (int)row, (int)column, active ? "set" : "nil");
  LibcFflush(0);
  RuntimeUnlockObject(active);
}

/* Typing changes the text once a key: one line for all of them. */
static void FruitCellTextChange(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  if (gTextChanged++) return;
  LibcPrintf("CellTextChange %d %d\n", (int)row, (int)column);
  LibcFflush(0);
}

/* The typed text is in the cell by now; the first column narrows to 100 pixels. */
static void FruitCellAction(KQObject* list, int32_t row, int32_t column) {
  LibcPrintf("CellAction %d %d ", (int)row, (int)column);
  SayTaken("Cell", listGetCell(list, row, column));
  KQObject* first = listColumnGetter(list, 0);
  listColWidthActualSetter(first, 0, 100);
  LibcPrintf("Column 0 WidthActual %d\n", (int)listColWidthActualGetter(first, 0));
  LibcFflush(0);
  RuntimeUnlockObject(first);
}

/* The edit's end closes the window from inside the handler. */
static void FruitCellLostFocus(KQObject* list, int32_t row, int32_t column) {
  LibcPrintf("CellLostFocus %d %d\n", (int)row, (int)column);
  LibcFflush(0);
  SayTaken("Text", listGetCell(list, -1, -1));
  SayTaken("ColumnWidths", listColumnWidthsGetter(list, 0));
  if (ModeIs("")) CloseMainWindow();
}

static int CodeEdits(void) { return ModeIs("code-close") || ModeIs("code-quit") || ModeIs("code-signal"); }

/* The window went behind another: the program edits a cell a moment later. */
static void WindowDeactivate(KQObject* window) {
  (void)window;
  if (!CodeEdits() || gEditer) return;
  Say("Window Deactivate", 0);
  gEditer = RuntimeNewObject(NewTimerSubclass(KQ_STRING(editerName), EditerAction));
  StartTimer(gEditer, 10, KQ_TIMER_SINGLE);
}

/* "New row, then EditCell", as programs add rows, with the typing done by code. */
static void EditerAction(KQObject* timer) {
  (void)timer;
  listEditCell(gList, 1, 1);
  KQObject* active = listActiveCellGetter(gList, 0);
  if (active) editTextSetter(active, 0, KQ_STRING(typed));
  LibcPrintf("EditCell 1 1, ActiveCell %s\n", active ? "set" : "nil");
  LibcFflush(0);
  RuntimeUnlockObject(active);
  if (ModeIs("code-close")) CloseMainWindow();
  if (ModeIs("code-quit")) KQ_ApplicationQuit();
}

/* What the application would save as its window closes. */
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting) {
  (void)window;
  Say("Window CancelClose, quitting %d", appQuitting);
  SayTaken("Cell", listGetCell(gList, 1, 1));
  RuntimeUnlockObject(gEditer);
  return 0;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
