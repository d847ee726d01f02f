// The functions of newer GTK+ and GDK releases, looked up by name where they
// are used, so that the run-time starts on an older GTK+ 2 without them.
#pragma once

#include <cstdint>

namespace kq {

// A newer GTK+ function looked up by name: library 0 is GTK, 1 is GDK. Nil
// when the library or the symbol is missing, or for any other library index.
void* GtkSymbolLookup(int32_t library, const char* symbol);
// A GTK function looked up into a typed pointer.
template <typename Function>
void GtkFunctionLookup(Function* function, const char* name) {
  *function = reinterpret_cast<Function>(GtkSymbolLookup(0, name));
}

// Counts the changes to the names that GtkSymbolLookup answers nil for; only
// tests hide names, so it never moves in the application.
uint32_t GtkSymbolLookupGeneration();

// The table that LookUp makes of a feature's functions, made on first use
// and kept; made again only after hidden names changed, so that it always
// answers as GtkSymbolLookup does now.
template <auto LookUp>
const auto& GtkFunctionTable() {
  using Table = decltype(LookUp());
  static Table table = LookUp();
  static uint32_t generation = GtkSymbolLookupGeneration();
  if (generation != GtkSymbolLookupGeneration()) {
    generation = GtkSymbolLookupGeneration();
    table = LookUp();
  }
  return table;
}

}  // namespace kq
