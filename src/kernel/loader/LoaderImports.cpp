#include "kernel/loader/LoaderImports.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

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

void* LibraryHandle(std::string_view name) {
  for (const OpenedLibrary& library : OpenedLibraries()) {
    if (AsciiEqualNoCase(library.name, name)) return library.handle;
  }
  const std::string opened(name);
  void* handle = LoadSharedLibrary(opened.c_str());
  OpenedLibraries().insert(OpenedLibraries().begin(), {opened, handle});
  if (!handle) ReportFailure(kSourcePath, 0, "lib->mLibraryHandle", ("Missing shared library " + opened).c_str());
  return handle;
}

// Names in the imports block need not end in a NUL.
struct NameText {
  explicit NameText(std::string_view name) {
    const size_t length = std::min(name.size(), sizeof text - 1);
    std::memcpy(text, name.data(), length);
    text[length] = 0;
  }
  char text[kMaxImportNameLength + 1];
};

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
void LinkSites(const ImportPlan& plan, const ImportRecord& record, uint8_t* code, const void* target,
               bool relative) {
  if (!target) return;
  for (uint32_t site : plan.SitesOf(record)) {
    StoreWord(code, site, relative ? AddressOf(target) - AddressOf(code + site) - 4 : AddressOf(target));
  }
}

void LinkRuntimeFunction(const ImportPlan& plan, const ImportRecord& record, uint8_t* code) {
  RelocEntry* entry = RelocEntryFindFirst(record.name.data(), static_cast<uint32_t>(record.name.size()));
  if (!entry) {
    ReportFailure(kSourcePath, 0, "foundFunction",
                  ("Function '" + std::string(record.name) + "' was not exported").c_str());
  }
  const void* target = entry ? entry->code : UnresolvedImportEntry(record.name, kRuntimeLibrary);
  LinkSites(plan, record, code, target, record.relative);
}

void LinkLibraryFunction(const ImportPlan& plan, const ImportRecord& record, uint8_t* code) {
  void* library = LibraryHandle(record.library);
  void* function = library ? dlsym(library, NameText(record.name).text) : nullptr;
  if (!function) {
    ReportFailure(kSourcePath, 0, "functionEntry",
                  ("Could not resolve function '" + std::string(record.name) + "' in " + std::string(record.library))
                      .c_str());
  }
  LinkSites(plan, record, code, function ? function : UnresolvedImportEntry(record.name, record.library), true);
}

// The word at the site becomes the record's address; a record without a
// buffer gets the bytes after it. Records need not be aligned.
void LinkStringConstant(uint32_t site, const ImportRecord& record, uint8_t* code, uint8_t* data) {
  uint8_t* string = data + record.stringRecord;
  const uint32_t bufferAt = offsetof(StringRecord, buffer);
  StoreWord(code, site, AddressOf(string));
  if (LoadWord(string, bufferAt) == 0) StoreWord(string, bufferAt, AddressOf(string + kStringRecordSize));
}

void AddBase(uint32_t site, uint8_t* code, const uint8_t* base) {
  StoreWord(code, site, LoadWord(code, site) + AddressOf(base));
}

}  // namespace

void ApplyImports(const ImportPlan& imports, uint8_t* code, uint8_t* data) {
  for (const ImportRecord& record : imports.records) {
    // Most records name run-time functions: testing for them first spares
    // them the jump through a table, which is dear under an emulator.
    if (record.kind == kImportRuntimeFunction) {
      LinkRuntimeFunction(imports, record, code);
      continue;
    }
    const uint32_t site = imports.sites[record.firstSite];
    switch (record.kind) {
      case kImportLibraryFunction:
        LinkLibraryFunction(imports, record, code);
        break;
      case kImportDataAddress:
        AddBase(site, code, data);
        break;
      case kImportCodeAddress:
        AddBase(site, code, code);
        break;
      case kImportStringConstant:
        LinkStringConstant(site, record, code, data);
        break;
      default:
        break;
    }
  }
}

}  // namespace kq
