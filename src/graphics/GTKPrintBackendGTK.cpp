// The print back end on GtkPrintOperation. The print dialog only collects
// settings: the first "begin-print" takes them and cancels that run. Pages
// are drawn on a print page of 612 x 792 dots at 72 dpi and recorded as cairo
// drawing commands, vectors and text; when the job ends they go to the file
// the settings name (PDF or PostScript, through cairo) or to the printer.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/GTKPrintFunctionsGTK.h"
#include "graphics/GTKPrintJobGTK.h"
#include "graphics/GraphicsCairo.h"
#include "graphics/PrintPagePoint.h"
#include "graphics/Printing.h"
#include "kernel/application/Toolbox.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Linux/GTKPrintBackend";

constexpr int32_t kPageWidth = 612;
constexpr int32_t kPageHeight = 792;
constexpr int32_t kOpenRangeEnd = 65535;
constexpr gint64 kPrinterSearchMicroseconds = 2 * G_USEC_PER_SEC;

// Every operation prints on paper of exactly the page image's size, without
// margins, so the image's (0, 0) is the paper's corner.
GtkPrintOperation* NewOperation(const GTKPrintFunctions* f) {
  GtkPrintOperation* operation = f->operationNew();
  GtkPageSetup* setup = f->pageSetupNew();
  GtkPaperSize* paper = f->paperSizeNewCustom("kqrt-page", "612 x 792 pt", kPageWidth, kPageHeight, GTK_UNIT_POINTS);
  f->pageSetupSetPaperSize(setup, paper);
  f->pageSetupSetTopMargin(setup, 0, GTK_UNIT_POINTS);
  f->pageSetupSetBottomMargin(setup, 0, GTK_UNIT_POINTS);
  f->pageSetupSetLeftMargin(setup, 0, GTK_UNIT_POINTS);
  f->pageSetupSetRightMargin(setup, 0, GTK_UNIT_POINTS);
  f->operationSetDefaultPageSetup(operation, setup);
  f->operationSetUseFullPage(operation, TRUE);
  f->operationSetUnit(operation, GTK_UNIT_POINTS);
  f->paperSizeFree(paper);
  g_object_unref(setup);
  return operation;
}

// The first real printer GTK lists without waiting, preferring the default;
// "" when none turns up within the time allowed.
class PrinterSearch {
 public:
  static std::string Run(const GTKPrintFunctions* f) {
    auto* search = new PrinterSearch(f);
    f->enumeratePrinters(&Visit, search, &Finished, FALSE);
    const gint64 deadline = g_get_monotonic_time() + kPrinterSearchMicroseconds;
    while (!search->mDone && g_get_monotonic_time() < deadline) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
    }
    std::string found = search->mDefault.empty() ? search->mFirst : search->mDefault;
    // GTK may still call back after we stop waiting; the search then frees itself.
    if (search->mDone) {
      delete search;
    } else {
      search->mAbandoned = true;
    }
    return found;
  }

 private:
  explicit PrinterSearch(const GTKPrintFunctions* f) : mFunctions(f) {}

  static gboolean Visit(_GtkPrinter* printer, gpointer data) {
    auto* search = static_cast<PrinterSearch*>(data);
    const GTKPrintFunctions* f = search->mFunctions;
    if (f->printerIsVirtual(printer)) return FALSE;
    const char* name = f->printerGetName(printer);
    if (!name) return FALSE;
    if (search->mFirst.empty()) search->mFirst = name;
    if (search->mDefault.empty() && f->printerIsDefault(printer)) search->mDefault = name;
    return FALSE;
  }

  static void Finished(gpointer data) {
    auto* search = static_cast<PrinterSearch*>(data);
    search->mDone = true;
    if (search->mAbandoned) delete search;
  }

  const GTKPrintFunctions* mFunctions;
  std::string mFirst;
  std::string mDefault;
  bool mDone = false;
  bool mAbandoned = false;
};

using NewStreamSurface = cairo_surface_t* (*)(cairo_write_func_t, void*, double, double);

// The file an export writes, with the first error a write met.
struct ExportFile {
  std::FILE* file;
  int error;
};

