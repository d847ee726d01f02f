/*
 * Keeps a list of function records and files the exports they carry in the export table. The
 * count, index and name readers first make sure the global function table has been read, so they
 * need no set-up call. Records registered before that stand ahead of the table's own.
 */
#include "kernel/loader/IntrinsicFunctions.h"

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/registration/GlobalFunctionsPoint.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/intrinsicfunctions";

SimpleVector<const ClassMethodEntry*>* gRegistry = nullptr;
bool gRegistered = false;

SimpleVector<const ClassMethodEntry*>& Registry() {
  if (!gRegistry) gRegistry = new SimpleVector<const ClassMethodEntry*>;
  return *gRegistry;
}

void RegisterExport(const ClassDefFunctionRecord& function) {
  if (function.exportName) RelocEntryRegister(function.exportName, function.toc);
}

}  // namespace

void IntrinsicFunctionsInit() {
  if (gRegistered) return;
  // Shutdown does not clear this flag, so the table is read once per process; after a shutdown the
  // readers start from a new, empty list.
  gRegistered = true;
  gGlobalFunctionTable->complete();
  const ClassMethodEntry* table = gGlobalFunctionTable->table();
  for (uint32_t i = 0; i < gGlobalFunctionTable->count(); ++i) IntrinsicFunctionRegister(&table[i]);
}

void IntrinsicFunctionRegister(const ClassMethodEntry* record) {
  if (!record) {
    ReportFailure(kSourcePath, 0, "item");
    return;
  }
  // The list stores the pointer alone, so the record must stay valid while listed. Duplicates are
  // appended too, and a search by name returns the earliest.
  Registry().Append(record);
  RegisterExport(record->function);
  RegisterExport(record->secondFunction);
}

int32_t IntrinsicFunctionCount() {
  IntrinsicFunctionsInit();
  return static_cast<int32_t>(Registry().Count());
}

const ClassMethodEntry* IntrinsicFunctionAt(int32_t index) {
  IntrinsicFunctionsInit();
  if (index < 0 || static_cast<uint32_t>(index) >= Registry().Count()) return nullptr;
  return Registry()[static_cast<uint32_t>(index)];
}

const ClassMethodEntry* IntrinsicFunctionByName(TULOstring name) {
  IntrinsicFunctionsInit();
  SimpleVector<const ClassMethodEntry*>& registry = Registry();
  const char* text = StringCStringConst(&name);
  for (uint32_t i = 0; i < registry.Count(); ++i) {
    // A null name is replaced by empty text because the comparison reads through both pointers.
    if (AsciiEqualNoCase(text, registry[i]->name ? registry[i]->name : "")) return registry[i];
  }
  return nullptr;
}

void IntrinsicFunctionsShutdown() {
  // This frees the list but not the records; the null below lets Registry() build another.
  delete gRegistry;
  gRegistry = nullptr;
}

}  // namespace kq
