/* A report of 1,000 rows as an application draws one: a title, a bar chart
   with a polyline and axis text, and a table with a shaded header row, ruled
   lines, alternate row shading and right-aligned numbers, in a serif, a sans
   and a monospaced font. It is printed first, every page, through the print
   dialog answered with the URI in PRINT_TO; then a window titled "Report
   test" shows page 1 in a Canvas, whose first Paint prints "painted".
   tests/apps/report-reference.c draws the same report with cairo. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Report test");
KQ_STRING_CONSTANT(pageName, KQ_ENCODING_ASCII, "ReportPage");
KQ_STRING_CONSTANT(serifFont, KQ_ENCODING_ASCII, "DejaVu Serif");
KQ_STRING_CONSTANT(sansFont, KQ_ENCODING_ASCII, "DejaVu Sans");
KQ_STRING_CONSTANT(monoFont, KQ_ENCODING_ASCII, "DejaVu Sans Mono");

void graphicsTextFontSetter(KQObject* graphics, int32_t param, KQString* name);
void graphicsTextSizeSetter(KQObject* graphics, int32_t param, float size);
void graphicsBoldSetter(KQObject* graphics, int32_t param, uint8_t bold);
void graphicsPenWidthSetter(KQObject* graphics, int32_t param, int32_t width);
void graphicsPenHeightSetter(KQObject* graphics, int32_t param, int32_t height);
void RuntimeGraphicsDrawRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawLine(KQObject* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawString(KQObject* graphics, KQString* text, int32_t x, int32_t y, int32_t wrapWidth);
int32_t RuntimeGraphicsStringWidth(KQObject* graphics, KQString* text);

/* The layout, in points of the page and pixels of the screen. */
enum {
  kRows = 1000,
  kFirstPageRows = 33,
  kPageRows = 49,
  kTableLeft = 40,
  kTableRight = 572,
  kFirstTableTop = 270,
  kTableTop = 40,
  kHeaderHeight = 18,
  kRowHeight = 14,
  kPageWidth = 612,
  kPageHeight = 792,
};
static const int32_t kColumnEdges[] = {kTableLeft, 100, 330, 450, kTableRight};
/* Character arrays, not pointers: the loader does not relocate initialised data. */
static const char kHeadings[][10] = {"No.", "Item", "Quantity", "Price"};
static const char kFruits[][10] = {"Apples", "Pears", "Plums", "Cherries", "Quinces", "Damsons", "Medlars"};
static const int32_t kHarvests[] = {420, 760, 310, 905, 640, 180};
static const char kMonths[][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
static const uint32_t kBarColours[] = {0x3060C0, 0x40A040, 0xD08020, 0x8040A0, 0x20A0A0, 0xC03060};

static void PrintReport(void);
static void DrawPage(KQObject* graphics, int page);
static void WindowCreateControls(KQObject* window);
static void PagePaint(KQObject* canvas, KQObject* graphics);

static KQClass* gPage; /* the Canvas subclass whose Paint draws page 1 */

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  PrintReport();
  gPage = NewHandlingSubclass(NewCanvasClass(NewRectControlClass()), KQ_STRING(pageName), KQ_RECT_CONTROL_EVENT_COUNT,
                              (void*)PagePaint);
  const MainWindowDesign design = {KQ_STRING(title), kPageWidth, kPageHeight, (void*)WindowCreateControls, 0, 0};
  RunMainWindowApplication(&design);
}

static int PageCount(void) { return 1 + (kRows - kFirstPageRows + kPageRows - 1) / kPageRows; }

static void PrintReport(void) {
  KQObject* setup = NewPrinterSetup();
  AnswerPrintDialog(LibcGetenv("PRINT_TO"), "pdf");
  KQObject* graphics = RuntimeOpenPrinterDialog(setup, 0);
  Say("printing %d", graphics != 0);
  if (graphics) {
    for (int page = 0; page < PageCount(); ++page) {
      if (page > 0) RuntimeGraphicsNextPage(graphics);
      DrawPage(graphics, page);
    }
    RuntimeUnlockObject(graphics);
  }
  RuntimeUnlockObject(setup);
}