class GTKPrintBackend final : public GTKPrintHelper {
 public:
  ~GTKPrintBackend() override {
    DropPages();
    if (mSettings) g_object_unref(mSettings);
    if (mPageSetup) g_object_unref(mPageSetup);
  }

  RuntimeObjectHeader* OpenPrinterDialog(RuntimeObjectHeader*, GtkWindow* parent) override {
    const GTKPrintFunctions* f = GTKPrint();
    if (!f || JobRunning()) return nullptr;
    mUnderWay = false;
    mPane = nullptr;
    GtkPrintOperation* operation = NewOperation(f);
    g_signal_connect(operation, "begin-print", G_CALLBACK(&CollectSettings), this);
    f->operationRun(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, nullptr);
    g_object_unref(operation);
    if (!mUnderWay) return nullptr;
    return StartJob();
  }

  RuntimeObjectHeader* OpenPrinter(RuntimeObjectHeader*) override {
    const GTKPrintFunctions* f = GTKPrint();
    if (!f || JobRunning()) return nullptr;
    const std::string printer = PrinterSearch::Run(f);
    if (printer.empty()) return nullptr;
    GtkPrintSettings* settings = f->settingsNew();
    f->settingsSetResolution(settings, mHorizontalResolution);
    f->settingsSetPrinter(settings, printer.c_str());
    TakeSettings(settings);
    g_object_unref(settings);
    mFirstPage = 1;
    mLastPage = kOpenRangeEnd;
    mUnderWay = true;
    return StartJob();
  }

  bool PageSetup(GtkWindow*) override {
    const GTKPrintFunctions* f = GTKPrint();
    if (!f) return false;
    if (!mSettings) mSettings = f->settingsNew();
    GtkPageSetup* chosen = f->runPageSetupDialog(nullptr, mPageSetup, mSettings);
    if (!chosen) return false;
    if (mPageSetup) g_object_unref(mPageSetup);
    mPageSetup = chosen;
    return true;
  }

  int32_t GetInfo(int32_t index) override {
    if (!GTKPrint()) return 0;
    switch (index) {
      case kPrinterVerticalResolution:
        return mVerticalResolution;
      case kPrinterHorizontalResolution:
        return mHorizontalResolution;
      case kPrinterLeft:
      case kPrinterTop:
      case kPrinterPageLeft:
      case kPrinterPageTop:
        return 0;
      case kPrinterWidth:
      case kPrinterPageWidth:
        return kPageWidth;
      case kPrinterHeight:
      case kPrinterPageHeight:
        return kPageHeight;
      case kPrinterMaxVerticalResolution:
        return mMaxVerticalResolution;
      case kPrinterMaxHorizontalResolution:
        return mMaxHorizontalResolution;
      default:
        ReportFailure(kSourcePath, __LINE__, "false", "Bad printer request");
        return 0;
    }
  }

  void SetSetupString(TULOstring) override {}
  TULOstring GetSetupString() override { return nullptr; }

  // A new page is blank paper: its recording starts empty.
  void StartPage() override {
    if (!mPane) return;
    DropPage();
    const cairo_rectangle_t page = {0, 0, kPageWidth, kPageHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page);
    mCanvas.cr = cairo_create(recording);
    cairo_surface_destroy(recording);  // the context holds it
  }

  void EndPage() override {
    if (!mPane || !mCanvas.cr) return;
    PrintCanvasEndGDKDrawing(&mCanvas);
    cairo_surface_t* recording = cairo_surface_reference(cairo_get_target(mCanvas.cr));
    cairo_destroy(mCanvas.cr);
    mCanvas.cr = nullptr;
    if (cairo_surface_status(recording) != CAIRO_STATUS_SUCCESS) {
      ReportPrintingFailure("a page could not be kept");
      cairo_surface_destroy(recording);
      return;
    }
    mPages.push_back(recording);
  }

  void FinishJob() override {
    mPane = nullptr;
    const GTKPrintFunctions* f = GTKPrint();
    if (f && !mPages.empty()) Deliver(f);
    DropPages();
    mUnderWay = false;
  }

