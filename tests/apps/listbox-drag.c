/* A window holding a ListBox of six rows with EnableDrag and
   EnableDragReorder, as compiled code sets them, and a canvas that accepts
   text drops. DragRow puts the row's text into the DragItem; DragReorderRows
   leaves the move to the list. Each handler prints what it got, and when the
   window opens the application prints where row 0 starts and how high rows
   are, so that the test can aim. The test clicks row 1, drags it to the gap
   above row 4 and then drags row 0 onto the canvas, whose DropObject prints
   the DragItem's text and the list's rows and closes the window in the middle
   of the drag; the application quits with no live object left. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox drag test");
KQ_STRING_CONSTANT(listboxName, KQ_ENCODING_ASCII, "Listbox");
KQ_STRING_CONSTANT(rowsName, KQ_ENCODING_ASCII, "Rows");
KQ_STRING_CONSTANT(canvasName, KQ_ENCODING_ASCII, "Canvas");
KQ_STRING_CONSTANT(targetName, KQ_ENCODING_ASCII, "Target");
KQ_STRING_CONSTANT(row0, KQ_ENCODING_ASCII, "Row 0");
KQ_STRING_CONSTANT(row1, KQ_ENCODING_ASCII, "Row 1");
KQ_STRING_CONSTANT(row2, KQ_ENCODING_ASCII, "Row 2");
KQ_STRING_CONSTANT(row3, KQ_ENCODING_ASCII, "Row 3");
KQ_STRING_CONSTANT(row4, KQ_ENCODING_ASCII, "Row 4");
KQ_STRING_CONSTANT(row5, KQ_ENCODING_ASCII, "Row 5");

enum { kAppOpen, kAppClose, kAppEventCount = 10 };

/* The sizes and event rows of the two built-in classes; DropObject is
   RectControl's. */
enum {
  kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT,
  kDropObjectRow = 6,
  kListboxSize = 488,
  kListboxEventCount = kFirstOwnRow + 23,
  kChangeRow = kFirstOwnRow,
  kDragRowRow = kFirstOwnRow + 5,
  kDragReorderRowsRow = kFirstOwnRow + 21,
  kCanvasSize = 144,
  kCanvasEventCount = kFirstOwnRow + 7
};

static KQClass* gMainWindow;
static KQClass* gRows;
static KQClass* gTarget;
static KQObject* gWindow;
static KQObject* gList;   /* held by the window */
static KQObject* gCanvas; /* held by the window */

static void DeclareControlClasses(void);
static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void WindowClose(KQObject* window);
static void RowsChange(KQObject* list);
static int32_t RowsDragRow(KQObject* list, KQObject* drag, int32_t row);
static int32_t RowsDragReorderRows(KQObject* list, int32_t newPosition, int32_t parentRow);
static void TargetDropObject(KQObject* canvas, KQObject* item, int32_t action);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(kAppEventCount);
  app->events[kAppOpen].handler = (void*)AppOpen;
  app->events[kAppClose].handler = (void*)AppClose;
  gMainWindow =
      NewMainWindowClass((void*)WindowLayout, (void*)WindowCreateControls, (void*)WindowOpen, (void*)WindowClose);
  DeclareControlClasses();
  RunApplication(app);
}

static void DeclareControlClasses(void) {
  KQClass* rectControl = NewRectControlClass();
  KQClass* listbox = BuiltInControl(rectControl, KQ_STRING(listboxName), kListboxSize, kListboxEventCount,
                                    (void*)ListboxCreatePane, (void*)listboxDestructor);
  listbox->initializer = listboxConstructor;
  gRows = NewClass(listbox, KQ_STRING(rowsName), listbox->instanceSize, 0, listbox->eventCount);
  gRows->events[kChangeRow].handler = (void*)RowsChange;
  gRows->events[kDragRowRow].handler = (void*)RowsDragRow;
  gRows->events[kDragReorderRowsRow].handler = (void*)RowsDragReorderRows;
  KQClass* canvas = BuiltInControl(rectControl, KQ_STRING(canvasName), kCanvasSize, kCanvasEventCount,
                                   (void*)CanvasCreatePane, (void*)RuntimeCanvasDestructor);
  canvas->initializer = RuntimeCanvasInitializer;
  gTarget = NewClass(canvas, KQ_STRING(targetName), canvas->instanceSize, 0, canvas->eventCount);
  gTarget->events[kDropObjectRow].handler = (void*)TargetDropObject;
}

static void AppOpen(KQObject* app) {
  AppAutoCloseSetter(app, 0, 1);
  gWindow = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(gWindow);
  Say("ready", 0);
}

static void AppClose(KQObject* app) {
  (void)app;
  Say("App Close", 0);
}

static void WindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(title));
  WindowMove(window, 40, 40, 420, 260);
  WindowVisibleSetter(window, 0, 1);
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

static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

static void PrintText(const char* label, KQString* text) {
  LibcPrintf("%s [%s]\n", label, text ? StringToCString(text) : "");
  LibcFflush(0);
  RuntimeUnlockString(text);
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
  PrintText("DragItem Text", dragItemTextGetter(item, 0));
  PrintText("Rows", listGetCell(gList, -1, 0));
  LibcFflush(0);
  KQObject* window = gWindow;
  gWindow = 0;
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
