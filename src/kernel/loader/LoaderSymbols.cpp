/*
 * Keeps the loaded application and tells where its code and data lie and which symbol an address
 * belongs to. LoaderKeep stores the application and drops the old symbol names; the first lookup
 * that needs them then makes strings from the symbol records, and later lookups reuse them. All of
 * it shares the one LoaderGlobals object.
 */
#include <utility>

#include "kernel/loader/Loader.h"
#include "kernel/loader/LoaderState.h"

namespace kq {
namespace {

struct Symbol {
  uint32_t codeOffset;
  TULOstring name;
};

struct LoaderGlobals {
  LoadedApplication application;
  std::vector<Symbol> symbols;
  bool symbolsBuilt = false;
};

// Lives until the process ends: stack traces may be named during shutdown.
LoaderGlobals& Globals() {
  static auto* globals = new LoaderGlobals;
  return *globals;
}

const std::vector<Symbol>& SymbolTable() {
  LoaderGlobals& globals = Globals();
  if (!globals.symbolsBuilt) {
    const ByteView& block = globals.application.symbols;
    for (const SymbolRecord& record : globals.application.symbolRecords) {
      globals.symbols.push_back(
          {record.codeOffset, StringFromLiteral(reinterpret_cast<const char*>(block.bytes + record.nameOffset))});
    }
    globals.symbolsBuilt = true;
  }
  return globals.symbols;
}

void SetName(TULOstring* name, TULOstring value) {
  if (name) StringAssign(name, &value);
}

}  // namespace

void LoaderKeep(LoadedApplication application) {
  LoaderGlobals& globals = Globals();
  // The names are released here one by one, before the entries that hold them are cleared.
  for (Symbol& symbol : globals.symbols) StringRelease(symbol.name);
  globals.symbols.clear();
  globals.symbolsBuilt = false;
  globals.application = std::move(application);
}

void* LoaderCodeBase() { return Globals().application.code; }

uint32_t LoaderCodeSize() { return Globals().application.codeSize; }

void* LoaderDataBase() { return Globals().application.data; }

// False with no symbols block, after clearing the outputs; false for an address outside the code,
// leaving the outputs as they were. True when the address is in the code, even if no symbol lies
// at or below it: the name is then nil and the distance the code size.
bool LookupSymbolForAddress(const void* address, TULOstring* name, uint32_t* distance) {
  const LoadedApplication& application = Globals().application;
  if (application.symbols.size == 0) {
    SetName(name, nullptr);
    if (distance) *distance = 0;
    return false;
  }
  const std::vector<Symbol>& table = SymbolTable();
  const auto at = reinterpret_cast<uintptr_t>(address);
  const auto base = reinterpret_cast<uintptr_t>(application.code);
  // The test against the base comes first, as the subtraction would wrap for a lower address.
  if (at < base || at - base >= application.codeSize || table.empty()) return false;
  const auto offset = static_cast<uint32_t>(at - base);
  // The nearest entry at or below, whatever order the block lists them in.
  const Symbol* nearest = nullptr;
  // With entries at 0x100, 0x40 and 0x200, offset 0x150 finds 0x100 at distance 0x50. Of entries
  // with equal offsets the last one listed wins.
  for (const Symbol& symbol : table) {
    if (symbol.codeOffset <= offset && (!nearest || symbol.codeOffset >= nearest->codeOffset)) nearest = &symbol;
  }
  SetName(name, nearest ? nearest->name : nullptr);
  if (distance) *distance = nearest ? offset - nearest->codeOffset : application.codeSize;
  return true;
}

}  // namespace kq
