/* Prints two pages through the print dialog, which the application answers
   itself as a user would: "Print to File" with the URI in PRINT_TO. Page 1
   holds a red square at (10, 10), page 2 a blue one at (100, 200), both 50
   wide; releasing the Graphics writes the file. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");

KQ_STRING_CONSTANT(printerSetupName, KQ_ENCODING_ASCII, "PrinterSetup");

enum { kPageWidth = 8, kPageHeight = 9 };

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* printerSetup = NewClass(0, KQ_STRING(printerSetupName), KQ_PRINTER_SETUP_SIZE, 0, 0);
  printerSetup->initializer = PrinterSetupConstructor;
  printerSetup->finalizer = PrinterSetupDestructor;
  KQObject* setup = RuntimeNewObject(printerSetup);
  Say("PageWidth %d", printerSetupInfoGetter(setup, kPageWidth));
  Say("PageHeight %d", printerSetupInfoGetter(setup, kPageHeight));

  AnswerPrintDialog(LibcGetenv("PRINT_TO"), "pdf");
  KQObject* page = RuntimeOpenPrinterDialog(setup, 0);
  Say("printing %d", page != 0);
  if (page) {
    graphicsForeColorSetter(page, 0, 0xFF0000);
    RuntimeGraphicsFillRect(page, 10, 10, 50, 50);
    RuntimeGraphicsNextPage(page);
    graphicsForeColorSetter(page, 0, 0x0000FF);
    RuntimeGraphicsFillRect(page, 100, 200, 50, 50);
    RuntimeUnlockObject(page);
  }
  RuntimeUnlockObject(setup);
  Say("done", 0);
}

/* Nothing here raises; the shared catch needs a receiver all the same. */
void AppCaught(KQObject* exception) {
  Say("caught an exception", 0);
  RuntimeUnlockObject(exception);
}
