// For tests only, and not exported: makes GtkSymbolLookup answer nil for a
// name, as a GTK+ without that function would, so that the branches that do
// without it can be run. The features' tables of looked-up functions are made
// again after every change (GtkFunctionTable), so a name may be hidden at any
// time; a test hides names through ScopedGtkSymbolHiding, which reveals them
// again when the test ends and leaves the next test a whole GTK+.
#pragma once

#include <initializer_list>
#include <vector>

namespace kq {

void GtkSymbolLookupHide(const char* symbol);
// Undoes one hiding of the name; nothing when it is not hidden.
void GtkSymbolLookupReveal(const char* symbol);

class ScopedGtkSymbolHiding {
 public:
  ScopedGtkSymbolHiding(std::initializer_list<const char*> symbols) : mSymbols(symbols) {
    for (const char* symbol : mSymbols) GtkSymbolLookupHide(symbol);
  }
  ~ScopedGtkSymbolHiding() {
    for (const char* symbol : mSymbols) GtkSymbolLookupReveal(symbol);
  }
  ScopedGtkSymbolHiding(const ScopedGtkSymbolHiding&) = delete;
  ScopedGtkSymbolHiding& operator=(const ScopedGtkSymbolHiding&) = delete;

 private:
  std::vector<const char*> mSymbols;
};

}  // namespace kq
