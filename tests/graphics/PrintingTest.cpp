/*
 * Prints through GTK's real dialog and checks the files that come out with pdfinfo, pdftoppm and
 * single pixels. A timer set before the dialog opens finds it and answers it while the opening
 * call waits. The Graphics that call returns is drawn on, page by page, and its release ends the
 * job, so the file is read only afterwards. A count of live runtime objects taken before each
 * fixture test is compared at its end, which is why setups and Graphics are unlocked before that
 * check.
 */
#include "graphics/Printing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "DrawingTestSupport.h"
#include "graphics/GTKPrintJobGTK.h"
#include "graphics/GraphicsObject.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "ui/GTKHelpers.h"
#include "graphics/GtkSymbolLookupHiding.h"

namespace kq {
namespace {

// Answers the print dialog as a user would: picks "Print to File" with the
// given file and format and presses Print, or presses Cancel.
class PrintDialogAnswer {
 public:
  // The first argument is a URI, not a path: a space in the file name must come as %20.
  static PrintDialogAnswer PrintTo(const std::string& uri, const std::string& format) {
    return PrintDialogAnswer(uri, format, false);
  }
  // The empty URI and format are not used: Tick answers a cancelling object before it gets to
  // GiveSettings.
  static PrintDialogAnswer Cancel() { return PrintDialogAnswer("", "", true); }
  // Chooses pages by 0-based ranges, as GTK keeps them.
  PrintDialogAnswer& Pages(std::vector<GtkPageRange> ranges) {
    // Both ends of a range count, so {1, 2} means the second and third pages.
    mRanges = std::move(ranges);
    // Returning the object lets a test chain this onto PrintTo. PrintDialog then takes a copy,
    // which is harmless because the timer is started only on that copy.
    return *this;
  }

  // Starts watching for the dialog; it must be shown before the object goes.
  void Arm() { mTimer = g_timeout_add(50, &Tick, this); }
  // The timer holds a bare pointer to this object, so one still running has to go with it, as when
  // no dialog ever showed.
  ~PrintDialogAnswer() {
    if (mTimer) g_source_remove(mTimer);
  }

 private:
  PrintDialogAnswer(std::string uri, std::string format, bool cancel)
      : mUri(std::move(uri)), mFormat(std::move(format)), mCancel(cancel) {}

  // Looks for the class by its type name, so no declaration of the dialog's type is needed. A
  // dialog that exists but isn't visible yet doesn't count, and null means try again later.
  static GtkWidget* FindDialog() {
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = toplevels; item; item = item->next) {
      if (g_strcmp0(G_OBJECT_TYPE_NAME(item->data), "GtkPrintUnixDialog") == 0 &&
          GTK_WIDGET_VISIBLE(GTK_WIDGET(item->data))) {
        found = GTK_WIDGET(item->data);
      }
    }
    // GTK hands over the list but not the windows in it, so only the list is freed and the widget
    // found stays valid.
    g_list_free(toplevels);
    return found;
  }

  // Runs every 50 ms while it returns TRUE. A cancelling object answers as soon as the dialog
  // shows. A printing one takes at least two ticks: the first gives the settings, a later one
  // presses Print once a printer is selected.
  static gboolean Tick(gpointer data) {
    auto* self = static_cast<PrintDialogAnswer*>(data);
    GtkWidget* dialog = FindDialog();
    if (!dialog) return TRUE;
    if (self->mCancel) return self->Respond(dialog, GTK_RESPONSE_CANCEL);
    if (!self->mSettingsGiven) {
      self->GiveSettings(dialog);
      return TRUE;
    }
    using SelectedPrinter = void* (*)(GtkWidget*);
    // The function is looked up by name at run time, so the cast has to repeat its C signature; a
    // plain pointer stands in for the printer type.
    auto selected = reinterpret_cast<SelectedPrinter>(GtkSymbolLookup(0, "gtk_print_unix_dialog_get_selected_printer"));
    // The dialog's printer list fills in while the main loop runs, so the printer named in the
    // settings may not be selected yet. Pressing Print before then would answer without a printer.
    if (!selected(dialog)) return TRUE;
    return self->Respond(dialog, GTK_RESPONSE_OK);
  }

