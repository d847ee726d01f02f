/* A desktop application that makes a picture as compiled code does: it draws
   shapes, a group of 2-D shapes with a rotated pixmap among them, text and
   single pixels into the picture's Graphics, flood-fills a framed area
   through its RGBSurface, saves it as "scene.png" in the current folder,
   opens that file again, and writes the picture's PicturePacker bytes to
   "scene.packed". A window of the picture's size then draws the picture in
   its Paint and prints "painted"; the test compares what the window shows
   and the saved file with the packed bytes, then closes the window. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Pictures test");
KQ_STRING_CONSTANT(caption, KQ_ENCODING_ASCII, "Pictures");
KQ_STRING_CONSTANT(object2DName, KQ_ENCODING_ASCII, "SceneObject2D");
KQ_STRING_CONSTANT(group2DName, KQ_ENCODING_ASCII, "SceneGroup2D");
KQ_STRING_CONSTANT(rectShapeName, KQ_ENCODING_ASCII, "SceneRectShape");
KQ_STRING_CONSTANT(ovalShapeName, KQ_ENCODING_ASCII, "SceneOvalShape");
KQ_STRING_CONSTANT(pixmapShapeName, KQ_ENCODING_ASCII, "ScenePixmapShape");
KQ_STRING_CONSTANT(binaryType, KQ_ENCODING_ASCII, "binary");

/* The run-time's picture, drawing and shape functions this application calls. */
KQObject* newPicture(int32_t width, int32_t height, int32_t depth);
KQObject* pictureGraphicsGetter(KQObject* picture, int32_t param);
KQObject* pictureRGBSurfaceGetter(KQObject* picture, int32_t param);
int32_t pictureWidthGetter(KQObject* picture, int32_t param);
int32_t pictureHeightGetter(KQObject* picture, int32_t param);
KQString* PicturePacker(KQObject* picture);
void rgbSurfaceSeedFill(KQObject* surface, int32_t x, int32_t y, uint32_t color);
void graphicsForeColorSetter(KQObject* graphics, int32_t param, uint32_t color);
void graphicsPixelSetter(KQObject* graphics, int32_t x, int32_t y, uint32_t color);
void graphicsTextSizeSetter(KQObject* graphics, int32_t param, float size);
void RuntimeGraphicsFillRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillOval(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillRoundRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight);
void RuntimeGraphicsDrawLine(KQObject* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawString(KQObject* graphics, KQString* text, int32_t x, int32_t y, int32_t wrapWidth);
void RuntimeGraphicsDrawObject(KQObject* graphics, KQObject* shape);
void RuntimeGraphicsDrawPicture(KQObject* graphics, KQObject* picture, int32_t x, int32_t y, int32_t width,
                                int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                int32_t sourceHeight);
void Object2DConstructor(KQObject* shape);
void RectShapeConstructor(KQObject* shape);
void OvalShapeConstructor(KQObject* shape);
void PixmapShapeConstructor(KQObject* shape);
void PixmapShapeDestructor(KQObject* shape);
void Group2DConstructor(KQObject* shape);
void Group2DDestructor(KQObject* shape);
void Object2DDoubleSetter(KQObject* shape, uint32_t offset, double value);
void PixmapShapeImageCtor(KQObject* shape, KQObject* picture);
void Group2DAppend(KQObject* group, KQObject* member);
KQObject* FolderItemFromPath(const char* path);
uint8_t FolderItemSaveAsPicture(KQObject* item, KQObject* image, int32_t format);
KQObject* FolderItemOpenImage(KQObject* item);
KQObject* FolderItemCreateBinaryFile(KQObject* item, KQString* type);

char* LibcGetcwd(char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "getcwd");

/* The scene is kWidth by kHeight everywhere: the picture, its white background, the window and the
   copy made in Paint all use these two, so they change together. */
enum { kWidth = 200, kHeight = 120, kFormatPNG = 150 };
/* Offsets of the Object2D fields. */
/* Sizes of the shape records. */
enum { kObject2DSize = 92, kRectShapeSize = 108, kOvalShapeSize = 112, kPixmapShapeSize = 128, kGroup2DSize = 108 };
/* Byte offsets from the start of a shape record, header included. The doubles lie 8 bytes apart: x
   at 36, y at 44, rotation at 52. A rectangle's own fields start where the Object2D record ends,
   at 92, and 92 + 8 + 8 gives kRectShapeSize, 108. A change in the run-time's layout must be
   repeated here. */
enum { kShapeFillColor = 28, kShapeX = 36, kShapeY = 44, kShapeRotation = 52, kRectWidth = 92, kRectHeight = 100 };

/* Made in AppOpen, read at every paint and released in AppClose, so it has to outlive the last
   paint. */
static KQObject* gPicture;
static KQClass* gRectShape;
static KQClass* gOvalShape;
static KQClass* gPixmapShape;
static KQClass* gGroup2D;
static int gPainted;

static void DeclareShapeClasses(void);
static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowPaint(KQObject* window, KQObject* graphics);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  /* The shape classes come before the application object, because its Open handler draws the scene
     with them. */
  DeclareShapeClasses();
  KQClass* app = NewAppClass(2);
  app->events[0].handler = (void*)AppOpen;
  app->events[1].handler = (void*)AppClose;
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
}

