/*
 * Resolves GTK and GDK functions by name at run time, with a list of hidden names consulted before
 * the libraries. Each change to that list advances a generation counter, which tells cached
 * function tables to look their entries up again.
 */
#include "graphics/GtkSymbolLookup.h"

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/GtkSymbolLookupHiding.h"
#include "kernel/platform/SharedLibraryPosix.h"

namespace kq {
namespace {

// Names that GtkSymbolLookup answers nil for, as an older GTK+ would.
std::vector<std::string>& HiddenSymbols() {
  static std::vector<std::string> hidden;
  return hidden;
}

bool IsHidden(const char* symbol) {
  const std::vector<std::string>& hidden = HiddenSymbols();
  return std::find(hidden.begin(), hidden.end(), symbol) != hidden.end();
}

uint32_t gHiddenSymbolsGeneration = 0;

}  // namespace

void GtkSymbolLookupHide(const char* symbol) {
  // Duplicates are kept, so a name hidden twice needs two reveals before it resolves.
  HiddenSymbols().emplace_back(symbol);
  ++gHiddenSymbolsGeneration;
}

void GtkSymbolLookupReveal(const char* symbol) {
  std::vector<std::string>& hidden = HiddenSymbols();
  auto found = std::find(hidden.begin(), hidden.end(), symbol);
  // Nothing changed, so the generation stays put and tables are not rebuilt.
  if (found == hidden.end()) return;
  hidden.erase(found);
  ++gHiddenSymbolsGeneration;
}

uint32_t GtkSymbolLookupGeneration() { return gHiddenSymbolsGeneration; }

void* GtkSymbolLookup(int32_t library, const char* symbol) {
  if (IsHidden(symbol)) return nullptr;
  static void* handles[2] = {nullptr, nullptr};
  static const char* const kNames[2] = {"libgtk-x11-2.0.so", "libgdk-x11-2.0.so"};
  if (library != 0 && library != 1) return nullptr;
  // A loaded handle is kept for later calls; a failed load leaves nil and is tried again next
  // time.
  if (!handles[library]) handles[library] = LoadSharedLibrary(kNames[library]);
  return handles[library] ? dlsym(handles[library], symbol) : nullptr;
}

}  // namespace kq