  void GiveSettings(GtkWidget* dialog) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, "output-uri", mUri.c_str());
    gtk_print_settings_set(settings, "output-file-format", mFormat.c_str());
    // With no ranges the dialog keeps its own choice of pages, and the job then reports pages 1 to
    // 65535.
    if (!mRanges.empty()) {
      gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
      gtk_print_settings_set_page_ranges(settings, mRanges.data(), static_cast<gint>(mRanges.size()));
    }
    using SetSettings = void (*)(GtkWidget*, GtkPrintSettings*);
    auto set = reinterpret_cast<SetSettings>(GtkSymbolLookup(0, "gtk_print_unix_dialog_set_settings"));
    set(dialog, settings);
    g_object_unref(settings);
    // From now on Tick only waits for the printer and doesn't hand the settings over again.
    mSettingsGiven = true;
  }

  // The FALSE returned here goes back through Tick to GLib, which then removes the timer.
  gboolean Respond(GtkWidget* dialog, gint response) {
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    // GLib drops the timer itself on FALSE, so the destructor must not find an id to remove a
    // second time.
    mTimer = 0;
    return FALSE;
  }

  std::string mUri;
  std::string mFormat;
  bool mCancel;
  std::vector<GtkPageRange> mRanges;
  // Splits Tick's work over two stages: false until the settings have gone to the dialog.
  bool mSettingsGiven = false;
  // GLib's id of the running timer; 0 before Arm and once the dialog is answered.
  guint mTimer = 0;
};

// Presses OK in the page-setup dialog once it shows.
gboolean AcceptPageSetup(gpointer) {
  // Serves as a timeout callback and needs no data: it looks again on each tick until a visible
  // page-setup dialog turns up.
  GList* toplevels = gtk_window_list_toplevels();
  bool answered = false;
  for (GList* item = toplevels; item && !answered; item = item->next) {
    if (g_strcmp0(G_OBJECT_TYPE_NAME(item->data), "GtkPageSetupUnixDialog") == 0 &&
        GTK_WIDGET_VISIBLE(GTK_WIDGET(item->data))) {
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
      answered = true;
    }
  }
  g_list_free(toplevels);
  // FALSE takes the timer away after the answer, so the test that started it has nothing to clean
  // up.
  return answered ? FALSE : TRUE;
}

// The command goes through a shell, so it may hold pipes, and callers put paths in single quotes.
// A command that can't run gives an empty string, which then fails the caller's comparison; the
// exit status isn't looked at.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);
  }
  return output;
}

// The RGB bytes at (x, y) of page 1 of a PDF, rendered at 72 dpi.
std::string PdfPixel(const std::string& pdf, int page, int x, int y) {
  // At 72 dpi one pixel is one point, so x and y are page coordinates counted from the top left.
  // Naming the same page as first and last, with a 1 x 1 crop, leaves one pixel on standard
  // output.
  const std::string ppm = CommandOutput("pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                       " -x " + std::to_string(x) + " -y " + std::to_string(y) +
                                       " -W 1 -H 1 '" + pdf + "'");
  // The picture comes as a binary PPM: a text header, then three bytes for the one pixel. A failed
  // rendering gives an empty string, which matches no colour.
  return ppm.size() >= 3 ? ppm.substr(ppm.size() - 3) : "";
}

// The length is given because a plain C string would end at its first zero byte: red would shrink
// to one byte and blue to none.
const std::string kRedPixel("\xFF\x00\x00", 3);
const std::string kWhitePixel("\xFF\xFF\xFF", 3);
const std::string kBluePixel("\x00\x00\xFF", 3);

class PrintingTest : public test::GdkTest {
 protected:
  void SetUp() override {
    // Only the virtual "Print to File" printer, so nothing reaches a real one.
    setenv("GTK_PRINT_BACKENDS", "file", 1);
    test::GdkTest::SetUp();
    // Counted after the base class has set up, so whatever that creates isn't taken for something
    // a test left behind.
    objectsBefore = RuntimeLiveObjectCount();
  }
  // Every setup, page and Graphics of the test is gone again.
  void ExpectNothingLeft() { EXPECT_EQ(RuntimeLiveObjectCount(), objectsBefore); }

