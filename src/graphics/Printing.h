// Printing. The application draws each page on an ordinary Graphics whose
// owner is a print page (PrintPagePoint.h) and which draws on the back end's
// cairo canvas; a print back end behind GTKPrintHelper collects the finished
// pages and delivers them when the job ends. A PrinterSetup object owns one
// back end.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The PrinterSetup measurements, by property index.
enum PrinterInfo : int32_t {
  kPrinterVerticalResolution = 0,
  kPrinterHorizontalResolution = 1,
  kPrinterLeft = 2,
  kPrinterTop = 3,
  kPrinterWidth = 4,
  kPrinterHeight = 5,
  kPrinterPageLeft = 6,
  kPrinterPageTop = 7,
  kPrinterPageWidth = 8,
  kPrinterPageHeight = 9,
  kPrinterMaxVerticalResolution = 10,
  kPrinterMaxHorizontalResolution = 11,
};

// A print back end. Every measurement is in dots of the page.
class GTKPrintHelper {
 public:
  virtual ~GTKPrintHelper() = default;
  // A Graphics object (one reference, the caller's) or nil when the user
  // cancels or printing is unavailable. The parent window may be nil.
  virtual RuntimeObjectHeader* OpenPrinterDialog(RuntimeObjectHeader* setup, GtkWindow* parent) = 0;
  virtual RuntimeObjectHeader* OpenPrinter(RuntimeObjectHeader* setup) = 0;
  virtual bool PageSetup(GtkWindow* parent) = 0;
  virtual int32_t GetInfo(int32_t index) = 0;
  virtual void SetSetupString(TULOstring setup) = 0;
  // A new string (nil is "").
  virtual TULOstring GetSetupString() = 0;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
  virtual void FinishJob() = 0;
  virtual void SetVerticalResolution(int32_t dpi) = 0;
  virtual void SetHorizontalResolution(int32_t dpi) = 0;
  virtual void SetMaxVerticalResolution(int32_t dpi) = 0;
  virtual void SetMaxHorizontalResolution(int32_t dpi) = 0;
};

struct PrinterSetupObject {
  RuntimeObjectHeader header;
  GTKPrintHelper* helper;  // owned
};
static_assert(sizeof(PrinterSetupObject) == 28 && offsetof(PrinterSetupObject, helper) == 24, "PrinterSetup");

inline PrinterSetupObject* AsPrinterSetup(RuntimeObjectHeader* object) {
  return reinterpret_cast<PrinterSetupObject*>(object);
}

ObjectDefinition* PrinterSetupClassDefinition();

// The PrinterSetup whose job runs, or nil; it is not counted here, the job's
// pane holds the reference.
RuntimeObjectHeader* ActivePrintObject();
bool PrintJobRunning();
// The job of this PrinterSetup ended: the active slot is cleared only while it
// still names that object, so an earlier job's end leaves a later one alone.
void PrintJobEnded(RuntimeObjectHeader* setup);

// Makes a new back end; each PrinterSetup calls it once. Replaceable so that
// tests can stand a recording back end in.
using PrintHelperFactory = GTKPrintHelper* (*)();
void SetPrintHelperFactory(PrintHelperFactory factory);

// One line on standard error: "kqrt: printing failed: <reason>".
void ReportPrintingFailure(const char* reason);

// Exported.
void PrinterSetupConstructor(RuntimeObjectHeader* setup);
void PrinterSetupDestructor(RuntimeObjectHeader* setup);
int32_t printerSetupInfoGetter(RuntimeObjectHeader* setup, int32_t index);
void printerSetupMaxResSetter(RuntimeObjectHeader* setup, int32_t index, int32_t value);
TULOstring printerSetupStringGetter(RuntimeObjectHeader* setup);
void printerSetupStringSetter(RuntimeObjectHeader* setup, TULOstring value);
bool printerSetupPageSetup(RuntimeObjectHeader* setup, RuntimeObjectHeader* window);
bool printerSetupGetLandscape(RuntimeObjectHeader* setup);
void printerSetupSetLandscape(RuntimeObjectHeader* setup, bool value);
RuntimeObjectHeader* RuntimeOpenPrinterDialog(RuntimeObjectHeader* setup, RuntimeObjectHeader* window);
RuntimeObjectHeader* RuntimeOpenPrinter(RuntimeObjectHeader* setup);

}  // namespace kq
