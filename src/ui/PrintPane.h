// One printed page at a time. The job ends when the pane is deleted, which
// happens when the application releases the page's Graphics.
#pragma once

#include <cstdint>

#include "graphics/PrintPagePoint.h"
#include "graphics/Printing.h"
#include "ui/DrawablePane.h"

namespace kq {

class PrintPane : public DrawablePane {
 public:
  explicit PrintPane(const Rect& bounds);
  // Sends the last page, finishes the job and lets go of the PrinterSetup.
  ~PrintPane() override;

  void GetSize(int32_t* width, int32_t* height) override;
  void NextPage() override;

  int32_t mHorizontalResolution = 72;
  int32_t mVerticalResolution = 72;
  GTKPrintHelper* mHelper = nullptr;      // not owned
  RuntimeObjectHeader* mSetup = nullptr;  // the PrinterSetup of the job, locked
};
static_assert(sizeof(PrintPane) == 152, "print page");

// Makes the page of a job the back end accepted (Width x Height of its own
// measurements) and the application's Graphics on it, which owns the pane and
// draws on the back end's canvas. The back end's StartPage has not run yet.
PrintJobPage NewPrintJobPage(GTKPrintHelper* helper, PrintCanvas* canvas, int32_t copies, int32_t firstPage,
                             int32_t lastPage);

// The page that a Graphics object of a print job draws on, or nil.
PrintPane* PrintPaneOfGraphics(RuntimeObjectHeader* graphics);

}  // namespace kq
