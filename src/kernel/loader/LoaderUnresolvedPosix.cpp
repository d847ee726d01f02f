#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/LoaderUnresolved.h"
#include "kernel/strings/StringUTF8Text.h"

// The shared tail of every entry (LoaderUnresolvedEntry.S), which finds the
// entry's number in %eax.
extern "C" void kqUnresolvedImportCommon();

namespace kq {
namespace {

struct UnresolvedImport {
  std::string name;
  std::string library;
};

std::vector<UnresolvedImport>& UnresolvedImports() {
  static auto* imports = new std::vector<UnresolvedImport>;
  return *imports;
}

// movl $number, %eax; jmp kqUnresolvedImportCommon
constexpr size_t kEntrySize = 10;
constexpr uint8_t kMovEax = 0xB8;
constexpr uint8_t kJmpRelative = 0xE9;

// Entries are carved from readable, writable and executable pages kept for
// the life of the process.
uint8_t* NewEntrySpace() {
  static uint8_t* next = nullptr;
  static uint8_t* end = nullptr;
  if (next == end) {
    const size_t pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, pageSize, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return nullptr;
    next = static_cast<uint8_t*>(page);
    end = next + pageSize / kEntrySize * kEntrySize;
  }
  uint8_t* entry = next;
  next += kEntrySize;
  return entry;
}

void StoreWord(uint8_t* at, uint32_t word) { std::memcpy(at, &word, sizeof word); }

uint32_t AddressOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

void* UnresolvedImportEntry(std::string_view name, std::string_view library) {
  uint8_t* entry = NewEntrySpace();
  if (!entry) return nullptr;
  entry[0] = kMovEax;
  StoreWord(entry + 1, static_cast<uint32_t>(UnresolvedImports().size()));
  entry[5] = kJmpRelative;
  const uint32_t common = AddressOf(reinterpret_cast<const void*>(&kqUnresolvedImportCommon));
  StoreWord(entry + 6, common - AddressOf(entry + kEntrySize));
  UnresolvedImports().push_back({std::string(name), std::string(library)});
  return entry;
}

}  // namespace kq

// Called by kqUnresolvedImportCommon with the number of the entry that the
// compiled code called.
extern "C" void kqRaiseUnresolvedImport(uint32_t number) {
  const kq::UnresolvedImport& import = kq::UnresolvedImports()[number];
  kq::TULOstring name = kq::StringFromUTF8Text(import.name);
  kq::TULOstring library = kq::StringFromUTF8Text(import.library);
  kq::RuntimeRaiseFunctionNotFoundException(name, library);
  kq::StringRelease(name);
  kq::StringRelease(library);
}