/* Shape classes of the application's own, with the run-time's constructors and
   record layouts: the drawing goes by the kind code each constructor writes. */
static KQClass* NewShapeClass(KQClass* super, KQString* name, uint32_t size, KQObjectFunction constructor) {
  KQClass* c = NewClass(super, name, size, 0, 0);
  /* RuntimeNewObject runs the initializer, so a new shape has been through its run-time
     constructor before any field is set. */
  c->initializer = constructor;
  return c;
}

/* Each super class is made before its subclasses. Ovals and pixmaps descend from the rectangle and
   so share its width and height fields; the group descends straight from the Object2D class and
   has other data at those offsets. */
static void DeclareShapeClasses(void) {
  KQClass* object2D = NewShapeClass(0, KQ_STRING(object2DName), kObject2DSize, Object2DConstructor);
  gRectShape = NewShapeClass(object2D, KQ_STRING(rectShapeName), kRectShapeSize, RectShapeConstructor);
  gOvalShape = NewShapeClass(gRectShape, KQ_STRING(ovalShapeName), kOvalShapeSize, OvalShapeConstructor);
  gPixmapShape = NewShapeClass(gRectShape, KQ_STRING(pixmapShapeName), kPixmapShapeSize, PixmapShapeConstructor);
  gPixmapShape->finalizer = PixmapShapeDestructor;
  gGroup2D = NewShapeClass(object2D, KQ_STRING(group2DName), kGroup2DSize, Group2DConstructor);
  gGroup2D->finalizer = Group2DDestructor;
}

/* Only for the rectangle class and its subclasses: in a group, the width and height writes at 92
   and 100 would land on the group's own fields. The caller owns the returned reference. */
static KQObject* NewShape(KQClass* shapeClass, double x, double y, double width, double height, uint32_t fill) {
  KQObject* shape = RuntimeNewObject(shapeClass);
  *(uint32_t*)((uint8_t*)shape + kShapeFillColor) = fill;
  Object2DDoubleSetter(shape, kShapeX, x);
  Object2DDoubleSetter(shape, kShapeY, y);
  *(double*)((uint8_t*)shape + kRectWidth) = width;
  *(double*)((uint8_t*)shape + kRectHeight) = height;
  return shape;
}

