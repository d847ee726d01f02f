/*
 * Connects PrinterSetup objects to their print back ends and keeps track of the one active print
 * job. Opening a printer takes a reference to the setup, makes it the active object, asks its back
 * end for a Graphics and then hands the reference to the job's page. If no page takes it, the
 * reference is released at once; otherwise PrintJobEnded later clears the active state. The
 * property accessors simply pass through to the back end.
 */
#include <cstdio>

#include "graphics/DialogParentPoint.h"
#include "graphics/PrintPagePoint.h"
#include "graphics/Printing.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

GTKPrintHelper* NewGTKPrintBackend();

namespace {

const char kSourcePath[] = "../Common/Printing/PrinterSetup";

// Not a counted reference, so it has to be cleared before the object can go away.
RuntimeObjectHeader* gActivePrintObject = nullptr;
bool gPrintJobRunning = false;
// Read when a PrinterSetup is constructed; changing it leaves existing setups with the back end
// they have.
PrintHelperFactory gHelperFactory = &NewGTKPrintBackend;

GTKPrintHelper* HelperOf(RuntimeObjectHeader* setup) { return setup ? AsPrinterSetup(setup)->helper : nullptr; }

// The given setup, locked, or a new one (its creation reference is the one
// held); either becomes the active print object.
RuntimeObjectHeader* TakePrintObject(RuntimeObjectHeader* setup) {
  // Both branches leave exactly one reference for HandOverPrintObject to pass on or release.
  if (setup) {
    RuntimeLockObject(setup);
  } else {
    setup = ObjectDefinitionNewInstance(PrinterSetupClassDefinition());
  }
  gActivePrintObject = setup;
  return setup;
}

// The job's pane takes over the reference; a refused or cancelled open gives
// it back at once.
RuntimeObjectHeader* HandOverPrintObject(RuntimeObjectHeader* setup, RuntimeObjectHeader* graphics) {
  if (gPrintPages->takeSetup(graphics, setup)) {
    gPrintJobRunning = true;
    return graphics;
  }
  // Cleared before the unlock, which may release the last reference. The comparison spares another
  // setup that became active while the back end was opening.
  if (gActivePrintObject == setup) gActivePrintObject = nullptr;
  RuntimeUnlockObject(setup);
  return graphics;
}

GTKPrintHelper* ActiveHelper(RuntimeObjectHeader* setup) {
  if (!setup) {
    ReportFailure(kSourcePath, __LINE__, "activePrintObject");
    return nullptr;
  }
  GTKPrintHelper* helper = HelperOf(setup);
  if (!helper) ReportFailure(kSourcePath, __LINE__, "activePrintObject->mHelper", "There's no GTKPrintHelper!");
  return helper;
}

}  // namespace

RuntimeObjectHeader* ActivePrintObject() { return gActivePrintObject; }

bool PrintJobRunning() { return gPrintJobRunning; }

void PrintJobEnded(RuntimeObjectHeader* setup) {
  // If setup A ends after B became active, nothing changes and B's job still counts as running.
  if (gActivePrintObject != setup) return;
  gActivePrintObject = nullptr;
  gPrintJobRunning = false;
}

void SetPrintHelperFactory(PrintHelperFactory factory) { gHelperFactory = factory ? factory : &NewGTKPrintBackend; }

void ReportPrintingFailure(const char* reason) { std::fprintf(stderr, "kqrt: printing failed: %s\n", reason); }

void PrinterSetupConstructor(RuntimeObjectHeader* setup) {
  if (setup) AsPrinterSetup(setup)->helper = gHelperFactory();
}

void PrinterSetupDestructor(RuntimeObjectHeader* setup) {
  if (!setup) return;
  delete AsPrinterSetup(setup)->helper;
  // With the field nil, a second run deletes nothing.
  AsPrinterSetup(setup)->helper = nullptr;
}

int32_t printerSetupInfoGetter(RuntimeObjectHeader* setup, int32_t index) {
  GTKPrintHelper* helper = HelperOf(setup);
  if (!helper) {
    ReportFailure(kSourcePath, __LINE__, "obj->mHelper");
    return 0;
  }
  return helper->GetInfo(index);
}

void printerSetupMaxResSetter(RuntimeObjectHeader* setup, int32_t index, int32_t value) {
  GTKPrintHelper* helper = HelperOf(setup);
  if (!helper) return;
  // One setter serves both properties and tells them apart by index; other indexes are ignored.
  if (index == kPrinterMaxVerticalResolution) helper->SetMaxVerticalResolution(value);
  if (index == kPrinterMaxHorizontalResolution) helper->SetMaxHorizontalResolution(value);
}

TULOstring printerSetupStringGetter(RuntimeObjectHeader* setup) {
  GTKPrintHelper* helper = HelperOf(setup);
  return helper ? helper->GetSetupString() : nullptr;
}

void printerSetupStringSetter(RuntimeObjectHeader* setup, TULOstring value) {
  GTKPrintHelper* helper = HelperOf(setup);
  if (!helper) return;
  // Holds a reference of its own so that the string outlives the call into the back end.
  TULOstring held = StringShare(value);
  helper->SetSetupString(held);
  StringRelease(held);
}

bool printerSetupPageSetup(RuntimeObjectHeader* setup, RuntimeObjectHeader* window) {
  GTKPrintHelper* helper = HelperOf(setup);
  return helper ? helper->PageSetup(gDialogParent->gtkWindowOf(window)) : false;
}

bool printerSetupGetLandscape(RuntimeObjectHeader*) { return false; }

void printerSetupSetLandscape(RuntimeObjectHeader*, bool) {}

RuntimeObjectHeader* RuntimeOpenPrinterDialog(RuntimeObjectHeader* setup, RuntimeObjectHeader* window) {
  // The active object is set before the back end runs, so ActivePrintObject already answers during
  // the dialog. The back end itself receives the caller's argument, which stays nil when a new
  // setup was made here.
  RuntimeObjectHeader* active = TakePrintObject(setup);
  GTKPrintHelper* helper = ActiveHelper(active);
  RuntimeObjectHeader* graphics = helper ? helper->OpenPrinterDialog(setup, gDialogParent->gtkWindowOf(window)) : nullptr;
  return active ? HandOverPrintObject(active, graphics) : nullptr;
}

RuntimeObjectHeader* RuntimeOpenPrinter(RuntimeObjectHeader* setup) {
  RuntimeObjectHeader* active = TakePrintObject(setup);
  GTKPrintHelper* helper = ActiveHelper(active);
  // A missing back end gives a nil Graphics, yet the hand-over still runs so that the reference
  // taken above is dealt with.
  RuntimeObjectHeader* graphics = helper ? helper->OpenPrinter(setup) : nullptr;
  return active ? HandOverPrintObject(active, graphics) : nullptr;
}

}  // namespace kq