  // The answer is taken by value so that it lives exactly as long as the call, and it is armed
  // here, at its final address, because the timer keeps that address. The dialog call waits for
  // the answer, so arming has to come first.
  RuntimeObjectHeader* PrintDialog(PrintDialogAnswer answer, RuntimeObjectHeader* setup = nullptr) {
    answer.Arm();
    return RuntimeOpenPrinterDialog(setup, nullptr);
  }

  test::TempFolder folder;
  uint32_t objectsBefore = 0;
};

// Compiled applications link printing by these names.
TEST(PrintingExportsTest, EveryPrintingFunctionIsInTheExportTable) {
  // Looks each function up by its exact name. Expecting rather than asserting lets one run list
  // all the missing names.
  for (const char* name :
       {"PrinterSetupConstructor", "PrinterSetupDestructor", "printerSetupInfoGetter", "printerSetupMaxResSetter",
        "printerSetupStringGetter", "printerSetupStringSetter", "printerSetupPageSetup", "printerSetupGetLandscape",
        "printerSetupSetLandscape", "RuntimeOpenPrinterDialog", "RuntimeOpenPrinter"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

TEST_F(PrintingTest, MeasurementsDescribeTheLetterPageAt72Dots) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  // Indexed by the request number, 0 to 11. Letter paper is 8.5 x 11 inches, which at 72 dots an
  // inch makes 612 x 792.
  const int32_t expected[] = {72, 72, 0, 0, 612, 792, 0, 0, 612, 792, 72, 72};
  for (int32_t index = 0; index < 12; ++index) {
    EXPECT_EQ(printerSetupInfoGetter(setup, index), expected[index]) << "index " << index;
  }
  EXPECT_TRUE(test::Asserts().reports.empty());

  // The numbers just below and just above the valid range answer 0 and raise one report each,
  // hence the two reports expected next.
  for (int32_t bad : {-1, 12}) EXPECT_EQ(printerSetupInfoGetter(setup, bad), 0);
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].message, "Bad printer request");

  // Only the two maximum resolutions can be changed. The third call names the plain vertical
  // resolution, which ignores the 1200 and stays at 72.
  printerSetupMaxResSetter(setup, kPrinterMaxVerticalResolution, 300);
  printerSetupMaxResSetter(setup, kPrinterMaxHorizontalResolution, 600);
  printerSetupMaxResSetter(setup, kPrinterVerticalResolution, 1200);
  EXPECT_EQ(printerSetupInfoGetter(setup, kPrinterMaxVerticalResolution), 300);
  EXPECT_EQ(printerSetupInfoGetter(setup, kPrinterMaxHorizontalResolution), 600);
  EXPECT_EQ(printerSetupInfoGetter(setup, kPrinterVerticalResolution), 72);

  test::OwnedString text(test::MakeString("Landscape"));
  printerSetupStringSetter(setup, text.s);
  EXPECT_EQ(printerSetupStringGetter(setup), nullptr);  // always ""
  // Orientation isn't kept either: the getter still says false after being set to true.
  printerSetupSetLandscape(setup, true);
  EXPECT_FALSE(printerSetupGetLandscape(setup));
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, ThePageSetupDialogAcceptedAnswersTrueAndLeavesThePageAlone) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  // Must be started before the next call, which waits in the dialog until something answers it.
  g_timeout_add(50, &AcceptPageSetup, nullptr);
  EXPECT_TRUE(printerSetupPageSetup(setup, nullptr));
  EXPECT_EQ(printerSetupInfoGetter(setup, kPrinterPageWidth), 612);
  EXPECT_EQ(printerSetupInfoGetter(setup, kPrinterPageHeight), 792);
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, WithoutTheGtkPrintFunctionsNothingOpensAndEveryNumberIsZero) {
  // Hiding this one function, for the length of the scope, is enough to make the whole of printing
  // unavailable.
  ScopedGtkSymbolHiding hidden{"gtk_print_operation_new"};
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  for (int32_t index = 0; index < 12; ++index) EXPECT_EQ(printerSetupInfoGetter(setup, index), 0);
  // No answer is armed here, so a dialog that opened after all would leave the test waiting.
  EXPECT_EQ(RuntimeOpenPrinterDialog(setup, nullptr), nullptr);
  EXPECT_EQ(RuntimeOpenPrinter(setup), nullptr);
  EXPECT_EQ(RuntimeOpenPrinter(nullptr), nullptr);
  EXPECT_EQ(printerSetupStringGetter(setup), nullptr);
  EXPECT_FALSE(printerSetupGetLandscape(setup));
  EXPECT_EQ(ActivePrintObject(), nullptr);
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, WithoutARealPrinterOpenPrinterAnswersNilAndKeepsNothing) {
  // SetUp allows only the file backend, so there is no real printer to open, and this call must
  // manage without showing a dialog.
  EXPECT_EQ(RuntimeOpenPrinter(nullptr), nullptr);
  EXPECT_EQ(ActivePrintObject(), nullptr);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, CancellingTheDialogGivesNilAndKeepsNothing) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  EXPECT_EQ(PrintDialog(PrintDialogAnswer::Cancel(), setup), nullptr);
  EXPECT_EQ(ActivePrintObject(), nullptr);
  // A cancelled job must give back any reference it took on the caller's setup.
  EXPECT_EQ(setup->refCount, 1);
  RuntimeUnlockObject(setup);
  // Cancelled again with no setup passed in, so anything the call made for itself must be gone as
  // well.
  EXPECT_EQ(PrintDialog(PrintDialogAnswer::Cancel()), nullptr);
  ExpectNothingLeft();
}

