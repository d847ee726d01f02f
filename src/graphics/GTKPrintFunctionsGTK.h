// The GtkPrintOperation family, looked up by name once per process, so that
// the run-time still starts on a GTK+ 2 without them (printing then answers
// nil and every measurement 0).
#pragma once

#include <gtk/gtk.h>

// The printer objects of GTK's Unix printing, used here only by pointer.
struct _GtkPrinter;

namespace kq {

using PrinterVisitor = gboolean (*)(_GtkPrinter* printer, gpointer data);

struct GTKPrintFunctions {
  GtkPrintOperation* (*operationNew)();
  GtkPrintOperationResult (*operationRun)(GtkPrintOperation*, GtkPrintOperationAction, GtkWindow*, GError**);
  const gchar* (*operationGetStatusString)(GtkPrintOperation*);
  void (*operationCancel)(GtkPrintOperation*);
  void (*operationSetNPages)(GtkPrintOperation*, gint);
  GtkPrintSettings* (*operationGetPrintSettings)(GtkPrintOperation*);
  void (*operationSetPrintSettings)(GtkPrintOperation*, GtkPrintSettings*);
  void (*operationSetDefaultPageSetup)(GtkPrintOperation*, GtkPageSetup*);
  void (*operationSetUseFullPage)(GtkPrintOperation*, gboolean);
  void (*operationSetUnit)(GtkPrintOperation*, GtkUnit);
  GtkPageSetup* (*runPageSetupDialog)(GtkWindow*, GtkPageSetup*, GtkPrintSettings*);
  cairo_t* (*contextGetCairoContext)(GtkPrintContext*);
  gint (*settingsGetNCopies)(GtkPrintSettings*);
  void (*settingsSetResolution)(GtkPrintSettings*, gint);
  GtkPrintSettings* (*settingsNew)();
  const gchar* (*settingsGet)(GtkPrintSettings*, const gchar*);
  void (*settingsSetPrinter)(GtkPrintSettings*, const gchar*);
  GtkPrintPages (*settingsGetPrintPages)(GtkPrintSettings*);
  GtkPageRange* (*settingsGetPageRanges)(GtkPrintSettings*, gint*);
  GtkPageSetup* (*pageSetupNew)();
  void (*pageSetupSetPaperSize)(GtkPageSetup*, GtkPaperSize*);
  void (*pageSetupSetTopMargin)(GtkPageSetup*, gdouble, GtkUnit);
  void (*pageSetupSetBottomMargin)(GtkPageSetup*, gdouble, GtkUnit);
  void (*pageSetupSetLeftMargin)(GtkPageSetup*, gdouble, GtkUnit);
  void (*pageSetupSetRightMargin)(GtkPageSetup*, gdouble, GtkUnit);
  GtkPaperSize* (*paperSizeNewCustom)(const gchar*, const gchar*, gdouble, gdouble, GtkUnit);
  void (*paperSizeFree)(GtkPaperSize*);
  void (*enumeratePrinters)(PrinterVisitor, gpointer, GDestroyNotify, gboolean);
  const gchar* (*printerGetName)(_GtkPrinter*);
  gboolean (*printerIsVirtual)(_GtkPrinter*);
  gboolean (*printerIsDefault)(_GtkPrinter*);
};

// Nil when any of them is missing.
const GTKPrintFunctions* GTKPrint();

}  // namespace kq
