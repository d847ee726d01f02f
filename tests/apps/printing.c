/* Prints two pages through the print dialog, which the application answers
   itself as a user would: "Print to File" with the URI in PRINT_TO. Page 1
   holds a red square at (10, 10) and a line of text lower down, page 2 a
   blue square at (100, 200), both squares 50 wide; releasing the Graphics
   writes the file, which the text's font makes larger than 4 KiB.
   With KQ_PRINT_CYCLES=N it prints instead, after a warm-up, N jobs of six
   pages of text through the answered dialog, each to a PDF of its own in the
   folder KQ_PRINT_FOLDER, removed after the job, and prints the growth a job
   of the heap in use and of the resident set (bench/print-memory). */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");
int LibcUnlink(const char* path) KQ_LIBRARY_FUNCTION("libc.so.6", "unlink");
void RuntimeGraphicsDrawString(KQObject* graphics, KQString* text, int32_t x, int32_t y, int32_t wrapWidth);


KQ_STRING_CONSTANT(pangram, KQ_ENCODING_ASCII, "The quick brown fox jumps over the lazy dog");

enum { kPageWidth = 8, kPageHeight = 9, kWarmUpJobs = 5, kJobPages = 6, kPageLines = 40 };

static void PrintCycles(int cycles);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* cycles = LibcGetenv("KQ_PRINT_CYCLES");
  if (cycles) {
    PrintCycles(LibcAtoi(cycles));
    return;
  }
  KQObject* setup = NewPrinterSetup();
  Say("PageWidth %d", printerSetupInfoGetter(setup, kPageWidth));
  Say("PageHeight %d", printerSetupInfoGetter(setup, kPageHeight));

  AnswerPrintDialog(LibcGetenv("PRINT_TO"), "pdf");
  KQObject* page = RuntimeOpenPrinterDialog(setup, 0);
  Say("printing %d", page != 0);
  if (page) {
    graphicsForeColorSetter(page, 0, 0xFF0000);
    RuntimeGraphicsFillRect(page, 10, 10, 50, 50);
    RuntimeGraphicsDrawString(page, KQ_STRING(pangram), 10, 400, 0);
    RuntimeGraphicsNextPage(page);
    graphicsForeColorSetter(page, 0, 0x0000FF);
    RuntimeGraphicsFillRect(page, 100, 200, 50, 50);
    RuntimeUnlockObject(page);
  }
  RuntimeUnlockObject(setup);
  Say("done", 0);
}

/* One job: six pages of forty lines of text and a square each. Each job has
   a file of its own, as the dialog would ask before replacing one. */
static void PrintJob(int job) {
  char path[512], uri[600], line[80];
  LibcSnprintf(path, sizeof path, "%s/job %d.pdf", LibcGetenv("KQ_PRINT_FOLDER"), job);
  LibcSnprintf(uri, sizeof uri, "file://%s", path);
  AnswerPrintDialog(uri, "pdf");
  KQObject* page = RuntimeOpenPrinterDialog(0, 0);
  if (!page) {
    Say("job %d did not start", job);
    return;
  }
  for (int number = 1; number <= kJobPages; ++number) {
    graphicsForeColorSetter(page, 0, 0x102030 * number);
    RuntimeGraphicsFillRect(page, 300, 600, 100, 100);
    for (int row = 0; row < kPageLines; ++row) {
      LibcSnprintf(line, sizeof line, "Page %d, line %d: the quick brown fox jumps over the lazy dog", number, row);
      KQString* text = StringFromCString(line);
      RuntimeGraphicsDrawString(page, text, 36, 48 + row * 13, 0);
      RuntimeUnlockString(text);
    }
    if (number < kJobPages) RuntimeGraphicsNextPage(page);
  }
  RuntimeUnlockObject(page);
  LibcUnlink(path);
}

static void PrintCycles(int cycles) {
  int job = 0;
  while (job < kWarmUpJobs) PrintJob(++job);
  const uint32_t heap = HeapInUse(), resident = ResidentBytes();
  for (int cycle = 0; cycle < cycles; ++cycle) PrintJob(++job);
  const int32_t heapGrowth = (int32_t)(HeapInUse() - heap), residentGrowth = (int32_t)(ResidentBytes() - resident);
  Say("run-time print growth, bytes a cycle: %d", cycles > 0 ? heapGrowth / cycles : 0);
  Say("run-time print resident growth, bytes a cycle: %d", cycles > 0 ? residentGrowth / cycles : 0);
}

/* Nothing here raises; the shared catch needs a receiver all the same. */
void AppCaught(KQObject* exception) {
  Say("caught an exception", 0);
  RuntimeUnlockObject(exception);
}