// Page 1 a red square, page 2 a blue one.
void DrawTwoPages(RuntimeObjectHeader* graphics) {
  // The red square covers 10 to 59 both ways; the blue one covers 100 to 149 across and 200 to 249
  // down. The page is advanced only between the two, since releasing the Graphics finishes the
  // last page.
  graphicsForeColorSetter(graphics, 0, 0xFF0000);
  RuntimeGraphicsFillRect(graphics, 10, 10, 50, 50);
  RuntimeGraphicsNextPage(graphics);
  graphicsForeColorSetter(graphics, 0, 0x0000FF);
  RuntimeGraphicsFillRect(graphics, 100, 200, 50, 50);
}

TEST_F(PrintingTest, PagesReachThePdfFileAsDrawnFromThePapersCorner) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  // The path holds a real space where the URI has %20, so the file is found only if the URI was
  // decoded.
  const std::string pdf = folder.path + "/two pages.pdf";
  RuntimeObjectHeader* graphics =
      PrintDialog(PrintDialogAnswer::PrintTo("file://" + folder.path + "/two%20pages.pdf", "pdf"), setup);
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(ActivePrintObject(), setup);
  EXPECT_EQ(setup->refCount, 2);  // the application's and the job's
  EXPECT_EQ(AsGraphicsObject(graphics)->firstPage, 1);
  EXPECT_EQ(AsGraphicsObject(graphics)->lastPage, 65535);
  DrawTwoPages(graphics);
  // The release finishes page 2, writes the file and drops the job's reference to the setup; the
  // checks below depend on all three.
  RuntimeUnlockObject(graphics);

  EXPECT_EQ(setup->refCount, 1);
  EXPECT_EQ(ActivePrintObject(), nullptr);
  EXPECT_FALSE(PrintJobRunning());
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
  EXPECT_THAT(info, testing::HasSubstr("612 x 792 pts"));
  // The renderer smooths the image's edges, so the samples keep 2 pixels away.
  const struct {
    int page, x, y;
    std::string rgb;
  } samples[] = {
      {1, 0, 0, kWhitePixel},   {1, 12, 12, kRedPixel},     {1, 57, 57, kRedPixel},    {1, 7, 7, kWhitePixel},
      {1, 62, 62, kWhitePixel}, {2, 102, 202, kBluePixel},  {2, 147, 247, kBluePixel}, {2, 97, 197, kWhitePixel},
      {2, 152, 252, kWhitePixel}, {2, 0, 0, kWhitePixel},   {2, 611, 791, kWhitePixel},
  };
  // For the red square, 12 and 57 lie just inside its 10 to 59, while 7 and 62 lie just outside.
  // (611, 791) is the last pixel of the page.
  for (const auto& sample : samples) {
    EXPECT_EQ(PdfPixel(pdf, sample.page, sample.x, sample.y), sample.rgb)
        << "page " << sample.page << " at " << sample.x << ", " << sample.y;
  }
  // The PPM header is "P6", "612 792" and "255" with their line ends, 3 + 8 + 4 = 15 bytes, so
  // head stops before the pixels and sed picks the line with the size.
  EXPECT_EQ(CommandOutput("pdftoppm -r 72 -f 1 -l 1 '" + pdf + "' | head -c 15 | sed -n 2p"), "612 792\n");
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

