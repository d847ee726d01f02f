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
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox test");
KQ_STRING_CONSTANT(listboxName, KQ_ENCODING_ASCII, "Listbox");
KQ_STRING_CONSTANT(filesName, KQ_ENCODING_ASCII, "Files");
KQ_STRING_CONSTANT(initialValue, KQ_ENCODING_ASCII,
                   "Name\tSize\tDone\rAlpha\t3\t\rBeta\t1\t\rGamma\t2\t");
KQ_STRING_CONSTANT(columnWidths, KQ_ENCODING_ASCII, "120, 80, *");
KQ_STRING_CONSTANT(folderText, KQ_ENCODING_ASCII, "Folder");
KQ_STRING_CONSTANT(firstChild, KQ_ENCODING_ASCII, "Inner one");
KQ_STRING_CONSTANT(secondChild, KQ_ENCODING_ASCII, "Inner two");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(menuBarName, KQ_ENCODING_ASCII, "MenuBar");
KQ_STRING_CONSTANT(editMenuText, KQ_ENCODING_ASCII, "Edit");
KQ_STRING_CONSTANT(copyText, KQ_ENCODING_ASCII, "Copy");
KQ_STRING_CONSTANT(copyName, KQ_ENCODING_ASCII, "EditCopy");
KQ_STRING_CONSTANT(copyKey, KQ_ENCODING_ASCII, "C");

/* ColumnsResizable, a byte of the instance followed by padding, is set
   through the field as compiled code sets it. */
enum { kColumnsResizableField = 180 };

/* The ListBox's own event rows after RectControl's. */
enum {
  kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT,
  kListboxEventCount = kFirstOwnRow + 23,
  kChangeRow = kFirstOwnRow,
  kDoubleClickRow = kFirstOwnRow + 1,
  kExpandRowRow = kFirstOwnRow + 3,
  kCollapseRowRow = kFirstOwnRow + 4,
  kCellActionRow = kFirstOwnRow + 7,
  kHeaderPressedRow = kFirstOwnRow + 22
};

static KQClass* gFiles;
static KQClass* gMenuItem;
static KQClass* gMenuBarClass;
static KQObject* gList; /* held by the window */
static int gHeadingPressed;

static void DeclareClasses(void);
static KQObject* NewMenuBar(void);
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
  const MainWindowDesign design = {KQ_STRING(title), 420, 260, (void*)WindowCreateControls, (void*)WindowOpen, NewMenuBar};
  RunMainWindowApplication(&design);
}

static void DeclareClasses(void) {
  KQClass* listbox = BuiltInControl(NewRectControlClass(), KQ_STRING(listboxName), KQ_LISTBOX_SIZE,
                                    kListboxEventCount, (void*)ListboxCreatePane, (void*)listboxDestructor);
  listbox->initializer = listboxConstructor;
  gFiles = NewClass(listbox, KQ_STRING(filesName), listbox->instanceSize, 0, listbox->eventCount);
  gFiles->events[kChangeRow].handler = (void*)FilesChange;
  gFiles->events[kDoubleClickRow].handler = (void*)FilesDoubleClick;
  gFiles->events[kExpandRowRow].handler = (void*)FilesExpandRow;
  gFiles->events[kCollapseRowRow].handler = (void*)FilesCollapseRow;
  gFiles->events[kCellActionRow].handler = (void*)FilesCellAction;
  gFiles->events[kHeaderPressedRow].handler = (void*)FilesHeaderPressed;
  gMenuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuItem->initializer = MenuItemInitializer;
  gMenuItem->finalizer = MenuItemFinalizer;
  gMenuBarClass = NewClass(gMenuItem, KQ_STRING(menuBarName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuBarClass->initializer = MenuBarInitializer;
}

/* An Edit menu of one item, Copy, named for the list to find it. */
static KQObject* NewMenuBar(void) {
  KQObject* bar = RuntimeNewObject(gMenuBarClass);
  KQObject* menu = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(menu, KQ_STRING(editMenuText), 0);
  KQObject* copy = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(copy, KQ_STRING(copyText), 0);
  RuntimeMenuItemNameSetter(copy, 0, KQ_STRING(copyName));
  RuntimeMenuItemCommandKeySetter(copy, 0, KQ_STRING(copyKey));
  RuntimeMenuItemAppend(menu, copy);
  RuntimeUnlockObject(copy);
  RuntimeMenuItemAppend(bar, menu);
  RuntimeUnlockObject(menu);
  return bar;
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
