#include "kernel/loader/LoaderImports.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/LoaderUnresolved.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/platform/SharedLibraryPosix.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeloader";

struct OpenedLibrary {
  std::string name;
  void* handle;  // nil when it could not be opened: it is not tried again
};

std::vector<OpenedLibrary>& OpenedLibraries() {
  static auto* libraries = new std::vector<OpenedLibrary>;
  return *libraries;
}

void* LibraryHandle(const std::string& name) {
  for (const OpenedLibrary& library : OpenedLibraries()) {
    if (AsciiEqualNoCase(library.name.c_str(), name.c_str())) return library.handle;
  }
  void* handle = LoadSharedLibrary(name.c_str());
  OpenedLibraries().insert(OpenedLibraries().begin(), {name, handle});
  if (!handle) ReportFailure(kSourcePath, 0, "lib->mLibraryHandle", ("Missing shared library " + name).c_str());
  return handle;
}

uint32_t LoadWord(const uint8_t* code, uint32_t site) {
  uint32_t word;
  std::memcpy(&word, code + site, sizeof word);
  return word;
}

void StoreWord(uint8_t* code, uint32_t site, uint32_t word) { std::memcpy(code + site, &word, sizeof word); }

uint32_t AddressOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// Run-time functions come from no library of their own.
const char kRuntimeLibrary[] = "kqrt";

// A relative site holds the displacement of a 32-bit call or jump whose operand
// it is. Without a target the sites stay as they are.
void LinkSites(const ImportRecord& record, uint8_t* code, const void* target, bool relative) {
  if (!target) return;
  for (uint32_t site : record.sites) {
    StoreWord(code, site, relative ? AddressOf(target) - AddressOf(code + site) - 4 : AddressOf(target));
  }
}

void LinkRuntimeFunction(const ImportRecord& record, uint8_t* code) {
  RelocEntry* entry = RelocEntryFindFirst(record.name.c_str());
  if (!entry) {
    ReportFailure(kSourcePath, 0, "foundFunction", ("Function '" + record.name + "' was not exported").c_str());
  }
  const void* target = entry ? entry->code : UnresolvedImportEntry(record.name, kRuntimeLibrary);
  LinkSites(record, code, target, record.relative);
}

void LinkLibraryFunction(const ImportRecord& record, uint8_t* code) {
  void* library = LibraryHandle(record.library);
  void* function = library ? dlsym(library, record.name.c_str()) : nullptr;
  if (!function) {
    ReportFailure(kSourcePath, 0, "functionEntry",
                  ("Could not resolve function '" + record.name + "' in " + record.library).c_str());
  }
  LinkSites(record, code, function ? function : UnresolvedImportEntry(record.name, record.library), true);
}

// The word at the site becomes the record's address; a record without a
// buffer gets the bytes after it. Records need not be aligned.
void LinkStringConstant(const ImportRecord& record, uint8_t* code, uint8_t* data) {
  uint8_t* string = data + record.stringRecord;
  const uint32_t bufferAt = offsetof(StringRecord, buffer);
  StoreWord(code, record.sites.front(), AddressOf(string));
  if (LoadWord(string, bufferAt) == 0) StoreWord(string, bufferAt, AddressOf(string + kStringRecordSize));
}

void AddBase(const ImportRecord& record, uint8_t* code, const uint8_t* base) {
  const uint32_t site = record.sites.front();
  StoreWord(code, site, LoadWord(code, site) + AddressOf(base));
}

}  // namespace

void ApplyImports(const std::vector<ImportRecord>& imports, uint8_t* code, uint8_t* data) {
  for (const ImportRecord& record : imports) {
    switch (record.kind) {
      case kImportRuntimeFunction:
        LinkRuntimeFunction(record, code);
        break;
      case kImportLibraryFunction:
        LinkLibraryFunction(record, code);
        break;
      case kImportDataAddress:
        AddBase(record, code, data);
        break;
      case kImportCodeAddress:
        AddBase(record, code, code);
        break;
      case kImportStringConstant:
        LinkStringConstant(record, code, data);
        break;
    }
  }
}

}  // namespace kq