// Controls and plug-ins paint through the Graphics' GDK drawable and GC.
void FillThroughGDK(RuntimeObjectHeader* graphics, uint32_t rgb, gint x, gint y, gint width, gint height) {
  // The colour is set on the Graphics, not on the GC, so the GC asked for afterwards has to carry
  // it.
  graphicsForeColorSetter(graphics, 0, rgb);
  Graphics* context = AsGraphicsObject(graphics)->graphics;
  auto* drawable = reinterpret_cast<GdkDrawable*>(context->GetHandle(kHandleDrawable));
  auto* gc = reinterpret_cast<GdkGC*>(context->GetHandle(kHandleGC));
  // A failed assertion leaves only this helper; the calling test goes on and then fails on its
  // pixels.
  ASSERT_NE(drawable, nullptr);
  ASSERT_NE(gc, nullptr);
  gdk_draw_rectangle(drawable, gc, TRUE, x, y, width, height);
}

TEST_F(PrintingTest, DrawingThroughGDKReachesThePageInTheOrderItWasDrawn) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  const std::string pdf = folder.path + "/mixed.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + pdf, "pdf"), setup);
  ASSERT_NE(graphics, nullptr);
  graphicsForeColorSetter(graphics, 0, 0x0000FF);
  // Blue covers 100 to 299 across and 100 to 199 down; the shapes drawn next on this page all lie
  // within it.
  RuntimeGraphicsFillRect(graphics, 100, 100, 200, 100);
  FillThroughGDK(graphics, 0xFF0000, 150, 120, 60, 40);
  FillThroughGDK(graphics, 0xFFFFFF, 240, 120, 20, 20);  // white leaves the page as it was
  graphicsForeColorSetter(graphics, 0, 0x00FF00);
  // Green, 190 to 229 across, overlaps the red, 150 to 209, so the columns they share show which
  // was drawn last.
  RuntimeGraphicsFillRect(graphics, 190, 130, 40, 20);
  RuntimeGraphicsNextPage(graphics);
  FillThroughGDK(graphics, 0xFF0000, 400, 400, 20, 20);  // nothing vector follows on the page
  RuntimeUnlockObject(graphics);

  const std::string kGreenPixel("\x00\xFF\x00", 3);
  const struct {
    int page, x, y;
    std::string rgb;
  } samples[] = {
      {1, 120, 110, kBluePixel},  {1, 160, 130, kRedPixel},   {1, 205, 125, kRedPixel}, {1, 200, 140, kGreenPixel},
      {1, 250, 130, kBluePixel},  {1, 145, 115, kBluePixel},  {1, 50, 50, kWhitePixel}, {2, 410, 410, kRedPixel},
      {2, 160, 130, kWhitePixel}, {2, 120, 110, kWhitePixel},
  };
  // At (200, 140) green lies over red, so the later vector drawing won; (205, 125) is above the
  // green and stays red. (250, 130) is where white was painted, and still blue. The white samples
  // on page 2 show that nothing drawn on page 1 was carried over.
  for (const auto& sample : samples) {
    EXPECT_EQ(PdfPixel(pdf, sample.page, sample.x, sample.y), sample.rgb)
        << "page " << sample.page << " at " << sample.x << ", " << sample.y;
  }
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, PostScriptHoldsTheSamePages) {
#if defined(__SANITIZE_ADDRESS__)
  // GTK 2.24's printer option widget reads a string it freed when the dialog is
  // handed the PostScript format; the run-time's part is covered by the plain build.
  GTEST_SKIP() << "GTK's print dialog fault under AddressSanitizer";
#endif
  const std::string ps = folder.path + "/two.ps";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + ps, "ps"));
  ASSERT_NE(graphics, nullptr);
  DrawTwoPages(graphics);
  RuntimeUnlockObject(graphics);
  const std::string text = test::FileText(ps);
  // The signature is exactly ten characters long; an empty or missing file fails here too.
  EXPECT_EQ(text.compare(0, 10, "%!PS-Adobe"), 0);
  EXPECT_NE(text.find("%%Pages: 2"), std::string::npos);
  ExpectNothingLeft();
}