static void SetFont(KQObject* graphics, KQString* name, float size, int bold) {
  graphicsTextFontSetter(graphics, 0, name);
  graphicsTextSizeSetter(graphics, 0, size);
  graphicsBoldSetter(graphics, 0, (uint8_t)bold);
}

static void PenSize(KQObject* graphics, int32_t size) {
  graphicsPenWidthSetter(graphics, 0, size);
  graphicsPenHeightSetter(graphics, 0, size);
}

/* The text with its baseline at y, starting at x or, when right is set,
   ending there. */
static void DrawText(KQObject* graphics, const char* text, int32_t x, int32_t y, int right) {
  KQString* string = StringFromCString(text);
  if (right) x -= RuntimeGraphicsStringWidth(graphics, string);
  RuntimeGraphicsDrawString(graphics, string, x, y, 0);
  RuntimeUnlockString(string);
}

/* The chart's scale: 1,000 tonnes stand 160 points high above the axis. */
static int32_t ChartY(int32_t tonnes) { return 240 - tonnes * 160 / 1000; }

static void DrawChart(KQObject* graphics) {
  char label[16];
  SetFont(graphics, KQ_STRING(sansFont), 7, 0);
  PenSize(graphics, 1);
  for (int32_t tonnes = 0; tonnes <= 1000; tonnes += 250) {
    graphicsForeColorSetter(graphics, 0, 0xC0C0C0);
    RuntimeGraphicsDrawLine(graphics, 62, ChartY(tonnes), 560, ChartY(tonnes));
    graphicsForeColorSetter(graphics, 0, 0x000000);
    LibcSnprintf(label, sizeof label, "%d", tonnes);
    DrawText(graphics, label, 56, ChartY(tonnes) + 3, 1);
  }
  for (int i = 0; i < 6; ++i) {
    const int32_t left = 90 + i * 80;
    graphicsForeColorSetter(graphics, 0, kBarColours[i]);
    RuntimeGraphicsFillRect(graphics, left, ChartY(kHarvests[i]), 44, 240 - ChartY(kHarvests[i]));
    graphicsForeColorSetter(graphics, 0, 0x000000);
    RuntimeGraphicsDrawRect(graphics, left, ChartY(kHarvests[i]), 44, 240 - ChartY(kHarvests[i]));
    DrawText(graphics, kMonths[i], left + 10, 254, 0);
  }
  /* The running mean as a polyline over the bars' centres. */
  graphicsForeColorSetter(graphics, 0, 0xD02020);
  PenSize(graphics, 2);
  int32_t sum = 0;
  for (int i = 0; i < 6; ++i) {
    sum += kHarvests[i];
    const int32_t x = 112 + i * 80, y = ChartY(sum / (i + 1));
    if (i > 0) RuntimeGraphicsDrawLine(graphics, x - 80, ChartY((sum - kHarvests[i]) / i), x, y);
  }
  graphicsForeColorSetter(graphics, 0, 0x000000);
  RuntimeGraphicsDrawLine(graphics, 60, 78, 60, 240);
  RuntimeGraphicsDrawLine(graphics, 60, 240, 562, 240);
}

/* Row n's cells: its number, item, quantity and price. */
static void RowCells(int n, char cells[4][32]) {
  LibcSnprintf(cells[0], 32, "%d", n + 1);
  LibcSnprintf(cells[1], 32, "%s, crate %d", kFruits[n % 7], n / 7 + 1);
  LibcSnprintf(cells[2], 32, "%d", (n * 37) % 1000 + 1);
  const int cents = (n * 7919) % 100000;
  LibcSnprintf(cells[3], 32, "%d.%02d", cents / 100, cents % 100);
}

