/* A window holding a hierarchical ListBox of three columns, as compiled code
   describes one: its rows and headings come from InitialValue with
   HasHeading, its widths from ColumnWidths, its last column holds check
   boxes, and a folder row's ExpandRow adds two children; the window's Edit
   menu holds Copy, which the list serves. Each handler prints what it got.
   When the window opens the application prints where row 0 starts and how
   high rows and the header are, so that the test can aim. The test clicks,
   Shift-clicks, toggles a check box, double-clicks, opens and closes the
   folder, clicks a heading, drags a divider, presses Down, chooses Copy and
   presses End; when End selects the last row the application prints the
   list's text and ColumnWidths and closes the window, and the application
   quits with no live object left. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox test");
KQ_STRING_CONSTANT(filesName, KQ_ENCODING_ASCII, "Files");
KQ_STRING_CONSTANT(initialValue, KQ_ENCODING_ASCII,
                   "Name\tSize\tDone\rAlpha\t3\t\rBeta\t1\t\rGamma\t2\t");
KQ_STRING_CONSTANT(columnWidths, KQ_ENCODING_ASCII, "120, 80, *");
KQ_STRING_CONSTANT(folderText, KQ_ENCODING_ASCII, "Folder");
KQ_STRING_CONSTANT(firstChild, KQ_ENCODING_ASCII, "Inner one");
KQ_STRING_CONSTANT(secondChild, KQ_ENCODING_ASCII, "Inner two");

static KQClass* gFiles;
static KQObject* gList; /* held by the window */
static int gHeadingPressed;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void FilesChange(KQObject* list);
static void FilesDoubleClick(KQObject* list);
static void FilesExpandRow(KQObject* list, int32_t row);
static void FilesCollapseRow(KQObject* list, int32_t row);
static void FilesCellAction(KQObject* list, int32_t row, int32_t column);
static int32_t FilesHeaderPressed(KQObject* list, int32_t column);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 420, 260, (void*)WindowCreateControls, (void*)WindowOpen, NewEditMenuBar};
  RunMainWindowApplication(&design);
}

static void DeclareClasses(void) {
  gFiles = NewListSubclass(NewListboxClass(NewRectControlClass()), KQ_STRING(filesName));
  gFiles->events[kListboxChangeRow].handler = (void*)FilesChange;
  gFiles->events[kListboxDoubleClickRow].handler = (void*)FilesDoubleClick;
  gFiles->events[kListboxExpandRowRow].handler = (void*)FilesExpandRow;
  gFiles->events[kListboxCollapseRowRow].handler = (void*)FilesCollapseRow;
  gFiles->events[kListboxCellActionRow].handler = (void*)FilesCellAction;
  gFiles->events[kListboxHeaderPressedRow].handler = (void*)FilesHeaderPressed;
}

static void WindowCreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gFiles, KQ_STRING(filesName), 10, 10, 400, 240);
  listColumnCountSetter(list, 0, 3);
  listHierarchicalSetter(list, 0, 1);
  listHasHeadingSetter(list, 0, 1);
  listSelectionTypeSetter(list, 0, 1);
  intSetter(list, kColumnsResizableField, 1);
  /* Rows as high as the font needs, as every compiled list asks. */
  listDefaultRowHeightSetter(list, 0, -1);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(initialValue));
  listColumnWidthsSetter(list, 0, KQ_STRING(columnWidths));
  listColumnTypeSetter(list, 2, 2);
  gList = list;
  Add(window, KQ_STRING(filesName), list);
}

/* Where row 0 starts, found as the application can: the first point down the
   list that lies on it. */
static void WindowOpen(KQObject* window) {
  (void)window;
  KQObject* list = gList;
  RuntimeListAddParent(list, KQ_STRING(folderText));
  int32_t top = 0;
  while (top < 100 && listRowFromXY(list, 60, top) != 0) ++top;
  LibcPrintf("geometry %d %d %d\n", (int)top, (int)ListGetRowHeight(list), (int)ListGetHeaderHeight(list));
  LibcFflush(0);
}

/* Once the user pressed a heading, the last row selected ends the run. */
static void FilesChange(KQObject* list) {
  const int32_t row = listSelectionGetter(list, 0);
  LibcPrintf("Change %d %d\n", (int)row, (int)listSelCountGetter(list, 0));
  LibcFflush(0);
  if (!gHeadingPressed || row != listCountGetter(list, 0) - 1) return;
  SayTaken("Text", listGetCell(list, -1, -1));
  SayTaken("ColumnWidths", listColumnWidthsGetter(list, 0));
  CloseMainWindow();
}

static void FilesDoubleClick(KQObject* list) { Say("DoubleClick %d", listSelectionGetter(list, 0)); }

static void FilesExpandRow(KQObject* list, int32_t row) {
  Say("ExpandRow %d", row);
  RuntimeListAddRow(list, KQ_STRING(firstChild));
  RuntimeListAddRow(list, KQ_STRING(secondChild));
}

static void FilesCollapseRow(KQObject* list, int32_t row) {
  (void)list;
  Say("CollapseRow %d", row);
}

static void FilesCellAction(KQObject* list, int32_t row, int32_t column) {
  LibcPrintf("CellAction %d %d %d\n", (int)row, (int)column, (int)listCellCheckGetter(list, row, column));
  LibcFflush(0);
}

/* Heading 0 is pressed when the list is made; the user presses another. */
static int32_t FilesHeaderPressed(KQObject* list, int32_t column) {
  (void)list;
  gHeadingPressed = column != 0;
  Say("HeaderPressed %d", column);
  return 0;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