// Resident memory in bytes.
int64_t ResidentBytes() {
  // The first two numbers in statm are the total and the resident size, counted in memory pages,
  // hence the multiplication below. A file that can't be read counts as 0.
  long size = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return int64_t{resident} * sysconf(_SC_PAGESIZE);
}

// Gives each page of a job its own colour: page 1 is 37, 11, 128, and page 40 is 1480 % 256 = 200,
// 440 % 256 = 184, 128. As 37 is odd, the red part doesn't repeat within 256 pages.
uint32_t PageColor(int page) { return static_cast<uint32_t>((page * 37 % 256) << 16 | (page * 11 % 256) << 8 | 128); }

// The same three bytes that PdfPixel returns, built from a list of characters so that a zero byte
// would be kept.
std::string PixelOf(uint32_t color) {
  return {static_cast<char>(color >> 16), static_cast<char>(color >> 8 & 0xFF), static_cast<char>(color & 0xFF)};
}

// Finished pages wait in a file, not in memory.
TEST_F(PrintingTest, ALongJobKeepsItsPagesOutOfMemory) {
  const std::string pdf = folder.path + "/long.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + pdf, "pdf"));
  ASSERT_NE(graphics, nullptr);
  // Measured once the dialog is done, so what GTK loads to show it isn't counted as growth.
  const int64_t before = ResidentBytes();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory in quarantine, so the process's size says
  // nothing there, and the emulated sanitized build is too slow for the job.
  GTEST_SKIP() << "memory growth is measured in the plain build";
#endif
  // A page is 612 x 792 RGB pixels, 1.4 MiB: forty pages held in memory grow
  // the process by three times the bound, and the emulator still prints them
  // in a fraction of a test's time.
  constexpr int kPages = 40;
  for (int page = 1; page <= kPages; ++page) {
    graphicsForeColorSetter(graphics, 0, PageColor(page));
    RuntimeGraphicsFillRect(graphics, 100, 100, 200, 200);
    // Not called after the last page, which the release finishes; one call more would start a 41st
    // page.
    if (page < kPages) RuntimeGraphicsNextPage(graphics);
  }
  // Checked before the release, while all forty pages are still waiting. Held in memory they would
  // take 40 x 1,454,112 bytes, about 55 MiB, against a bound of 20 MiB.
  EXPECT_LT(ResidentBytes() - before, 20 << 20);
  RuntimeUnlockObject(graphics);
  EXPECT_THAT(CommandOutput("pdfinfo '" + pdf + "'"),
              testing::ContainsRegex("Pages: +" + std::to_string(kPages) + "\n"));
  // The first, middle and last pages must each show their own colour, so pages that came back from
  // the file in the wrong order would be noticed.
  for (int page : {1, kPages / 2, kPages}) EXPECT_EQ(PdfPixel(pdf, page, 200, 200), PixelOf(PageColor(page))) << page;
  ExpectNothingLeft();
}

