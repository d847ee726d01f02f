/*
 * Looks up GTK's printing functions by name at run time and gathers them in one table. Binding
 * fills the slots one by one and notes whether any was missing; GTKPrint then hands out the whole
 * table or null. Callers therefore test one pointer before printing and can call through every
 * bound slot after that.
 */
#include "graphics/GTKPrintFunctionsGTK.h"

#include "graphics/GtkSymbolLookup.h"

namespace kq {
namespace {

constexpr int32_t kGtkLibrary = 0;
constexpr int32_t kGdkLibrary = 1;

// The slot's own type decides the cast, so each member's declared signature must match the C
// function: the compiler cannot check it against the name.
template <typename Function>
bool Bind(Function* slot, int32_t library, const char* name) {
  *slot = reinterpret_cast<Function>(GtkSymbolLookup(library, name));
  return *slot != nullptr;
}

// A member added to the table needs its line here. Without one it stays null while the table can
// still count as available.
bool BindAll(GTKPrintFunctions* f) {
  bool found = true;
  // Bind stands before the "&&" so that it runs even after a miss; the other way round, the first
  // missing function would leave all later slots unfilled.
  auto gtk = [&found](auto* slot, const char* name) { found = Bind(slot, kGtkLibrary, name) && found; };
  gtk(&f->operationNew, "gtk_print_operation_new");
  gtk(&f->operationRun, "gtk_print_operation_run");
  gtk(&f->operationGetStatusString, "gtk_print_operation_get_status_string");
  gtk(&f->operationCancel, "gtk_print_operation_cancel");
  gtk(&f->operationSetNPages, "gtk_print_operation_set_n_pages");
  gtk(&f->operationGetPrintSettings, "gtk_print_operation_get_print_settings");
  gtk(&f->operationSetPrintSettings, "gtk_print_operation_set_print_settings");
  gtk(&f->operationSetDefaultPageSetup, "gtk_print_operation_set_default_page_setup");
  gtk(&f->operationSetUseFullPage, "gtk_print_operation_set_use_full_page");
  gtk(&f->operationSetUnit, "gtk_print_operation_set_unit");
  gtk(&f->runPageSetupDialog, "gtk_print_run_page_setup_dialog");
  gtk(&f->contextGetCairoContext, "gtk_print_context_get_cairo_context");
  gtk(&f->settingsGetNCopies, "gtk_print_settings_get_n_copies");
  gtk(&f->settingsSetResolution, "gtk_print_settings_set_resolution");
  gtk(&f->settingsNew, "gtk_print_settings_new");
  gtk(&f->settingsGet, "gtk_print_settings_get");
  gtk(&f->settingsSetPrinter, "gtk_print_settings_set_printer");
  gtk(&f->settingsGetPrintPages, "gtk_print_settings_get_print_pages");
  gtk(&f->settingsGetPageRanges, "gtk_print_settings_get_page_ranges");
  gtk(&f->pageSetupNew, "gtk_page_setup_new");
  gtk(&f->pageSetupSetPaperSize, "gtk_page_setup_set_paper_size");
  gtk(&f->pageSetupSetTopMargin, "gtk_page_setup_set_top_margin");
  gtk(&f->pageSetupSetBottomMargin, "gtk_page_setup_set_bottom_margin");
  gtk(&f->pageSetupSetLeftMargin, "gtk_page_setup_set_left_margin");
  gtk(&f->pageSetupSetRightMargin, "gtk_page_setup_set_right_margin");
  gtk(&f->paperSizeNewCustom, "gtk_paper_size_new_custom");
  gtk(&f->paperSizeFree, "gtk_paper_size_free");
  gtk(&f->enumeratePrinters, "gtk_enumerate_printers");
  gtk(&f->printerGetName, "gtk_printer_get_name");
  gtk(&f->printerIsVirtual, "gtk_printer_is_virtual");
  gtk(&f->printerIsDefault, "gtk_printer_is_default");
  return found;
}

// The functions with whether every one of them was found.
struct BoundPrintFunctions {
  GTKPrintFunctions functions;
  bool available;
};

BoundPrintFunctions BindPrintFunctions() {
  // The braces zero every slot and the flag before binding starts.
  BoundPrintFunctions bound{};
  bound.available = BindAll(&bound.functions);
  return bound;
}

}  // namespace

const GTKPrintFunctions* GTKPrint() {
  const BoundPrintFunctions& bound = GtkFunctionTable<&BindPrintFunctions>();
  // One missing function withholds the whole table, so printing is unavailable as a whole rather
  // than failing midway through a job.
  return bound.available ? &bound.functions : nullptr;
}

}  // namespace kq