  void SetVerticalResolution(int32_t dpi) override { mVerticalResolution = dpi; }
  void SetHorizontalResolution(int32_t dpi) override { mHorizontalResolution = dpi; }
  void SetMaxVerticalResolution(int32_t dpi) override { mMaxVerticalResolution = dpi; }
  void SetMaxHorizontalResolution(int32_t dpi) override { mMaxHorizontalResolution = dpi; }

 private:
  // The dialog's run only collects the settings the user chose.
  static void CollectSettings(GtkPrintOperation* operation, GtkPrintContext*, gpointer data) {
    auto* backend = static_cast<GTKPrintBackend*>(data);
    const GTKPrintFunctions* f = GTKPrint();
    if (backend->mUnderWay) return;
    backend->mUnderWay = true;
    backend->TakeSettings(f->operationGetPrintSettings(operation));
    backend->TakePageRange(f);
    f->operationCancel(operation);
  }

  void TakeSettings(GtkPrintSettings* settings) {
    if (settings) g_object_ref(settings);
    if (mSettings) g_object_unref(mSettings);
    mSettings = settings;
    mCopies = settings ? GTKPrint()->settingsGetNCopies(settings) : 1;
  }

  // All pages read 1 to 65535; ranges their lowest start to highest end, 1-based.
  void TakePageRange(const GTKPrintFunctions* f) {
    mFirstPage = 1;
    mLastPage = kOpenRangeEnd;
    if (!mSettings || f->settingsGetPrintPages(mSettings) != GTK_PRINT_PAGES_RANGES) return;
    gint count = 0;
    GtkPageRange* ranges = f->settingsGetPageRanges(mSettings, &count);
    if (ranges && count > 0) {
      gint low = ranges[0].start, high = ranges[0].end;
      for (gint i = 1; i < count; ++i) {
        low = std::min(low, ranges[i].start);
        high = std::max(high, ranges[i].end);
      }
      mFirstPage = low + 1;
      mLastPage = high + 1;
    }
    g_free(ranges);
  }

  // A setup keeps the pages of one job: a second job started before the first
  // ends would take them over, and the first would never be delivered.
  bool JobRunning() const {
    if (mPane) ReportPrintingFailure("a job is already printing with this printer setup");
    return mPane != nullptr;
  }

  // The page being drawn, if any, is not kept.
  void DropPage() {
    if (mCanvas.cr) cairo_destroy(mCanvas.cr);
    mCanvas.cr = nullptr;
    PrintCanvasEndGDKDrawing(&mCanvas);
  }

  void DropPages() {
    DropPage();
    for (cairo_surface_t* page : mPages) cairo_surface_destroy(page);
    mPages.clear();
  }

  RuntimeObjectHeader* StartJob() {
    DropPages();
    PrintJobPage page = gPrintPages->newPage(this, &mCanvas, mCopies, mFirstPage, mLastPage);
    if (!page.graphics) return nullptr;
    mPane = page.pane;
    StartPage();
    return page.graphics;
  }

  void Deliver(const GTKPrintFunctions* f) {
    const char* uri = mSettings ? f->settingsGet(mSettings, "output-uri") : nullptr;
    if (!uri) {
      RunOperation(f);
      return;
    }
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(uri, &host, nullptr);
    if (!path || (host && *host && g_strcmp0(host, "localhost") != 0)) {
      const std::string reason = std::string(uri) + " is not a local file";
      ReportPrintingFailure(reason.c_str());
    } else {
      const bool postScript = g_strcmp0(f->settingsGet(mSettings, "output-file-format"), "ps") == 0;
      WriteDocument(path, postScript ? &cairo_ps_surface_create_for_stream : &cairo_pdf_surface_create_for_stream);
    }
    g_free(host);
    g_free(path);
  }