/* A 24 by 8 picture, red on its left half and blue on its right. */
static KQObject* NewTwoColourPicture(void) {
  KQObject* picture = newPicture(24, 8, 32);
  KQObject* graphics = pictureGraphicsGetter(picture, 0);
  graphicsForeColorSetter(graphics, 0, 0xFF0000);
  /* Covers columns 0 to 11; the blue fill starts at column 12 and ends at 23, so the halves meet
     without gap or overlap. */
  RuntimeGraphicsFillRect(graphics, 0, 0, 12, 8);
  graphicsForeColorSetter(graphics, 0, 0x0000FF);
  RuntimeGraphicsFillRect(graphics, 12, 0, 12, 8);
  RuntimeUnlockObject(graphics);
  return picture;
}

/* A rectangle, an oval and the two-colour picture turned a quarter. */
static void DrawShapes(KQObject* graphics) {
  KQObject* group = RuntimeNewObject(gGroup2D);
  KQObject* rect = NewShape(gRectShape, 130, 30, 30, 20, 0x008000);
  KQObject* oval = NewShape(gOvalShape, 170, 30, 30, 20, 0x800080);
  KQObject* image = NewTwoColourPicture();
  KQObject* pixmap = RuntimeNewObject(gPixmapShape);
  /* The second step of making a pixmap: the initializer has already run in RuntimeNewObject, and
     this call gives the shape its picture. NewShape is not used, so no width or height is written
     here. */
  PixmapShapeImageCtor(pixmap, image);
  Object2DDoubleSetter(pixmap, kShapeX, 150);
  Object2DDoubleSetter(pixmap, kShapeY, 80);
  /* The angle is in radians, pi / 2, so the 24 by 8 picture is shown 8 wide and 24 high. */
  Object2DDoubleSetter(pixmap, kShapeRotation, 1.5707963267948966);
  Group2DAppend(group, rect);
  Group2DAppend(group, oval);
  Group2DAppend(group, pixmap);
  RuntimeGraphicsDrawObject(graphics, group);
  /* The local references are given up only after the group is drawn, so every member is alive
     while drawing. */
  RuntimeUnlockObject(pixmap);
  RuntimeUnlockObject(image);
  RuntimeUnlockObject(oval);
  RuntimeUnlockObject(rect);
  RuntimeUnlockObject(group);
}

static void DrawScene(KQObject* picture) {
  KQObject* graphics = pictureGraphicsGetter(picture, 0);
  graphicsForeColorSetter(graphics, 0, 0xFFFFFF);
  /* The white background goes first, since it covers the whole picture and would erase anything
     drawn earlier. */
  RuntimeGraphicsFillRect(graphics, 0, 0, kWidth, kHeight);
  graphicsForeColorSetter(graphics, 0, 0xE02020);
  RuntimeGraphicsFillRect(graphics, 10, 10, 40, 30);
  graphicsForeColorSetter(graphics, 0, 0x2020E0);
  RuntimeGraphicsFillOval(graphics, 60, 10, 40, 30);
  graphicsForeColorSetter(graphics, 0, 0x20A020);
  RuntimeGraphicsFillRoundRect(graphics, 10, 50, 50, 20, 10, 10);
  graphicsForeColorSetter(graphics, 0, 0x000000);
  /* Runs from the bottom left pixel to the top right one: the last column is 200 - 1 and the last
     row 120 - 1. The black set above also serves the frame and the caption. */
  RuntimeGraphicsDrawLine(graphics, 0, 119, 199, 0);
  RuntimeGraphicsDrawRect(graphics, 70, 50, 40, 30);
  graphicsTextSizeSetter(graphics, 0, 14);
  RuntimeGraphicsDrawString(graphics, KQ_STRING(caption), 10, 110, 0);
  /* Ten neighbouring pixels, x from 120 to 129, each with its own colour: i changes only the
     lowest byte, from 0xFF8000 to 0xFF8009. */
  for (int32_t i = 0; i < 10; ++i) graphicsPixelSetter(graphics, 120 + i, 110, 0xFF8000 + i);
  DrawShapes(graphics);
  RuntimeUnlockObject(graphics);
  /* Inside the black frame, which the diagonal line crosses. */
  KQObject* surface = pictureRGBSurfaceGetter(picture, 0);
  /* The fill has to follow the drawing, as the frame and the line are its borders. At x = 72 the
     diagonal is at about y = 119 - 119 * 72 / 199 = 76, so the seed at y = 78 lies just below it
     and the part of the frame above the line stays white. */
  rgbSurfaceSeedFill(surface, 72, 78, 0xFFD700);
  RuntimeUnlockObject(surface);
}

