/* A bar chart with a title and a legend in two fonts, thin and wide lines, a
   framed and a filled oval, a filled polygon, a rounded bar and a small
   picture drawn twice its size, all by one Paint routine: first into a
   picture of the page's size, saved as "screen.png" in the current folder,
   with its text sized for the screen's dots per inch in SCREEN_DPI so that
   it stands as many pixels high as on the page at 72, then on page 1 of a
   print job answered through the print dialog with the
   URI in PRINT_TO; page 2 holds one more line of text. */
#include "appsupport.h"

KQ_STRING_CONSTANT(serifFont, KQ_ENCODING_ASCII, "DejaVu Serif");
KQ_STRING_CONSTANT(monoFont, KQ_ENCODING_ASCII, "DejaVu Sans Mono");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Quarterly Harvest");
KQ_STRING_CONSTANT(legend, KQ_ENCODING_ASCII, "Apples Pears Plums");
KQ_STRING_CONSTANT(footnote, KQ_ENCODING_ASCII, "Figures rounded to tonnes");
KQ_STRING_CONSTANT(secondPage, KQ_ENCODING_ASCII, "Appendix overleaf");

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
char* LibcGetcwd(char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "getcwd");
KQObject* newPicture(int32_t width, int32_t height, int32_t depth);
KQObject* pictureGraphicsGetter(KQObject* picture, int32_t param);
void graphicsTextFontSetter(KQObject* graphics, int32_t param, KQString* name);
void graphicsTextSizeSetter(KQObject* graphics, int32_t param, float size);
void graphicsBoldSetter(KQObject* graphics, int32_t param, uint8_t bold);
void graphicsPenWidthSetter(KQObject* graphics, int32_t param, int32_t width);
void graphicsPenHeightSetter(KQObject* graphics, int32_t param, int32_t height);
void graphicsFillPolygon(KQObject* graphics, KQArray* points);
void RuntimeGraphicsDrawRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawOval(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillOval(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillRoundRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight);
void RuntimeGraphicsDrawLine(KQObject* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawString(KQObject* graphics, KQString* text, int32_t x, int32_t y, int32_t wrapWidth);
void RuntimeGraphicsDrawPicture(KQObject* graphics, KQObject* picture, int32_t x, int32_t y, int32_t width,
                                int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                int32_t sourceHeight);
KQObject* FolderItemFromPath(const char* path);
uint8_t FolderItemSaveAsPicture(KQObject* item, KQObject* image, int32_t format);

enum { kPageWidth = 612, kPageHeight = 792, kFormatPNG = 150 };

static KQObject* NewQuarters(void);
static void SaveScreen(KQObject* quarters);
static void Paint(KQObject* graphics, KQObject* quarters, float textScale);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQObject* quarters = NewQuarters();
  SaveScreen(quarters);
  KQObject* setup = NewPrinterSetup();
  AnswerPrintDialog(LibcGetenv("PRINT_TO"), "pdf");
  KQObject* page = RuntimeOpenPrinterDialog(setup, 0);
  Say("printing %d", page != 0);
  if (page) {
    Paint(page, quarters, 1);
    RuntimeGraphicsNextPage(page);
    RuntimeGraphicsDrawString(page, KQ_STRING(secondPage), 72, 100, 0);
    RuntimeUnlockObject(page);
  }
  RuntimeUnlockObject(setup);
  RuntimeUnlockObject(quarters);
  Say("done", 0);
}

/* A 40 x 30 picture in four coloured quarters. */
static KQObject* NewQuarters(void) {
  static const uint32_t colours[] = {0xE02020, 0x20A020, 0x2020E0, 0xE0C000};
  KQObject* picture = newPicture(40, 30, 32);
  KQObject* graphics = pictureGraphicsGetter(picture, 0);
  for (int i = 0; i < 4; ++i) {
    graphicsForeColorSetter(graphics, 0, colours[i]);
    RuntimeGraphicsFillRect(graphics, i % 2 * 20, i / 2 * 15, 20, 15);
  }
  RuntimeUnlockObject(graphics);
  return picture;
}

static void FillTriangle(KQObject* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  KQArray* points = CreateArray(1, 0, 6);
  int32_t* element = *(int32_t**)((uint8_t*)points + 28);
  element[1] = x1, element[2] = y1, element[3] = x2, element[4] = y2, element[5] = x3, element[6] = y3;
  graphicsFillPolygon(graphics, points);
  RuntimeUnlockArray(points);
}

static void Paint(KQObject* graphics, KQObject* quarters, float textScale) {
  static const int32_t heights[] = {180, 260, 120, 300, 220};
  graphicsForeColorSetter(graphics, 0, 0x000000);
  graphicsTextFontSetter(graphics, 0, KQ_STRING(serifFont));
  graphicsTextSizeSetter(graphics, 0, 24 * textScale);
  graphicsBoldSetter(graphics, 0, 1);
  RuntimeGraphicsDrawString(graphics, KQ_STRING(title), 72, 80, 0);
  graphicsBoldSetter(graphics, 0, 0);
  graphicsTextFontSetter(graphics, 0, KQ_STRING(monoFont));
  graphicsTextSizeSetter(graphics, 0, 14 * textScale);
  RuntimeGraphicsDrawString(graphics, KQ_STRING(legend), 72, 130, 0);
  RuntimeGraphicsDrawString(graphics, KQ_STRING(footnote), 72, 720, 0);
  /* Axes with a wide pen, grid lines with a thin one. */
  graphicsPenWidthSetter(graphics, 0, 4);
  graphicsPenHeightSetter(graphics, 0, 4);
  RuntimeGraphicsDrawLine(graphics, 70, 200, 70, 560);
  RuntimeGraphicsDrawLine(graphics, 70, 560, 540, 560);
  graphicsPenWidthSetter(graphics, 0, 1);
  graphicsPenHeightSetter(graphics, 0, 1);
  graphicsForeColorSetter(graphics, 0, 0x808080);
  for (int32_t y = 260; y < 560; y += 60) RuntimeGraphicsDrawLine(graphics, 74, y, 540, y);
  for (int i = 0; i < 5; ++i) {
    graphicsForeColorSetter(graphics, 0, 0x3060C0 + i * 0x200000);
    RuntimeGraphicsFillRect(graphics, 100 + i * 85, 560 - heights[i], 50, heights[i]);
    graphicsForeColorSetter(graphics, 0, 0x000000);
    RuntimeGraphicsDrawRect(graphics, 100 + i * 85, 560 - heights[i], 50, heights[i]);
  }
  graphicsForeColorSetter(graphics, 0, 0xC04000);
  RuntimeGraphicsFillOval(graphics, 400, 590, 120, 80);
  graphicsForeColorSetter(graphics, 0, 0x000000);
  RuntimeGraphicsDrawOval(graphics, 390, 580, 140, 100);
  graphicsForeColorSetter(graphics, 0, 0x008060);
  FillTriangle(graphics, 80, 680, 180, 580, 280, 680);
  graphicsForeColorSetter(graphics, 0, 0x6000A0);
  RuntimeGraphicsFillRoundRect(graphics, 300, 600, 80, 60, 20, 20);
  RuntimeGraphicsDrawPicture(graphics, quarters, 460, 60, 80, 60, 0, 0, 40, 30);
}

static void SaveScreen(KQObject* quarters) {
  char path[600], folder[512];
  KQObject* picture = newPicture(kPageWidth, kPageHeight, 32);
  KQObject* graphics = pictureGraphicsGetter(picture, 0);
  const char* screenDpi = LibcGetenv("SCREEN_DPI");
  const int dpi = screenDpi ? LibcAtoi(screenDpi) : 0;
  Paint(graphics, quarters, dpi >= 10 && dpi <= 1000 ? 72.0f / (float)dpi : 1);
  RuntimeUnlockObject(graphics);
  LibcGetcwd(folder, sizeof folder);
  LibcSnprintf(path, sizeof path, "%s/screen.png", folder);
  KQObject* file = FolderItemFromPath(path);
  Say("saved %d", FolderItemSaveAsPicture(file, picture, kFormatPNG));
  RuntimeUnlockObject(file);
  RuntimeUnlockObject(picture);
}

/* Nothing here raises; the shared catch needs a receiver all the same. */
void AppCaught(KQObject* exception) {
  Say("caught an exception", 0);
  RuntimeUnlockObject(exception);
}
