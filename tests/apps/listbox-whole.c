/* A window holding the list box's parts together, as compiled code
   describes them: Files, a hierarchical list with a heading, an editable
   Size column, a column of check boxes, EnableDragReorder and the Edit
   menu's Copy, and beside it Fruits, a list bound with BindList to the
   application's own provider. Each handler prints what it got; when the
   window opens the application prints where row 0 starts, how high rows and
   the header are and where the bound list's row 0 starts, so that the test
   can aim. The test drags row 0 below
   row 2, ticks a check box, edits the moved row's size in place (its
   CellAction narrows the first column through a ListColumn), opens the
   folder, sorts by size, copies the selected row and clicks a row of
   Fruits, whose Change prints both lists and closes the window; the
   application quits with no live object left. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox whole test");
KQ_STRING_CONSTANT(filesName, KQ_ENCODING_ASCII, "Files");
KQ_STRING_CONSTANT(fruitsName, KQ_ENCODING_ASCII, "Fruits");
KQ_STRING_CONSTANT(initialValue, KQ_ENCODING_ASCII, "Name\tSize\tDone\rAlpha\t3\t\rBeta\t1\t\rGamma\t2\t");
KQ_STRING_CONSTANT(columnWidths, KQ_ENCODING_ASCII, "120, 80, *");
KQ_STRING_CONSTANT(folderText, KQ_ENCODING_ASCII, "Folder");
KQ_STRING_CONSTANT(firstChild, KQ_ENCODING_ASCII, "Inner one");
KQ_STRING_CONSTANT(secondChild, KQ_ENCODING_ASCII, "Inner two");
KQ_STRING_CONSTANT(firstSize, KQ_ENCODING_ASCII, "9");
KQ_STRING_CONSTANT(secondSize, KQ_ENCODING_ASCII, "8");

/* Column types: check boxes, and cells edited in place. */
enum { kTypeCheckBox = 2, kTypeEditable = 3 };

static KQClass* gFiles;
static KQClass* gFruits;
static KQObject* gList;   /* held by the window */
static KQObject* gBound;  /* held by the window */
static int32_t gDraggedRow;
static int gTextChanged;

static void DeclareListClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void FilesChange(KQObject* list);
static void FilesExpandRow(KQObject* list, int32_t row);
static int32_t FilesDragRow(KQObject* list, KQObject* drag, int32_t row);
static int32_t FilesDragReorderRows(KQObject* list, int32_t newPosition, int32_t parentRow);
static void FilesCellAction(KQObject* list, int32_t row, int32_t column);
static void FilesCellTextChange(KQObject* list, int32_t row, int32_t column);
static void FilesCellGotFocus(KQObject* list, int32_t row, int32_t column);
static void FilesCellLostFocus(KQObject* list, int32_t row, int32_t column);
static int32_t FilesHeaderPressed(KQObject* list, int32_t column);
static void FruitsChange(KQObject* list);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareListClasses();
  const MainWindowDesign design = {KQ_STRING(title), 620, 260, (void*)WindowCreateControls, (void*)WindowOpen,
                                   NewEditMenuBar};
  RunMainWindowApplication(&design);
}

/* The cell editor's object is a TextField, whose class the application
   describes, as compiled code that edits cells does. */
static void DeclareListClasses(void) {
  KQClass* rect = NewRectControlClass();
  NewTextFieldClass(rect);
  KQClass* listbox = NewListboxClass(rect);
  gFiles = NewListSubclass(listbox, KQ_STRING(filesName));
  gFiles->events[kListboxChangeRow].handler = (void*)FilesChange;
  gFiles->events[kListboxExpandRowRow].handler = (void*)FilesExpandRow;
  gFiles->events[kListboxDragRowRow].handler = (void*)FilesDragRow;
  gFiles->events[kListboxDragReorderRowsRow].handler = (void*)FilesDragReorderRows;
  gFiles->events[kListboxCellActionRow].handler = (void*)FilesCellAction;
  gFiles->events[kListboxCellTextChangeRow].handler = (void*)FilesCellTextChange;
  gFiles->events[kListboxCellGotFocusRow].handler = (void*)FilesCellGotFocus;
  gFiles->events[kListboxCellLostFocusRow].handler = (void*)FilesCellLostFocus;
  gFiles->events[kListboxHeaderPressedRow].handler = (void*)FilesHeaderPressed;
  gFruits = NewListSubclass(listbox, KQ_STRING(fruitsName));
  gFruits->events[kListboxChangeRow].handler = (void*)FruitsChange;
}

static void WindowCreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gFiles, KQ_STRING(filesName), 10, 10, 400, 240);
  listColumnCountSetter(list, 0, 3);
  listHierarchicalSetter(list, 0, 1);
  listHasHeadingSetter(list, 0, 1);
  /* No column sorts the rows until the user presses a heading: a sorted
     list would put a reordered row back. */
  listHeadingIndexSetter(list, 0, -1);
  listEnableDragSetter(list, 0, 1);
  ListEnableDragReorderSetter(list, 0, 1);
  listDefaultRowHeightSetter(list, 0, -1);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(initialValue));
  listColumnWidthsSetter(list, 0, KQ_STRING(columnWidths));
  listColumnTypeSetter(list, 1, kTypeEditable);
  listColumnTypeSetter(list, 2, kTypeCheckBox);
  gList = list;
  Add(window, KQ_STRING(filesName), list);
  KQObject* bound = NewControl(window, gFruits, KQ_STRING(fruitsName), 420, 10, 190, 240);
  listColumnCountSetter(bound, 0, 2);
  listDefaultRowHeightSetter(bound, 0, -1);
  gBound = bound;
  Add(window, KQ_STRING(fruitsName), bound);
}

