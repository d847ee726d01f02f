/*
 * Ties a print job to the life of a pane. NewPrintJobPage builds the pane, a Graphics that owns it
 * and the object the application holds. NextPage ends one page and starts another, and the
 * destructor ends the last page before it finishes the job.
 */
#include "ui/PrintPane.h"

#include "graphics/GraphicsCairo.h"
#include "graphics/GraphicsObject.h"
#include "kernel/application/Toolbox.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Printing/PrintPane";

Rect PageBounds(GTKPrintHelper* helper) {
  Rect bounds;
  SetRect(&bounds, 0, 0, static_cast<int16_t>(helper->GetInfo(kPrinterWidth)),
          static_cast<int16_t>(helper->GetInfo(kPrinterHeight)));
  return bounds;
}

}  // namespace

PrintPane::PrintPane(const Rect& bounds) : DrawablePane(bounds, 24) {}

PrintPane::~PrintPane() {
  if (GTKPrintHelper* helper = mHelper) {
    helper->EndPage();
    helper->FinishJob();
    mHelper = nullptr;
  }
  if (RuntimeObjectHeader* setup = mSetup) {
    // Cleared before PrintJobEnded, so that nothing this call leads to finds the setup here; the
    // lock is dropped only after it.
    mSetup = nullptr;
    PrintJobEnded(setup);
    RuntimeUnlockObject(setup);
  }
}

void PrintPane::GetSize(int32_t* width, int32_t* height) {
  *width = mBounds.right - mBounds.left;
  *height = mBounds.bottom - mBounds.top;
}

void PrintPane::NextPage() {
  PaneSetFocus(this);
  if (!mHelper) {
    ReportFailure(kSourcePath, __LINE__, "obj->mHelper");
    return;
  }
  mHelper->EndPage();
  mHelper->StartPage();
}

PrintJobPage NewPrintJobPage(GTKPrintHelper* helper, PrintCanvas* canvas, int32_t copies, int32_t firstPage,
                             int32_t lastPage) {
  auto* pane = new PrintPane(PageBounds(helper));
  Graphics* graphics = NewGraphicsCairo(pane, canvas);
  graphics->mPrinting = 1;
  graphics->mOwnsOwner = 1;
  RuntimeObjectHeader* object = NewGraphicsObject(graphics);
  if (!object) return {nullptr, nullptr};  // the context took the pane with it
  GraphicsObject* fields = AsGraphicsObject(object);
  fields->copies = copies;
  fields->firstPage = firstPage;
  fields->lastPage = lastPage;
  pane->mHorizontalResolution = helper->GetInfo(kPrinterHorizontalResolution);
  pane->mVerticalResolution = helper->GetInfo(kPrinterVerticalResolution);
  // Set only once nothing can fail any more: a pane deleted on the early return has no helper, so
  // its destructor leaves the job alone.
  pane->mHelper = helper;
  return {pane, object};
}

PrintPane* PrintPaneOfGraphics(RuntimeObjectHeader* graphics) {
  if (!graphics) return nullptr;
  Graphics* context = AsGraphicsObject(graphics)->graphics;
  // The owner may be a pane of another kind, for which the cast gives nil.
  return context ? dynamic_cast<PrintPane*>(context->mOwner) : nullptr;
}

}  // namespace kq