// The bytes the allocator has handed out and not had back.
size_t HeapInUse() {
  // Large blocks, such as a page's image, are mapped separately and counted in hblkhd, so both
  // numbers are needed. The fields are as wide as size_t and don't wrap the way the int fields of
  // mallinfo can.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Six pages of forty lines and a square each, as a document's printout.
void DrawSixPagesOfText(RuntimeObjectHeader* graphics) {
  for (int page = 1; page <= 6; ++page) {
    graphicsForeColorSetter(graphics, 0, PageColor(page));
    RuntimeGraphicsFillRect(graphics, 300, 600, 100, 100);
    // The baselines run from 48 to 48 + 39 x 13 = 555, so the text stays clear of the square,
    // which starts at 600.
    for (int line = 0; line < 40; ++line) {
      test::OwnedString text(test::MakeString("Line " + std::to_string(line) + ": the quick brown fox jumps over"));
      RuntimeGraphicsDrawString(graphics, text.s, 36, 48 + line * 13, 0);
    }
    if (page < 6) RuntimeGraphicsNextPage(graphics);
  }
}

// Save-and-print cycles of an editor kept about 137 kB a job beyond what GTK
// keeps. Over enough jobs for a block kept per job (a page's image, a
// context, the job's settings) to show, the heap grows by no more than GTK's
// own caches move it, about 3 kB a job (a leaked print operation keeps 5 kB
// more, a page image 1.4 MB).
TEST_F(PrintingTest, PrintJobsKeepNoMemoryOfTheirOwn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "heap use is measured in the plain build";
#endif
  int jobs = 0;
  auto printJob = [&] {
    // A file of its own for each job: the dialog would ask before replacing one.
    const std::string pdf = folder.path + "/job" + std::to_string(++jobs) + ".pdf";
    RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + pdf, "pdf"));
    // This returns from the lambda only, so later jobs still run after a failed one.
    ASSERT_NE(graphics, nullptr);
    DrawSixPagesOfText(graphics);
    RuntimeUnlockObject(graphics);
    // Deleting also proves the job wrote its file, since unlink fails on a missing one.
    EXPECT_EQ(unlink(pdf.c_str()), 0) << pdf;
  };
  // GTK's dialog, its printer list and the fonts settle in the first jobs.
  for (int warmUp = 0; warmUp < 3; ++warmUp) printJob();
  const size_t before = HeapInUse();
  constexpr int kMeasuredJobs = 16;
  for (int job = 0; job < kMeasuredJobs; ++job) printJob();
  // Signed on purpose: the heap may have shrunk, and an unsigned difference would wrap round to a
  // huge number.
  const long perJob = (static_cast<long>(HeapInUse()) - static_cast<long>(before)) / kMeasuredJobs;
  // The bound of 6,144 bytes sits between the 3 kB or so that GTK's caches move and the 8 kB or so
  // that one leaked operation a job would bring it to.
  EXPECT_LT(perJob, 6 << 10) << "bytes of heap kept a job";
  ExpectNothingLeft();
}

// No printer here: the operation that would print is checked unrun.
TEST_F(PrintingTest, APrinterJobNamesThePrinterOnFullLetterPages) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Office");
  GtkPrintOperation* operation = NewPrintJobOperation(settings, 3);
  ASSERT_NE(operation, nullptr);
  EXPECT_STREQ(gtk_print_settings_get_printer(gtk_print_operation_get_print_settings(operation)), "Office");
  GtkPageSetup* page = nullptr;
  gboolean fullPage = FALSE;
  gint pages = 0;
  // g_object_get hands out a reference of its own to the page setup, which is why it is released
  // below. The null ends the argument list.
  g_object_get(operation, "default-page-setup", &page, "use-full-page", &fullPage, "n-pages", &pages, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_DOUBLE_EQ(gtk_page_setup_get_paper_width(page, GTK_UNIT_POINTS), 612);
  EXPECT_DOUBLE_EQ(gtk_page_setup_get_paper_height(page, GTK_UNIT_POINTS), 792);
  // Zero margins together with full-page drawing put the origin at the paper's corner, where the
  // file jobs have it as well.
  EXPECT_DOUBLE_EQ(gtk_page_setup_get_left_margin(page, GTK_UNIT_POINTS), 0);
  EXPECT_DOUBLE_EQ(gtk_page_setup_get_top_margin(page, GTK_UNIT_POINTS), 0);
  EXPECT_TRUE(fullPage);
  EXPECT_EQ(pages, 3);
  g_object_unref(page);
  g_object_unref(operation);
  g_object_unref(settings);
}