  // Prints to the printer the settings name.
  void RunOperation(const GTKPrintFunctions* f) {
    GtkPrintOperation* operation = NewPrintJobOperation(mSettings, static_cast<int32_t>(mPages.size()));
    g_signal_connect(operation, "draw-page", G_CALLBACK(&DrawPage), this);
    GError* error = nullptr;
    const GtkPrintOperationResult result = f->operationRun(operation, GTK_PRINT_OPERATION_ACTION_PRINT, nullptr, &error);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
      ReportPrintingFailure(error ? error->message : f->operationGetStatusString(operation));
    }
    if (error) g_error_free(error);
    g_object_unref(operation);
  }

  static void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint pageNumber, gpointer data) {
    auto* backend = static_cast<GTKPrintBackend*>(data);
    backend->PaintPage(GTKPrint()->contextGetCairoContext(context), pageNumber);
  }

  // The pages go to a PDF or PostScript file on paper of the page image's
  // size. cairo is given the bytes to write rather than the file's name: its
  // own file forgets a write that fails as the file is closed (the last
  // block on a full disk, past the file-size limit), and GTK's export with
  // it. A failed export names the file and leaves no file cut short.
  void WriteDocument(const char* path, NewStreamSurface newSurface) {
    ExportFile out{std::fopen(path, "wb"), 0};
    if (!out.file) {
      ReportFailedExport(path, std::strerror(errno));
      return;
    }
    cairo_surface_t* surface = newSurface(&WriteExportBytes, &out, kPageWidth, kPageHeight);
    const auto count = static_cast<int32_t>(mPages.size());
    for (int32_t page = 0; page < count && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; ++page) {
      cairo_t* cr = cairo_create(surface);
      PaintPage(cr, page);
      cairo_show_page(cr);
      cairo_destroy(cr);
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno ? errno : EIO;
    if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno ? errno : EIO;
    if (out.error == 0 && status == CAIRO_STATUS_SUCCESS) return;
    ReportFailedExport(path, out.error ? std::strerror(out.error) : cairo_status_to_string(status));
    unlink(path);
  }

  static cairo_status_t WriteExportBytes(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* out = static_cast<ExportFile*>(closure);
    errno = 0;
    if (out->error == 0 && std::fwrite(bytes, 1, length, out->file) != length) out->error = errno ? errno : EIO;
    return out->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  static void ReportFailedExport(const char* path, const char* reason) {
    ReportPrintingFailure((std::string("could not write ") + path + ": " + reason).c_str());
  }

  // The recording is played back onto the document, where it stays vectors and text.
  void PaintPage(cairo_t* cr, int32_t pageNumber) {
    if (pageNumber < 0 || pageNumber >= static_cast<int32_t>(mPages.size())) {
      ReportFailure(kSourcePath, __LINE__, "pageNum < mPixBufs.size()");
      return;
    }
    cairo_save(cr);
    cairo_scale(cr, 72.0 / std::max(mHorizontalResolution, 1), 72.0 / std::max(mVerticalResolution, 1));
    cairo_set_source_surface(cr, mPages[static_cast<size_t>(pageNumber)], 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  std::vector<cairo_surface_t*> mPages;  // owned, one recording a finished page
  PrintCanvas mCanvas;  // the page being drawn
  Drawable* mPane = nullptr;  // of the running job; it owns itself
  GtkPageSetup* mPageSetup = nullptr;
  GtkPrintSettings* mSettings = nullptr;
  bool mUnderWay = false;
  int32_t mCopies = 1;
  int32_t mHorizontalResolution = 72;
  int32_t mVerticalResolution = 72;
  int32_t mMaxHorizontalResolution = 72;
  int32_t mMaxVerticalResolution = 72;
  int32_t mFirstPage = 1;
  int32_t mLastPage = 1;
};

}  // namespace

GtkPrintOperation* NewPrintJobOperation(GtkPrintSettings* settings, int32_t pages) {
  const GTKPrintFunctions* f = GTKPrint();
  if (!f) return nullptr;
  GtkPrintOperation* operation = NewOperation(f);
  f->operationSetPrintSettings(operation, settings);
  f->operationSetNPages(operation, pages);
  return operation;
}

GTKPrintHelper* NewGTKPrintBackend() { return new GTKPrintBackend(); }

}  // namespace kq
