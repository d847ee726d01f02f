#include <cstring>
#include <new>

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringMap.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/relocentry";

// Entries live until the process ends, so the vector that holds them does too.
SimpleVector<RelocEntry*>& RuntimeEntries() {
  static auto* entries = new SimpleVector<RelocEntry*>;
  return *entries;
}

// Among duplicate names the last one stands in the map; they share one function.
void MapEntry(StringMap<RelocEntry*>& map, RelocEntry* entry) {
  TULOstring key = StringFromLiteral(entry->name);
  map.Insert(key, entry);
  StringRelease(key);
}

// Nil until a name is first looked up by string: start-up registers thousands
// of entries and an application that loads no plug-in and runs under no
// debugger never asks, so the map is not filled for it.
StringMap<RelocEntry*>* gNameMap = nullptr;

StringMap<RelocEntry*>& NameMap() {
  if (gNameMap) return *gNameMap;
  gNameMap = new StringMap<RelocEntry*>(256);
  for (int32_t i = 0; i < kBuiltinExportCount; ++i) MapEntry(*gNameMap, &gBuiltinExports[i]);
  SimpleVector<RelocEntry*>& added = RuntimeEntries();
  for (uint32_t i = 0; i < added.Count(); ++i) {
    if (added[i]->name) MapEntry(*gNameMap, added[i]);
  }
  return *gNameMap;
}

}  // namespace

int32_t RelocEntryCount() { return kBuiltinExportCount + static_cast<int32_t>(RuntimeEntries().Count()); }

RelocEntry* RelocEntryAt(int32_t index) {
  if (index < 0 || index >= RelocEntryCount()) return nullptr;
  if (index < kBuiltinExportCount) return &gBuiltinExports[index];
  return RuntimeEntries()[static_cast<uint32_t>(index - kBuiltinExportCount)];
}

RelocEntry* RelocEntryLookup(TULOstring name) {
  RelocEntry* entry = nullptr;
  NameMap().Lookup(name, &entry);
  return entry;
}

void RelocEntryRegister(const char* name, void* function) {
  if (!function) return;
  if (RelocEntry* existing = RelocEntryFindFirst(name)) {
    if (existing->code != function) ReportFailure(kSourcePath, 0, "functionPtr == oldEntry->code");
    return;
  }
  auto* entry = new (std::nothrow) RelocEntry{name, function, 0, 0};
  if (!entry) {
    ReportFailure(kSourcePath, 0, "newEntry");
    return;
  }
  RuntimeEntries().Append(entry);
  if (name) {
    if (gNameMap) MapEntry(*gNameMap, entry);
    RegisteredExports().Add(entry);
  }
}

ExportIndex& RegisteredExports() {
  static auto* index = new ExportIndex;
  return *index;
}

RelocEntry* RelocEntryFindFirst(const char* text, uint32_t size) {
  return text ? FindFirstExport(text, size, RegisteredExports()) : nullptr;
}

RelocEntry* RelocEntryFindFirst(const char* name) {
  return name ? RelocEntryFindFirst(name, static_cast<uint32_t>(std::strlen(name))) : nullptr;
}

}  // namespace kq