/* A cell's text: numbers right-aligned in their column, words left-aligned. */
static void DrawCell(KQObject* graphics, const char* text, int column, int32_t baseline) {
  const int right = column != 1;
  DrawText(graphics, text, right ? kColumnEdges[column + 1] - 5 : kColumnEdges[column] + 5, baseline, right);
}

static void DrawTable(KQObject* graphics, int32_t top, int first, int count) {
  char cells[4][32];
  PenSize(graphics, 1);
  graphicsForeColorSetter(graphics, 0, 0x304878);
  RuntimeGraphicsFillRect(graphics, kTableLeft, top, kTableRight - kTableLeft, kHeaderHeight);
  graphicsForeColorSetter(graphics, 0, 0xFFFFFF);
  SetFont(graphics, KQ_STRING(sansFont), 9, 1);
  for (int column = 0; column < 4; ++column) DrawCell(graphics, kHeadings[column], column, top + 13);
  for (int i = 0; i < count; ++i) {
    const int32_t y = top + kHeaderHeight + i * kRowHeight;
    if ((first + i) % 2) {
      graphicsForeColorSetter(graphics, 0, 0xD8E2F4);
      RuntimeGraphicsFillRect(graphics, kTableLeft, y, kTableRight - kTableLeft, kRowHeight);
    }
    graphicsForeColorSetter(graphics, 0, 0x000000);
    RowCells(first + i, cells);
    for (int column = 0; column < 4; ++column) {
      SetFont(graphics, column == 1 ? KQ_STRING(sansFont) : KQ_STRING(monoFont), 8, 0);
      DrawCell(graphics, cells[column], column, y + 10);
    }
    graphicsForeColorSetter(graphics, 0, 0xA0A0A0);
    RuntimeGraphicsDrawLine(graphics, kTableLeft, y + kRowHeight - 1, kTableRight - 1, y + kRowHeight - 1);
  }
  const int32_t bottom = top + kHeaderHeight + count * kRowHeight - 1;
  graphicsForeColorSetter(graphics, 0, 0x606060);
  for (int column = 0; column < 5; ++column) {
    const int32_t x = column < 4 ? kColumnEdges[column] : kTableRight - 1;
    RuntimeGraphicsDrawLine(graphics, x, top, x, bottom);
  }
}

static void DrawPage(KQObject* graphics, int page) {
  char footer[32];
  int32_t top = kTableTop;
  int first = 0, count = kFirstPageRows;
  if (page == 0) {
    graphicsForeColorSetter(graphics, 0, 0x000000);
    SetFont(graphics, KQ_STRING(serifFont), 18, 1);
    DrawText(graphics, "Harvest Ledger", 40, 52, 0);
    DrawChart(graphics);
    top = kFirstTableTop;
  } else {
    first = kFirstPageRows + (page - 1) * kPageRows;
    count = kRows - first < kPageRows ? kRows - first : kPageRows;
  }
  DrawTable(graphics, top, first, count);
  graphicsForeColorSetter(graphics, 0, 0x000000);
  SetFont(graphics, KQ_STRING(serifFont), 8, 0);
  LibcSnprintf(footer, sizeof footer, "Page %d of %d", page + 1, PageCount());
  DrawText(graphics, footer, kTableRight, 776, 1);
}

static void WindowCreateControls(KQObject* window) {
  KQObject* canvas = NewControl(window, gPage, KQ_STRING(pageName), 0, 0, kPageWidth, kPageHeight);
  Add(window, KQ_STRING(pageName), canvas);
}

static void PagePaint(KQObject* canvas, KQObject* graphics) {
  static int painted;
  (void)canvas;
  /* A Canvas shows the window's background until it is painted over. */
  graphicsForeColorSetter(graphics, 0, 0xFFFFFF);
  RuntimeGraphicsFillRect(graphics, 0, 0, kPageWidth, kPageHeight);
  DrawPage(graphics, 0);
  if (!painted++) Say("painted", 0);
}

/* Quitting raises the end of the run; the shared catch reports it. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
