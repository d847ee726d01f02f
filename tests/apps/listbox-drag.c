/* A window holding a ListBox of six rows with EnableDrag and
   EnableDragReorder, as compiled code sets them, and a canvas that accepts
   text drops. DragRow puts the row's text into the DragItem; DragReorderRows
   leaves the move to the list. Each handler prints what it got, and when the
   window opens the application prints where row 0 starts and how high rows
   are, so that the test can aim. The test clicks row 1, drags it to the gap
   above row 4 and then drags row 0 onto the canvas, whose DropObject prints
   the DragItem's text and the list's rows and closes the window in the middle
   of the drag; the application quits with no live object left. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox drag test");
KQ_STRING_CONSTANT(rowsName, KQ_ENCODING_ASCII, "Rows");
KQ_STRING_CONSTANT(targetName, KQ_ENCODING_ASCII, "Target");
KQ_STRING_CONSTANT(row0, KQ_ENCODING_ASCII, "Row 0");
KQ_STRING_CONSTANT(row1, KQ_ENCODING_ASCII, "Row 1");
KQ_STRING_CONSTANT(row2, KQ_ENCODING_ASCII, "Row 2");
KQ_STRING_CONSTANT(row3, KQ_ENCODING_ASCII, "Row 3");
KQ_STRING_CONSTANT(row4, KQ_ENCODING_ASCII, "Row 4");
KQ_STRING_CONSTANT(row5, KQ_ENCODING_ASCII, "Row 5");

/* DropObject is RectControl's event row. */
enum { kDropObjectRow = 6 };

static KQClass* gRows;
static KQClass* gTarget;
static KQObject* gList;   /* held by the window */
static KQObject* gCanvas; /* held by the window */

static void DeclareControlClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void RowsChange(KQObject* list);
static int32_t RowsDragRow(KQObject* list, KQObject* drag, int32_t row);
static int32_t RowsDragReorderRows(KQObject* list, int32_t newPosition, int32_t parentRow);
static void TargetDropObject(KQObject* canvas, KQObject* item, int32_t action);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareControlClasses();
  const MainWindowDesign design = {KQ_STRING(title), 420, 260, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void DeclareControlClasses(void) {
  KQClass* rectControl = NewRectControlClass();
  gRows = NewListSubclass(NewListboxClass(rectControl), KQ_STRING(rowsName));
  gRows->events[kListboxChangeRow].handler = (void*)RowsChange;
  gRows->events[kListboxDragRowRow].handler = (void*)RowsDragRow;
  gRows->events[kListboxDragReorderRowsRow].handler = (void*)RowsDragReorderRows;
  gTarget = NewHandlingSubclass(NewCanvasClass(rectControl), KQ_STRING(targetName), kDropObjectRow,
                                (void*)TargetDropObject);
}

static void WindowCreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gRows, KQ_STRING(rowsName), 10, 10, 190, 240);
  listSelectionTypeSetter(list, 0, 1);
  listEnableDragSetter(list, 0, 1);
  ListEnableDragReorderSetter(list, 0, 1);
  listDefaultRowHeightSetter(list, 0, -1);
  gList = list;
  Add(window, KQ_STRING(rowsName), list);
  KQObject* canvas = NewControl(window, gTarget, KQ_STRING(targetName), 220, 10, 190, 240);
  gCanvas = canvas;
  Add(window, KQ_STRING(targetName), canvas);
}

/* The rows go in once the list has its pane. Where row 0 starts is found as
   the application can: the first point down the list that lies on it. */
static void WindowOpen(KQObject* window) {
  (void)window;
  KQString* rows[] = {KQ_STRING(row0), KQ_STRING(row1), KQ_STRING(row2),
                      KQ_STRING(row3), KQ_STRING(row4), KQ_STRING(row5)};
  for (int i = 0; i < 6; ++i) RuntimeListAddRow(gList, rows[i]);
  controlAcceptTextDrop(gCanvas);
  int32_t top = 0;
  while (top < 100 && listRowFromXY(gList, 60, top) != 0) ++top;
  LibcPrintf("geometry %d %d\n", (int)top, (int)ListGetRowHeight(gList));
  LibcFflush(0);
}

static void RowsChange(KQObject* list) {
  LibcPrintf("Change %d %d\n", (int)listSelectionGetter(list, 0), (int)listSelCountGetter(list, 0));
  LibcFflush(0);
}

static int32_t RowsDragRow(KQObject* list, KQObject* drag, int32_t row) {
  Say("DragRow %d", row);
  KQString* text = listGetCell(list, row, 0);
  dragItemTextSetter(drag, 0, text);
  RuntimeUnlockString(text);
  return 1;
}

static int32_t RowsDragReorderRows(KQObject* list, int32_t newPosition, int32_t parentRow) {
  (void)list;
  LibcPrintf("DragReorderRows %d %d\n", (int)newPosition, (int)parentRow);
  LibcFflush(0);
  return 0;
}

/* The drop ends the run: the window closes while the drag that brought the
   item is still under way. */
static void TargetDropObject(KQObject* canvas, KQObject* item, int32_t action) {
  (void)canvas;
  LibcPrintf("DropObject %d\n", (int)action);
  SayTaken("DragItem Text", dragItemTextGetter(item, 0));
  SayTaken("Rows", listGetCell(gList, -1, 0));
  LibcFflush(0);
  CloseMainWindow();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