/* Where row 0 starts, found as the application can: the first point down
   the list that lies on it. */
static int32_t FirstRowTop(KQObject* list) {
  int32_t top = 0;
  while (top < 100 && listRowFromXY(list, 60, top) != 0) ++top;
  return top;
}

/* The folder and the binding come once the lists have their panes. */
static void WindowOpen(KQObject* window) {
  (void)window;
  RuntimeListAddParent(gList, KQ_STRING(folderText));
  const char* fruits[3];
  fruits[0] = "Apple";
  fruits[1] = "Banana";
  fruits[2] = "Cherry";
  KQObject* provider = NewRowProvider(fruits, 3);
  listBind(gBound, provider);
  RuntimeUnlockObject(provider);
  WatchSelection(gBound);
  LibcPrintf("geometry %d %d %d %d\n", (int)FirstRowTop(gList), (int)ListGetRowHeight(gList),
             (int)ListGetHeaderHeight(gList), (int)FirstRowTop(gBound));
  LibcFflush(0);
}

static void FilesChange(KQObject* list) { Say("Change %d", listSelectionGetter(list, 0)); }

static void FilesExpandRow(KQObject* list, int32_t row) {
  Say("ExpandRow %d", row);
  RuntimeListAddRow(list, KQ_STRING(firstChild));
  listSetCell(list, listLastIndexGetter(list, 0), 1, KQ_STRING(firstSize));
  RuntimeListAddRow(list, KQ_STRING(secondChild));
  listSetCell(list, listLastIndexGetter(list, 0), 1, KQ_STRING(secondSize));
}

static int32_t FilesDragRow(KQObject* list, KQObject* drag, int32_t row) {
  Say("DragRow %d", row);
  gDraggedRow = row;
  KQString* text = listGetCell(list, row, 0);
  dragItemTextSetter(drag, 0, text);
  RuntimeUnlockString(text);
  return 1;
}

/* A hierarchical list leaves the move to the application: the dragged row
   goes to the new position, its text and size with it, and stays chosen. */
static int32_t FilesDragReorderRows(KQObject* list, int32_t newPosition, int32_t parentRow) {
  LibcPrintf("DragReorderRows %d %d\n", (int)newPosition, (int)parentRow);
  LibcFflush(0);
  KQString* name = listGetCell(list, gDraggedRow, 0);
  KQString* size = listGetCell(list, gDraggedRow, 1);
  RuntimeRemoveRow(list, gDraggedRow);
  RuntimeListInsertRow(list, newPosition, name, 0);
  listSetCell(list, newPosition, 1, size);
  RuntimeUnlockString(name);
  RuntimeUnlockString(size);
  listSelectionSetter(list, 0, newPosition);
  return 1;
}

/* A tick prints its state; a kept edit narrows the first column to 100
   pixels through a ListColumn. */
static void FilesCellAction(KQObject* list, int32_t row, int32_t column) {
  LibcPrintf("CellAction %d %d ", (int)row, (int)column);
  if (column == 2) {
    Say("checked %d", listCellCheckGetter(list, row, column));
    return;
  }
  SayTaken("Cell", listGetCell(list, row, column));
  KQObject* first = listColumnGetter(list, 0);
  listColWidthActualSetter(first, 0, 100);
  Say("Column 0 WidthActual %d", listColWidthActualGetter(first, 0));
  RuntimeUnlockObject(first);
}

/* Typing changes the text once a key: one line for all of them. */
static void FilesCellTextChange(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  if (gTextChanged++) return;
  LibcPrintf("CellTextChange %d %d\n", (int)row, (int)column);
  LibcFflush(0);
}

static void FilesCellGotFocus(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  LibcPrintf("CellGotFocus %d %d\n", (int)row, (int)column);
  LibcFflush(0);
}

static void FilesCellLostFocus(KQObject* list, int32_t row, int32_t column) {
  (void)list;
  LibcPrintf("CellLostFocus %d %d\n", (int)row, (int)column);
  LibcFflush(0);
}

static int32_t FilesHeaderPressed(KQObject* list, int32_t column) {
  (void)list;
  Say("HeaderPressed %d", column);
  return 0;
}

/* A row of the bound list chosen ends the run. */
static void FruitsChange(KQObject* list) {
  const int32_t row = listSelectionGetter(list, 0);
  LibcPrintf("Fruits Change %d ", (int)row);
  SayTaken("Cell", row >= 0 ? listGetCell(list, row, 0) : 0);
  if (row < 0) return;
  SayTaken("Files", listGetCell(gList, -1, -1));
  SayTaken("ColumnWidths", listColumnWidthsGetter(gList, 0));
  SayTaken("Fruits", listGetCell(list, -1, -1));
  CloseMainWindow();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