TEST_F(PrintingTest, ChosenPageRangesGiveTheirLowestStartAndHighestEnd) {
  const std::string pdf = folder.path + "/range.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + pdf, "pdf").Pages({{1, 2}, {4, 4}}));
  ASSERT_NE(graphics, nullptr);
  // GTK counts from 0 and the Graphics from 1: the lowest start, 1, becomes page 2 and the highest
  // end, 4, becomes page 5. Page 4 wasn't chosen, but a first and a last page alone can't say so.
  EXPECT_EQ(AsGraphicsObject(graphics)->firstPage, 2);
  EXPECT_EQ(AsGraphicsObject(graphics)->lastPage, 5);
  RuntimeUnlockObject(graphics);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, AJobReleasedAtOnceStillPrintsOneBlankPage) {
  const std::string pdf = folder.path + "/blank.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + pdf, "pdf"));
  ASSERT_NE(graphics, nullptr);
  RuntimeUnlockObject(graphics);
  EXPECT_THAT(CommandOutput("pdfinfo '" + pdf + "'"), testing::ContainsRegex("Pages: +1\n"));
  // Samples along the diagonal; 611 is the last column and, on a page 792 high, still a valid row.
  for (int x : {0, 306, 611}) EXPECT_EQ(PdfPixel(pdf, 1, x, x), kWhitePixel);
  ExpectNothingLeft();
}

TEST_F(PrintingTest, AFileInAMissingFolderIsReportedAndNothingIsWritten) {
  const std::string missing = folder.path + "/missing/out.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + missing, "pdf"));
  ASSERT_NE(graphics, nullptr);
  // Capturing starts only now because the missing folder doesn't stop the dialog: the failure is
  // reported when the release writes the file.
  testing::internal::CaptureStderr();
  RuntimeUnlockObject(graphics);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("kqrt: printing failed: "), std::string::npos) << errors;
  EXPECT_TRUE(test::FileText(missing).empty());
  ExpectNothingLeft();
}

TEST_F(PrintingTest, AnEarlierJobsEndLeavesALaterJobActive) {
  RuntimeObjectHeader* first = PrintDialog(PrintDialogAnswer::PrintTo("file://" + folder.path + "/a.pdf", "pdf"));
  RuntimeObjectHeader* second = PrintDialog(PrintDialogAnswer::PrintTo("file://" + folder.path + "/b.pdf", "pdf"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // No setup was passed to either job, so this is the one belonging to the job opened last.
  RuntimeObjectHeader* secondSetup = ActivePrintObject();
  RuntimeUnlockObject(first);
  // Ending the first job may clear the active object only if it is still that job's own.
  EXPECT_EQ(ActivePrintObject(), secondSetup);
  EXPECT_TRUE(PrintJobRunning());
  RuntimeUnlockObject(second);
  EXPECT_EQ(ActivePrintObject(), nullptr);
  EXPECT_FALSE(test::FileText(folder.path + "/a.pdf").empty());
  EXPECT_FALSE(test::FileText(folder.path + "/b.pdf").empty());
  ExpectNothingLeft();
}

TEST_F(PrintingTest, ASetupStillPrintingRefusesASecondJobAndDeliversTheFirst) {
  RuntimeObjectHeader* setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  const std::string first = folder.path + "/first.pdf";
  RuntimeObjectHeader* graphics = PrintDialog(PrintDialogAnswer::PrintTo("file://" + first, "pdf"), setup);
  ASSERT_NE(graphics, nullptr);
  // Unlike a file that can't be written, the refusal is reported by the dialog call itself, so the
  // capture goes round that.
  testing::internal::CaptureStderr();
  RuntimeObjectHeader* second =
      PrintDialog(PrintDialogAnswer::PrintTo("file://" + folder.path + "/second.pdf", "pdf"), setup);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(errors.find("kqrt: printing failed: "), std::string::npos) << errors;
  // Keeps an unexpected second job from also upsetting the object count at the end.
  if (second) RuntimeUnlockObject(second);
  RuntimeUnlockObject(graphics);
  // The refused attempt must leave the first job whole: it still delivers its one blank page.
  EXPECT_THAT(CommandOutput("pdfinfo '" + first + "'"), testing::ContainsRegex("Pages: +1\n"));
  RuntimeUnlockObject(setup);
  ExpectNothingLeft();
}

}  // namespace
}  // namespace kq