/* Builds an absolute path and returns an item the caller releases, or null when getcwd fails, as
   it does for a folder path that does not fit in 4096 bytes. The path buffer leaves room for a
   slash and a name of up to 103 characters after the longest folder. */
static KQObject* ItemInCurrentFolder(const char* name) {
  char folder[4096];
  char path[4200];
  if (!LibcGetcwd(folder, sizeof folder)) return 0;
  LibcSnprintf(path, sizeof path, "%s/%s", folder, name);
  return FolderItemFromPath(path);
}

static void SaveAndReopen(KQObject* picture) {
  KQObject* file = ItemInCurrentFolder("scene.png");
  Say("saved %d", FolderItemSaveAsPicture(file, picture, kFormatPNG));
  KQObject* reopened = FolderItemOpenImage(file);
  /* The size is read from the picture decoded from the file, not from the one saved, so 200x120
     here shows that the size survived the round trip. */
  LibcPrintf("reopened %dx%d\n", pictureWidthGetter(reopened, 0), pictureHeightGetter(reopened, 0));
  /* Flushes all output streams, so a reader on a pipe gets the line at once. */
  LibcFflush(0);
  RuntimeUnlockObject(reopened);
  RuntimeUnlockObject(file);
}

static void WritePackedBytes(KQObject* picture) {
  KQObject* file = ItemInCurrentFolder("scene.packed");
  KQObject* stream = FolderItemCreateBinaryFile(file, KQ_STRING(binaryType));
  KQString* packed = PicturePacker(picture);
  BinaryStreamWrite(stream, packed);
  /* Closed before "packed" is printed, so whoever waits for that line finds the file finished. */
  BinaryStreamClose(stream);
  RuntimeUnlockString(packed);
  RuntimeUnlockObject(stream);
  RuntimeUnlockObject(file);
  Say("packed", 0);
}

/* Both files are written before the window is opened, so they already exist when "painted"
   appears. */
static void AppOpen(KQObject* app) {
  (void)app;
  gPicture = newPicture(kWidth, kHeight, 32);
  DrawScene(gPicture);
  SaveAndReopen(gPicture);
  WritePackedBytes(gPicture);
  KQClass* mainWindow = NewMainWindowClass((void*)WindowLayout, 0, 0, 0);
  /* Set before the window is opened, so that the first paint already finds the handler. */
  mainWindow->events[KQ_WINDOW_PAINT].handler = (void*)WindowPaint;
  KQObject* window;
  OpenNewWindow(&window, mainWindow);
  RuntimeUnlockObject(window);
}

static void WindowLayout(KQObject* window) { LayOutWindow(window, KQ_STRING(title), kWidth, kHeight); }

static void WindowPaint(KQObject* window, KQObject* graphics) {
  (void)window;
  /* Source and destination rectangles are the same size, so the picture is copied pixel for pixel
     without scaling. */
  RuntimeGraphicsDrawPicture(graphics, gPicture, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight);
  /* The old count is tested, so only the first paint prints, and only after its drawing call;
     later repaints stay silent. */
  if (!gPainted++) Say("painted", 0);
}

static void AppClose(KQObject* app) {
  (void)app;
  RuntimeUnlockObject(gPicture);
  Say("App Close", 0);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  /* The name is flushed before the exception is passed on, so it is out whatever that call does
     next. The exception is released last, after its final use. */
  LibcFflush(0);
  RuntimeUnhandledException(exception);
  RuntimeUnlockObject(exception);
}
