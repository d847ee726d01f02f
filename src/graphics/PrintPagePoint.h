// The page a print job draws on, as printing needs it: making the page and
// the application's Graphics on it, and handing the job's PrinterSetup to
// the page. A page is a pane of the window layer above, which installs these
// operations at start-up; until then no page can be made.
#pragma once

#include <cstdint>

#include "graphics/Drawable.h"
#include "graphics/GraphicsCairo.h"
#include "graphics/Printing.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

// The page of a job the back end accepted and the application's Graphics on
// it, which owns the page; both nil when none could be made.
struct PrintJobPage {
  Drawable* pane;
  RuntimeObjectHeader* graphics;
};

struct PrintPageOperations {
  // The page is Width x Height of the back end's own measurements, and its
  // Graphics draws on the canvas; the back end's StartPage has not run yet.
  PrintJobPage (*newPage)(GTKPrintHelper* helper, PrintCanvas* canvas, int32_t copies, int32_t firstPage,
                          int32_t lastPage);
  // The page of a print job's Graphics object keeps the PrinterSetup's
  // reference; false, and nothing taken, when the Graphics draws on no page
  // or its page already has one.
  bool (*takeSetup)(RuntimeObjectHeader* graphics, RuntimeObjectHeader* setup);
};

extern RegistrationPoint<PrintPageOperations> gPrintPages;

}  // namespace kq
