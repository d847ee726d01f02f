#include "kernel/loader/LoaderImports.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/ImportNameText.h"
#include "kernel/loader/LoaderImportRecords.h"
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
// it is. Without a target the sites stay as they are. Inline, as every
// import passes here.
[[gnu::always_inline]] inline void LinkSites(const ImportPlan& plan, const ImportRecord& record, uint8_t* code, const void* target,
               bool relative) {
  if (!target) return;
  ForEachSite(plan, record, [&](uint32_t site) {
    StoreWord(code, site, relative ? AddressOf(target) - AddressOf(code + site) - 4 : AddressOf(target));
  });
}

// A name that no entry has is reported, and its sites lead to an entry that
// raises when called.
[[gnu::cold]] [[gnu::noinline]] void LinkUnexported(const ImportPlan& plan, const ImportRecord& record, uint8_t* code) {
  const std::string_view name = ImportNameText(record.name);
  ReportFailure(kSourcePath, 0, "foundFunction", ("Function '" + std::string(name) + "' was not exported").c_str());
  LinkSites(plan, record, code, UnresolvedImportEntry(name, kRuntimeLibrary), record.relative);
}

[[gnu::always_inline]] inline void LinkRuntimeFunction(const ImportPlan& plan, const ImportRecord& record, uint8_t* code) {
  if (!record.exported) return LinkUnexported(plan, record, code);
  LinkSites(plan, record, code, record.exported->code, record.relative);
}

void LinkLibraryFunction(const ImportPlan& plan, const ImportRecord& record, uint8_t* code) {
  const std::string_view name = ImportNameText(record.name);
  const std::string_view libraryName = ImportNameText(record.library);
  void* library = LibraryHandle(libraryName);
  void* function = library ? dlsym(library, NameText(name).text) : nullptr;
  if (!function) {
    ReportFailure(kSourcePath, 0, "functionEntry",
                  ("Could not resolve function '" + std::string(name) + "' in " + std::string(libraryName)).c_str());
  }
  LinkSites(plan, record, code, function ? function : UnresolvedImportEntry(name, libraryName), true);
}

// The word at the site becomes the record's address; a record without a
// buffer gets the bytes after it. Records need not be aligned.
void LinkStringConstant(const ImportRecord& record, uint8_t* code, uint8_t* data) {
  uint8_t* string = data + record.stringRecord;
  const uint32_t bufferAt = offsetof(StringRecord, buffer);
  StoreWord(code, record.firstSite, AddressOf(string));
  if (LoadWord(string, bufferAt) == 0) StoreWord(string, bufferAt, AddressOf(string + kStringRecordSize));
}

void AddBase(uint32_t site, uint8_t* code, const uint8_t* base) {
  StoreWord(code, site, LoadWord(code, site) + AddressOf(base));
}

// The records of the rarer kinds, kept out of the loop that links run-time
// functions so that it keeps its values in registers.
[[gnu::noinline]] void LinkOther(const ImportPlan& plan, const ImportRecord& record, uint8_t* code, uint8_t* data) {
  switch (record.kind) {
    case kImportLibraryFunction:
      LinkLibraryFunction(plan, record, code);
      break;
    case kImportDataAddress:
      AddBase(record.firstSite, code, data);
      break;
    case kImportCodeAddress:
      AddBase(record.firstSite, code, code);
      break;
    case kImportStringConstant:
      LinkStringConstant(record, code, data);
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyImports(const ImportPlan& imports, uint8_t* code, uint8_t* data) {
  ImportReader reader(imports);
  ImportRecord record;
  while (reader.Next(&record)) {
    // Most records name run-time functions: testing for them first spares
    // them the jump through a table, which is dear under an emulator.
    if (record.kind == kImportRuntimeFunction) {
      LinkRuntimeFunction(imports, record, code);
    } else {
      LinkOther(imports, record, code, data);
    }
  }
}

}  // namespace kq
